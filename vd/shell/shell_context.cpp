/*
 * Builds the shell's shared state on the first call and hands every caller that same object.
 */
#include "vd/shell/shell_context.h"

namespace vd {

ShellContext& shellContext()
{
    static ShellContext context;
    return context;
}

} // namespace vd
