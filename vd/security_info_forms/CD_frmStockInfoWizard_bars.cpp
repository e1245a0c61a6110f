// The manual-data section of the stock information wizard: the price list
// of the wizard's own copy of the history, and bars typed by hand, checked
// and placed in their weekday slots.
#include "vd/security_info_forms/CD_frmStockInfoWizard.h"

#include "platform/grid/grid.h"
#include "platform/grid/text_format.h"
#include "platform/ui/clickable_label.h"
#include "platform/ui/twips.h"
#include "vd/core/clock.h"
#include "vd/core/fatal_error.h"
#include "vd/core/modDateTimeManip.h"
#include "vd/core/regional_settings.h"
#include "vd/market_data/bar_entry_checks.h"
#include "vd/market_data/history_merge.h"
#include "vd/market_data/modStockData.h"
#include "vd/market_data_forms/typed_bar_boxes.h"
#include "vd/security_info_forms/stock_info_wizard_internal.h"
#include "vd/ui_common/CD_frmDatePicker.h"
#include "vd/ui_common/CD_frmExceptionHandler.h"
#include "vd/ui_common/CD_frmMsgbox.h"
#include "vd/ui_common/date_picker_rules.h"

#include <QLineEdit>

namespace vd {
namespace {

// What DateDiff_MinusWeekends answers for a start on a Saturday or Sunday.
constexpr std::int32_t kWeekendMarker = -99999999;

// Prices are shown with three decimals, so a stored 12.3456 appears as 12.346.
QString priceText(float value)
{
    return stock_info_wizard::regional().formatFixed(static_cast<double>(value), 3, true);
}

} // namespace

using namespace stock_info_wizard;

// Lets the user pick the date of the bar to be typed and keeps it in EntryDate, which
// lblAddData_Click reads; the label shows the same date as text.
void CD_frmStockInfoWizard::lblDate_Click()
{
    guarded(kModule, "lblDate_Click", [&] {
        // The time of day is dropped, since an OLE date carries it as a fraction: 45000.75 becomes
        // 45000.
        const OleDate today = toOleDate(dateFromOle(currentDateTime()));
        const QWidget* panel = section(int(StockInfoSection::ManualData));
        const OleDate picked = CD_frmDatePicker::InvokePicker(*lblDate, *this, datepicker::kUpTo,
                                                              platform::ui::pixelsToTwips(panel->x()),
                                                              platform::ui::pixelsToTwips(panel->y()), today, 0);
        // A result of 0 means no date was picked; the earlier date and label stay.
        if (picked == 0)
            return;
        EntryDate = picked;
        lblDate->setText(shortDateText(picked));
    });
}

// Loads the symbol's history into m_prices and lists it. List and history are emptied first, and a
// failed read empties the history again, so that no partly read bars remain.
void CD_frmStockInfoWizard::PopulateStockData()
{
    guarded(kModule, "PopulateStockData", [&] {
        lstStockData->Clear();
        m_prices.reset();
        if (modStockData::readPriceHistory(m_symbol, m_prices))
            UPDATE_StockdataLstView();
        else
            m_prices.reset();
    });
}

// Fills one row from one bar. A placeholder shows its date in red and no figures.
void CD_frmStockInfoWizard::writeStockDataRow(int row, const PriceRecord& record)
{
    using platform::grid::kTextSingleLineWordEllipsis;
    const QString date = shortDateText(record.Date);
    if (record.isPlaceholder()) {
        lstStockData->CellDetails(row, 1, date, kTextSingleLineWordEllipsis, -1, QColor(), QColor(255, 0, 0));
        // The cells are blanked explicitly because the row may be rewritten in place and would
        // otherwise keep its old figures.
        for (int column = 2; column <= 6; ++column)
            lstStockData->CellDetails(row, column, QString());
        return;
    }
    lstStockData->CellDetails(row, 1, date);
    const float prices[] = {record.High, record.Low, record.Open, record.Close};
    for (int i = 0; i < 4; ++i)
        lstStockData->CellDetails(row, i + 2, priceText(prices[i]));
    lstStockData->CellDetails(row, 6, QString::number(record.Volume));
}

// Writes bar i into row i. lstStockData_SelectionChange relies on this when it uses the selected
// row as an index into m_prices.
void CD_frmStockInfoWizard::UPDATE_StockdataLstView()
{
    guarded(kModule, "UPDATE_StockdataLstView", [&] {
        lstStockData->Clear();
        lstStockData->setRedraw(false);
        for (int i = 1; i <= m_prices.count(); ++i)
            writeStockDataRow(i, m_prices[i]);
        lstStockData->setRedraw(true);
    });
}

// Refreshes the list after a bar for the date was merged, rewriting just its row where possible.
// The place is computed from the weekdays since the first bar: with a first bar on Monday,
// Wednesday gives 2 and so bar 3.
void CD_frmStockInfoWizard::SMARTUPDATE_StockdataLstView(OleDate date)
{
    guarded(kModule, "SMARTUPDATE_StockdataLstView", [&] {
        const int n = m_prices.count();
        // A bar at either end may have lengthened the history and moved the others, so the list is
        // built anew.
        if (n == 0 || date == m_prices[n].Date || date == m_prices[1].Date) {
            UPDATE_StockdataLstView();
            return;
        }
        // The difference counts from 0 and the history from 1, hence d + 1 below; d < n keeps that
        // index within the history.
        const std::int32_t d = modDateTimeManip::DateDiff_MinusWeekends(m_prices[1].Date, date, false);
        const bool located = d != kWeekendMarker && d >= 0 && d < n
                             && m_prices[d + 1].Symbol.trimmed() != QLatin1String("ERROR%");
        if (!located) {
            ask(QStringLiteral("Could not smartupdate the pricing list. There was an error locating the edited data."),
                CD_frmMsgbox::OkOnly, QStringLiteral("Smart Update Error"));
            return;
        }
        const QString dateText = shortDateText(date).trimmed();
        for (int row = 1; row <= lstStockData->Rows(); ++row) {
            if (lstStockData->CellText(row, 1).trimmed() == dateText)
                writeStockDataRow(row, m_prices[d + 1]);
        }
    });
}

// Copies the selected bar into the entry boxes so that it can be changed and added again. A
// placeholder leaves the boxes empty but still supplies its date.
void CD_frmStockInfoWizard::lstStockData_SelectionChange()
{
    guarded(kModule, "lstStockData_SelectionChange", [&] {
        const int row = lstStockData->SelectedRow();
        if (row == 0 || row > m_prices.count())
            return;
        lblDate->setText(lstStockData->CellText(row, 1));
        QLineEdit* const prices[] = {txtHigh, txtLow, txtOpen, txtClose};
        if (m_prices[row].isPlaceholder()) {
            for (QLineEdit* box : prices)
                box->clear();
            txtVolume->clear();
        } else {
            for (int i = 0; i < 4; ++i) {
                // The cell text is read back under the regional settings that formatted it; a cell
                // that holds no number empties its box.
                const std::optional<double> value = regional().numericValue(lstStockData->CellText(row, i + 2));
                prices[i]->setText(value ? regional().formatFixed(*value, 3, true) : QString());
            }
            txtVolume->setText(lstStockData->CellText(row, 6));
        }
        // The date comes from the bar itself and not from the label's text, so nothing has to be
        // parsed back.
        EntryDate = m_prices[row].Date;
    });
}

// Checks the typed bar, merges it into the wizard's history and refreshes the list. Until the
// merge the history is left alone, except that an empty list resets it.
void CD_frmStockInfoWizard::lblAddData_Click()
{
    guarded(kModule, "lblAddData_Click", [&] {
        // Without a date shown, no date was picked.
        const std::optional<OleDate> date = lblDate->text().isEmpty() ? std::nullopt : EntryDate;
        const std::optional<PriceRecord> checked =
            checkedTypedBar(date, {txtHigh, txtLow, txtOpen, txtClose, txtVolume});
        if (!checked)
            return;
        PriceRecord bar = *checked;
        // The boxes hold no symbol, so the bar takes the record's before it enters the history.
        bar.Symbol = wizardInfo().Symbol;
        if (lstStockData->Rows() == 0)
            m_prices.reset(); // a new history: the bar alone
        if (mergeBarIntoHistory(m_prices, bar) == HistoryMerge::OutOfRange) {
            // No weekday slot of this history can hold the date.
            CD_frmExceptionHandler::EXCEPTION_Add(kInvalidEntryDate);
            CD_frmExceptionHandler::EXCEPTION_Display();
            return;
        }
        // Set only after a successful merge, so a refused bar does not count as an edit.
        StockDataEdited = true;
        SMARTUPDATE_StockdataLstView(bar.Date);
    });
}


} // namespace vd
