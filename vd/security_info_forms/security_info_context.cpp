/*
 * Keeps the wizard's context in a function-local static, built on first call.
 */
#include "vd/security_info_forms/security_info_context.h"

namespace vd {

SecurityInfoContext& securityInfo()
{
    static SecurityInfoContext context;
    return context;
}

} // namespace vd
