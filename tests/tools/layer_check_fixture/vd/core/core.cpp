/*
 * Adds one to the base value, which gives 2.
 */
#include "vd/core/core.h"
#include "platform/base/base.h"
int core_value() { return base_value() + 1; }
