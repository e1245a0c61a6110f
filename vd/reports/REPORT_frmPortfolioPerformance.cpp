/*
 * Runs the performance report's options dialog: a form is built for one call of Invoke, filled
 * with the stored portfolio names, shown, and read back only if the user confirmed.
 */
#include "vd/reports/REPORT_frmPortfolioPerformance.h"

#include "vd/core/fatal_error.h"
#include "vd/reports/report_pictures.h"
#include "vd/reports/report_portfolios.h"

namespace vd::reports {

REPORT_frmPortfolioPerformance::REPORT_frmPortfolioPerformance()
    : ReportOptionsForm(QStringLiteral("REPORT_frmPortfolioPerformance"), QStringLiteral("REPORT_PORTFOLIOPERFORMANCE"),
                        vd::report_pictures::report_settings::kPerformanceList,
                        vd::report_pictures::report_settings::kPerformanceOK)
{
}

bool REPORT_frmPortfolioPerformance::Invoke(std::int16_t& PortfolioNum)
{
    return guarded("REPORT_frmPortfolioPerformance", "Invoke", [&] {
        REPORT_frmPortfolioPerformance form;
        form.Load();
        form.prepare(storedPortfolioNames());
        const bool confirmed = form.confirmedByUser();
        // The choice is read before Unload, while the form still holds its state, and a cancelled
        // dialog leaves the caller's number alone.
        if (confirmed)
            PortfolioNum = form.chosenPortfolio();
        form.Unload();
        return confirmed;
    });
}

} // namespace vd::reports
