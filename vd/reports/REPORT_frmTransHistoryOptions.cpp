/*
 * Runs the options dialog of the transaction-history reports. Invoke builds a form, loads it, sets
 * the defaults through prepare, waits for the user and copies the choices out before unloading.
 * The three check boxes are added to what the base form handles, and shownState and
 * applyScriptedChoice extend the base versions so that the boxes can be reported and set by object
 * name.
 */
#include "vd/reports/REPORT_frmTransHistoryOptions.h"

#include "vd/core/fatal_error.h"
#include "vd/reports/report_pictures.h"
#include "vd/reports/report_portfolios.h"

#include <QCheckBox>

namespace vd::reports {

namespace {

QCheckBox* checkBox(const QString& name, const QRect& place, QWidget* parent)
{
    auto* box = new QCheckBox(parent);
    box->setObjectName(name);
    // Grows the given rectangle by 2 on each side: a 10 by 10 area at (20, 30) becomes 14 by 14 at
    // (18, 28).
    box->setGeometry(place.adjusted(-2, -2, 2, 2));
    return box;
}

} // namespace

REPORT_frmTransHistoryOptions::REPORT_frmTransHistoryOptions()
    : ReportOptionsForm(QStringLiteral("REPORT_frmTransHistoryOptions"), QStringLiteral("REPORT_TRANSHISTORYOPTIONS"),
                        vd::report_pictures::report_settings::kHistoryList,
                        vd::report_pictures::report_settings::kHistoryOK)
{
    using vd::report_pictures::report_settings::kHistoryChecks;
    // The boxes are children of the form, so Qt deletes them with it. Their object names are also
    // the keys used by shownState and applyScriptedChoice.
    chkIncludeCurrent = checkBox(QStringLiteral("chkIncludeCurrent"), kHistoryChecks[0], this);
    chkIncludePrior = checkBox(QStringLiteral("chkIncludePrior"), kHistoryChecks[1], this);
    chkIncludeCash = checkBox(QStringLiteral("chkIncludeCash"), kHistoryChecks[2], this);
}

void REPORT_frmTransHistoryOptions::prepare(const QStringList& storedNames)
{
    chkIncludeCurrent->setChecked(true);
    chkIncludePrior->setChecked(true);
    chkIncludeCash->setChecked(true);
    fillPortfolioNames(storedNames);
}

bool REPORT_frmTransHistoryOptions::Invoke(bool& IncludeCurrent, bool& IncludePrior, bool& IncludeCash,
                                           std::int16_t& PortfolioNum)
{
    return guarded("REPORT_frmTransHistoryOptions", "Invoke", [&] {
        REPORT_frmTransHistoryOptions form;
        form.Load();
        form.prepare(storedPortfolioNames());
        const bool confirmed = form.confirmedByUser();
        // The four results are written together or not at all, so the caller never sees a mix of
        // old and new options.
        if (confirmed) {
            IncludeCurrent = form.chkIncludeCurrent->isChecked();
            IncludePrior = form.chkIncludePrior->isChecked();
            IncludeCash = form.chkIncludeCash->isChecked();
            PortfolioNum = form.chosenPortfolio();
        }
        form.Unload();
        return confirmed;
    });
}

QVariantMap REPORT_frmTransHistoryOptions::shownState() const
{
    QVariantMap state = ReportOptionsForm::shownState();
    for (const QCheckBox* box : {chkIncludeCurrent, chkIncludePrior, chkIncludeCash})
        state.insert(box->objectName(), box->isChecked());
    return state;
}

void REPORT_frmTransHistoryOptions::applyScriptedChoice(const QString& control, const QVariant& value)
{
    // A name that matches no check box goes on to the base form. QVariant's toBool reads the texts
    // "false", "0" and "" as unticked.
    if (auto* box = findChild<QCheckBox*>(control))
        box->setChecked(value.toBool());
    else
        ReportOptionsForm::applyScriptedChoice(control, value);
}

} // namespace vd::reports
