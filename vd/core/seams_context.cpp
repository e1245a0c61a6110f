/*
 * Holds the one SeamsContext, built when seams() is first called.
 */
#include "vd/core/seams_context.h"

namespace vd {

SeamsContext& seams()
{
    static SeamsContext context;
    return context;
}

} // namespace vd
