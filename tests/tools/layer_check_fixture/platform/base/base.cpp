/*
 * Supplies the constant 1 from which the other values are built.
 */
#include "platform/base/base.h"
int base_value() { return 1; }
