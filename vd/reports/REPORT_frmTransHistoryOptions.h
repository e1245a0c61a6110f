// The options dialog of the three transaction-history reports: one
// portfolio, and whether current holdings, prior holdings and cash
// transactions are listed. Every opening starts from the same defaults.
#pragma once

#include "vd/reports/report_options_form.h"

#include <cstdint>

class QCheckBox;

namespace vd::reports {

class REPORT_frmTransHistoryOptions : public ReportOptionsForm {
    Q_OBJECT
public:
    REPORT_frmTransHistoryOptions();

    // Asks for the options. True when the user confirmed: the four arguments
    // then hold the choices (PortfolioNum 1-based in PortfolioList). False
    // when the user left with lblExit or Escape: the arguments are untouched.
    // The values passed in are not shown.
    static bool Invoke(bool& IncludeCurrent, bool& IncludePrior, bool& IncludeCash, std::int16_t& PortfolioNum);

    // The defaults of every opening: the three boxes ticked, the portfolios
    // listed and the first selected.
    void prepare(const QStringList& storedNames);

protected:
    QVariantMap shownState() const override;
    void applyScriptedChoice(const QString& control, const QVariant& value) override;

private:
    QCheckBox* chkIncludeCurrent;
    QCheckBox* chkIncludePrior;
    QCheckBox* chkIncludeCash;
};

} // namespace vd::reports
