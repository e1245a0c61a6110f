/*
 * Adds one to the middle value, which gives 4.
 */
#include "vd/shell/shell.h"
#include "vd/mid/mid.h"
int shell_value() { return mid_value() + 1; }
