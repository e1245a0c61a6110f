// The state of the plug-in module host: the modules loaded from the Modules
// folder. One context, reached through vd::modules(), reset as a whole by
// tests.
#pragma once

#include "vd/core_modules/modModules.h"

#include <vector>

namespace vd {

struct ModulesContext {
    // Element 0 is never used; entries 1 to n are the modules in load order.
    std::vector<modModules::ModuleEntry> Table = std::vector<modModules::ModuleEntry>(1);

    void reset() { *this = ModulesContext{}; }
};

ModulesContext& modules();

} // namespace vd
