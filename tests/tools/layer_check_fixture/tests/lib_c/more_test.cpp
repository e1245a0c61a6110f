#include "lib_c/c.h"
#include "helper.hpp" // FAULT
