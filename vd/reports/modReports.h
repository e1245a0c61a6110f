// The report registry: the four reports under their display names, in the
// order in which the reports menu and the desktop page list them.
#pragma once

#include "vd/reports/ReportObject.h"

#include <QString>

#include <memory>
#include <vector>

namespace vd {

struct ReportEntry {
    QString ReportName;
    std::unique_ptr<reports::ReportObject> Report;
};

// The registry, empty until start-up builds it; held by vd::reportsContext().
std::vector<ReportEntry>& ReportRegistry();

namespace modReports {

// Builds the registry anew (earlier entries and their objects released):
// "Trans History - Sorted by Symbol", "Trans History - Sorted by Type",
// "Trans History - Sorted by Date", "Portfolio Performance".
void STARTUP_Reports();

// The report whose display name equals `displayName` once both are
// trimmed; null when none does.
reports::ReportObject* findReport(const QString& displayName);

} // namespace modReports
} // namespace vd
