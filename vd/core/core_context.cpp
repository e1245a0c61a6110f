/*
 * Holds the one CoreContext, built at the first call.
 */
#include "vd/core/core_context.h"

namespace vd {

CoreContext& core()
{
    static CoreContext context;
    return context;
}

} // namespace vd
