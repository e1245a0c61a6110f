#include "lib_c/c.h"
