// The shared state of the reports: the registry of the reports the program
// offers, by display name. One context, reached through
// vd::reportsContext(), reset as a whole by tests.
#pragma once

#include "vd/reports/modReports.h"

#include <vector>

namespace vd {

struct ReportsContext {
    // Empty until start-up builds it.
    std::vector<ReportEntry> Registry;

    void reset() { *this = ReportsContext{}; }
};

ReportsContext& reportsContext();

} // namespace vd
