// PLACEHOLDER for the portfolio reports, which are not built yet: the report
// registry built at start-up. Replaced when the reports land.
#pragma once

namespace vd::modReports {

void STARTUP_Reports();

} // namespace vd::modReports
