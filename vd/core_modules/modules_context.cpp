/*
 * Holds the single module context, built when modules() is first called.
 */
#include "vd/core_modules/modules_context.h"

namespace vd {

ModulesContext& modules()
{
    static ModulesContext context;
    return context;
}

} // namespace vd
