/*
 * Keeps the list of available reports and finds them by display name. STARTUP_Reports has to run
 * before findReport can return one of them; both work on the registry held in the reports context.
 * The registry owns the report objects, and findReport hands out plain pointers to them.
 */
#include "vd/reports/modReports.h"

#include "vd/core/UTIL_modString.h"
#include "vd/core/fatal_error.h"
#include "vd/reports/REPORT_PortfolioPerformance.h"
#include "vd/reports/REPORT_TransHistoryDATE.h"
#include "vd/reports/REPORT_TransHistorySYMBOL.h"
#include "vd/reports/REPORT_TransHistoryTYPE.h"
#include "vd/reports/reports_context.h"

namespace vd {

std::vector<ReportEntry>& ReportRegistry() { return reportsContext().Registry; }

namespace modReports {

void STARTUP_Reports()
{
    guarded("modReports", "STARTUP_Reports", [] {
        std::vector<ReportEntry> registry;
        registry.push_back({QStringLiteral("Trans History - Sorted by Symbol"),
                            std::make_unique<reports::REPORT_TransHistorySYMBOL>()});
        registry.push_back({QStringLiteral("Trans History - Sorted by Type"),
                            std::make_unique<reports::REPORT_TransHistoryTYPE>()});
        registry.push_back({QStringLiteral("Trans History - Sorted by Date"),
                            std::make_unique<reports::REPORT_TransHistoryDATE>()});
        registry.push_back({QStringLiteral("Portfolio Performance"),
                            std::make_unique<reports::REPORT_PortfolioPerformance>()});
        // The list is built aside and moved in whole. Running this again destroys the earlier
        // reports, so pointers got from findReport before then must not be used.
        ReportRegistry() = std::move(registry);
    });
}

reports::ReportObject* findReport(const QString& displayName)
{
    // Blanks around either name are ignored but case counts; the first match wins, and an unknown
    // name gives nullptr.
    const QString wanted = trimBlanks(displayName);
    for (const ReportEntry& entry : ReportRegistry()) {
        if (trimBlanks(entry.ReportName) == wanted)
            return entry.Report.get();
    }
    return nullptr;
}

} // namespace modReports
} // namespace vd
