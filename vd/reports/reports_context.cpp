/*
 * Holds the one ReportsContext, created on the first call and shared by all later callers.
 */
#include "vd/reports/reports_context.h"

namespace vd {

ReportsContext& reportsContext()
{
    static ReportsContext context;
    return context;
}

} // namespace vd
