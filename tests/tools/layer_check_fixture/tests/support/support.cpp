/*
 * Turns a test result into an exit code, 0 for passed.
 */
#include "tests/support/support.h"
int check(bool passed) { return passed ? 0 : 1; }
