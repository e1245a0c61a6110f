/*
 * Adds one to the core value, which gives 3.
 */
#include "vd/mid/mid.h"
#include "vd/core/core.h"
int mid_value() { return core_value() + 1; }
