/*
 * Exits with 0, because shell_value is 4 and not 0.
 */
#include "vd/shell/shell.h"
int main() { return shell_value() == 0; }
