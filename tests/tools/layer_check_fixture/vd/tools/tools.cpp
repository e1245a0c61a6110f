/*
 * Adds one to the core value, giving 3 as mid does.
 */
#include "vd/tools/tools.h"
#include "vd/core/core.h"
int tools_value() { return core_value() + 1; }
