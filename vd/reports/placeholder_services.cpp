// PLACEHOLDER: see placeholder_services.h. No report exists yet.
#include "vd/reports/placeholder_services.h"

namespace vd::modReports {

void STARTUP_Reports() {}

const std::vector<ReportEntry>& ReportRegistry()
{
    // Built once, on the first call, and const from then on, so references to the registry and its
    // entries stay valid. STARTUP_Reports has no part in filling it.
    static const std::vector<ReportEntry> registry = [] {
        std::vector<ReportEntry> entries;
        for (const char* name : {"Trans History - Sorted by Symbol", "Trans History - Sorted by Type",
                                 "Trans History - Sorted by Date", "Portfolio Performance"})
            entries.push_back({QString::fromLatin1(name), [] { return false; }});
        return entries;
    }();
    return registry;
}

} // namespace vd::modReports
