/*
 * Checks that twice core's value, 2, is 4, returning 0.
 */
#include "vd/core/core.h"
#include "tests/support/support.h"
namespace helpers {
int twice(int n) { return 2 * n; }
}
int core_test() {
  using namespace helpers;
  return check(twice(core_value()) == 4);
}
