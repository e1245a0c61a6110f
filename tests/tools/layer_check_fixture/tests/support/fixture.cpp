#include "tests/support/fixture.h"
// fix_test_support links nothing of the fixture
#include <lib_c/c.h> // FAULT
