// PLACEHOLDER for the portfolio reports, which are not built yet: the report
// registry built at start-up. Replaced when the reports land.
#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace vd::modReports {

void STARTUP_Reports();

// One report of ReportRegistry: its display name and its REPORT_Invoke,
// which asks for the options and writes Report.html (true), or is
// cancelled (false).
struct ReportEntry {
    QString Name;
    std::function<bool()> REPORT_Invoke;
};
// The four reports in registry order. Until the reports are built each
// invocation stands for a cancelled options dialog.
const std::vector<ReportEntry>& ReportRegistry();

} // namespace vd::modReports
