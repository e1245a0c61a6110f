#include "lib_c/c.h"
#include "tests/support/fixture.h" // FAULT
