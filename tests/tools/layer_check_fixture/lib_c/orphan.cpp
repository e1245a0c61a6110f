// listed in no library
