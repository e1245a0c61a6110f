// The alert section of the stock information wizard: adding a condition
// through the items' options dialogs, listing and clearing conditions.
#include "vd/security_info_forms/CD_frmStockInfoWizard.h"

#include "platform/grid/grid.h"
#include "platform/grid/image_list.h"
#include "platform/grid/text_format.h"
#include "platform/ui/key_codes.h"
#include "vd/chart_items/chart_items_context.h"
#include "vd/core/UTIL_modString.h"
#include "vd/core/fatal_error.h"
#include "vd/core/regional_settings.h"
#include "vd/security_info_forms/alert_conditions.h"
#include "vd/security_info/alert_slots.h"
#include "vd/security_info_forms/stock_info_wizard_internal.h"
#include "vd/ui_common/CD_frmMsgbox.h"
#include "vd/ui_common/modListView.h"

#include <QComboBox>

namespace vd {

using namespace stock_info_wizard;

// Rebuilds the whole list from the slots of wizardInfo(), so it has to run after each change to
// them. The row texts must stay exactly as alertRows builds them, because lblClearAlert_Click
// hands a row's text to clearRow, which finds the slot by parsing it.
void CD_frmStockInfoWizard::InfoFilter_UpdateList()
{
    guarded(kModule, "InfoFilter_UpdateList", [&] {
        lstAlerts->Clear();
        for (const QString& row : alert_conditions::alertRows(wizardInfo()))
            lstAlerts->CellDetails(lstAlerts->Rows() + 1, 1, row, platform::grid::kTextSingleLineWordEllipsis,
                                   platform::grid::icons::kListItem);
        // The width is fitted last, when the texts it depends on are in the list.
        modListView::LISTVIEW_FitFirstColumn(*lstAlerts);
    });
}

// Puts the condition into the wizard's record and shows a message when it is refused as a
// duplicate or for want of a free slot. The list is not touched here; lblAdd_Click refreshes it
// afterwards.
void CD_frmStockInfoWizard::InfoFilter_Add(const QString& operand1, const QString& operatorText,
                                           const QString& operand2)
{
    guarded(kModule, "InfoFilter_Add", [&] {
        const auto outcome = alert_conditions::InfoFilter_Add(wizardInfo(), operand1, operatorText, operand2);
        if (outcome != alert_conditions::AddOutcome::Added)
            ask(alert_conditions::refusalText(outcome), CD_frmMsgbox::OkOnly,
                alert_conditions::refusalTitle(outcome));
    });
}

// Turns the three combo boxes into a condition: checks the choices, looks up the chosen items in
// the registry, lets each ask for its options and passes the finished operand texts to
// InfoFilter_Add. An item named A whose options come back as 14 gives the operand "A (14)".
void CD_frmStockInfoWizard::lblAdd_Click()
{
    guarded(kModule, "lblAdd_Click", [&] {
        if (cmbIndicator->currentText().isEmpty() || cmbOperator->currentText().isEmpty()) {
            ask(QStringLiteral("You must select both an Indicator and an Operator from the drop-down lists."),
                CD_frmMsgbox::OkOnly, QStringLiteral("Add Error"));
            return;
        }
        const QString second = cmbIndicatorTwo->currentText();
        // A typed number passes although no list entry is selected. Text that is neither a number
        // under the regional settings nor a selected entry is refused.
        if (!regional().numericValue(second) && cmbIndicatorTwo->currentIndex() == -1) {
            ask(QStringLiteral("You must enter a numeric value or select a second indicator to add a filter."),
                CD_frmMsgbox::OkOnly, QStringLiteral("Add Error"));
            return;
        }
        IndicatorRegistry& registry = chartItems().Registry;
        IndicatorEntry* firstItem = nullptr;
        IndicatorEntry* secondItem = nullptr;
        for (int position = 1; position <= registry.count(); ++position) {
            IndicatorEntry& entry = const_cast<IndicatorEntry&>(registry.at(position));
            // An entry without a handler has no options dialog to call below, so it cannot serve
            // as an operand.
            if (!entry.Handler)
                continue;
            // The first match in registry order wins; the search goes on because the second
            // operand may stand later. Both may be the same entry, which then asks for its options
            // twice.
            if (!firstItem && trimBlanks(entry.ShortName) == cmbIndicator->currentText())
                firstItem = &entry;
            if (!secondItem && entry.ShortName == second)
                secondItem = &entry;
        }
        if (!firstItem)
            return;
        // Each item asks for its options; a cancelled dialog adds nothing.
        const QString firstOptions = firstItem->Handler->Options();
        if (firstOptions == IndicatorToken::Cancel)
            return;
        const QString operand1 = cmbIndicator->currentText() + QStringLiteral(" (") + firstOptions + QLatin1Char(')');
        QString operand2 = second;
        // Without a matching item the second operand stays as it was entered, so a typed 70 is
        // stored as "70" with no options behind it.
        if (secondItem) {
            const QString secondOptions = secondItem->Handler->Options();
            if (secondOptions == IndicatorToken::Cancel)
                return;
            operand2 = second + QStringLiteral(" (") + secondOptions + QLatin1Char(')');
        }
        // Reached only when no dialog was cancelled. Cancelling the second one also drops the
        // options already given for the first, and the record stays unchanged.
        InfoFilter_Add(operand1, cmbOperator->currentText(), operand2);
        InfoFilter_UpdateList();
    });
}

// Delete acts like the clear label, but without a selected row it does nothing, where the label
// would show a message.
void CD_frmStockInfoWizard::lstAlerts_KeyUp(int keyCode, int shift)
{
    (void)shift;
    guarded(kModule, "lstAlerts_KeyUp", [&] {
        if (keyCode == platform::ui::kKeyDelete && lstAlerts->SelectedRow() > 0)
            lblClearAlert_Click();
    });
}

// Return in the second operand's box adds the condition, so a typed value needs no click.
void CD_frmStockInfoWizard::cmbIndicatorTwo_KeyUp(int keyCode, int shift)
{
    (void)shift;
    guarded(kModule, "cmbIndicatorTwo_KeyUp", [&] {
        if (keyCode == platform::ui::kKeyReturn)
            lblAdd_Click();
    });
}

// Clears the condition behind the selected row after a confirmation. The row is identified by its
// text and not by its number, since free slots have no row and the two numberings can differ.
void CD_frmStockInfoWizard::lblClearAlert_Click()
{
    guarded(kModule, "lblClearAlert_Click", [&] {
        const int selected = lstAlerts->SelectedRow();
        // Rows count from 1; 0 means that nothing is selected.
        if (selected == 0) {
            ask(QStringLiteral("You must select an alert in the list to remove it."), CD_frmMsgbox::OkOnly,
                QStringLiteral("Clear Error"));
            return;
        }
        const QString row = lstAlerts->CellText(selected, 1);
        if (ask(QStringLiteral("Are you sure you want to clear filter '") + row + QStringLiteral("'?"),
                CD_frmMsgbox::YesNo, QStringLiteral("Clear Confirmation"))
            != CD_frmMsgbox::Yes)
            return;
        // Only a row without a usable operator is reported. After Cleared and NoMatch alike, the
        // list is rebuilt from the slots.
        if (alert_conditions::clearRow(wizardInfo(), row) == alert_conditions::ClearOutcome::UnrecognisedOperator) {
            ask(QStringLiteral("Error: Unrecognised Operator, please contact the Pemrick Solutions technical support."),
                CD_frmMsgbox::OkOnly, QStringLiteral("Error"));
            return;
        }
        InfoFilter_UpdateList();
    });
}

void CD_frmStockInfoWizard::lblClearAllAlerts_Click()
{
    guarded(kModule, "lblClearAllAlerts_Click", [&] {
        if (ask(QStringLiteral("Are you sure you wish to clear all alerts for this symbol?"), CD_frmMsgbox::YesNo,
                QStringLiteral("Clear Confirmation"))
            != CD_frmMsgbox::Yes)
            return;
        // Runs over all slots, used or free, so no condition is left whatever the gaps between
        // them.
        for (AlertCondition& slot : wizardInfo().Alerts)
            alert_slots::clear(slot);
        InfoFilter_UpdateList();
    });
}


} // namespace vd
