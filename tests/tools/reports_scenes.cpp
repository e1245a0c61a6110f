// Scenes of the reports' options dialogs, each with a few portfolios listed.
#include "tests/tools/render_registry.h"

#include "vd/reports/REPORT_frmPortfolioPerformance.h"
#include "vd/reports/REPORT_frmTransHistoryOptions.h"

#include <QCheckBox>

namespace {

const QStringList kPortfolios = {QStringLiteral("Retirement Fund                "),
                                 QStringLiteral("Trading Account"), QStringLiteral("Kids' Savings")};

} // namespace

VD_RENDERABLE("report-transhistory-options")
{
    auto* form = new vd::reports::REPORT_frmTransHistoryOptions;
    form->prepare(kPortfolios);
    // One box cleared, to show both states.
    form->findChild<QCheckBox*>(QStringLiteral("chkIncludePrior"))->setChecked(false);
    return form;
}

VD_RENDERABLE("report-performance-options")
{
    auto* form = new vd::reports::REPORT_frmPortfolioPerformance;
    form->prepare(kPortfolios);
    return form;
}
