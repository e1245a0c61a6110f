#include "lib_c/c.h"
#include "tests/support/fixture.h"
// fix_c_tests links fix_c and, as every suite, fix_test_support; not fix_b
#include "lib_b/b.h" // FAULT
