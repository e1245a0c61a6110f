// The options dialog of the performance report: the portfolio to report on.
#pragma once

#include "vd/reports/report_options_form.h"

#include <cstdint>

namespace vd::reports {

class REPORT_frmPortfolioPerformance : public ReportOptionsForm {
    Q_OBJECT
public:
    REPORT_frmPortfolioPerformance();

    // Asks for the portfolio. True when the user confirmed: PortfolioNum is
    // then the chosen portfolio's 1-based number; false when the user left
    // with lblExit or Escape, PortfolioNum untouched.
    static bool Invoke(std::int16_t& PortfolioNum);

    // The defaults of every opening: the portfolios listed, the first selected.
    void prepare(const QStringList& storedNames) { fillPortfolioNames(storedNames); }
};

} // namespace vd::reports
