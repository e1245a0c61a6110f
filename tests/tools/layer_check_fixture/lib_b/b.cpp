#include "lib_b/b.h"
#include "lib_a/a.h"
// fix_b does not link fix_c
#include "lib_c/c.h" // FAULT
