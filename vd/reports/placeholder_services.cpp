// PLACEHOLDER: see placeholder_services.h. No report exists yet.
#include "vd/reports/placeholder_services.h"

namespace vd::modReports {

void STARTUP_Reports() {}

} // namespace vd::modReports
