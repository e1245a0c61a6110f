/*
 * Takes hand-typed daily bars for a list of symbols, one date at a time. Invoke builds the dialog,
 * and open() fills the grid and keeps a copy of it in m_openingList. lblAddData_Click loads the
 * selected symbol's history into the shared modStockData::LoadedPrices, merges the checked bar and
 * calls FinaliseEntry, which writes the file and takes the row off the list. The grid is thus the
 * record of what is still to be entered; its rows count from 1, and 0 means no selection.
 */
#include "vd/market_data_upkeep/CD_frmIntelligentManualDataEntry.h"

#include "platform/grid/grid.h"
#include "platform/grid/image_list.h"
#include "platform/grid/text_format.h"
#include "platform/ui/clickable_label.h"
#include "platform/ui/key_codes.h"
#include "platform/ui/skin_style.h"
#include "vd/core/UTIL_modString.h"
#include "vd/core/clock.h"
#include "vd/core/fatal_error.h"
#include "vd/core/regional_settings.h"
#include "vd/core/window_hooks.h"
#include "vd/market_data/bar_entry_checks.h"
#include "vd/market_data_forms/typed_bar_boxes.h"
#include "vd/market_data_upkeep/symbol_upkeep_pictures.h"
#include "vd/ui_common/dialog_controls.h"
#include "vd/market_data/history_merge.h"
#include "vd/market_data/modStockData.h"
#include "vd/market_data/symbol_text.h"
#include "vd/market_watch/modAlerts.h"
#include "vd/ui_common/CD_frmDatePicker.h"
#include "vd/ui_common/CD_frmExceptionHandler.h"
#include "vd/ui_common/CD_frmMsgbox.h"
#include "vd/ui_common/UTIL_modForm.h"
#include "vd/ui_common/date_picker_rules.h"
#include "vd/ui_common/modListView.h"

#include <QLabel>
#include <QLineEdit>

namespace vd {

namespace {

constexpr char kModule[] = "CD_frmIntelligentManualDataEntry";

namespace layout = symbol_upkeep_pictures::manual_entry;

using dialog_controls::buttonOver;
using dialog_controls::textBoxInField;

int ask(const QString& text, int type, const QString& title)
{
    return CD_frmMsgbox::VD_Msgbox(text, type, title);
}

} // namespace

CD_frmIntelligentManualDataEntry::CD_frmIntelligentManualDataEntry()
    : DialogForm(QString::fromLatin1(kModule))
{
    setFixedSize(layout::kWindow);
    setWindowTitle(QStringLiteral("Intelligent Manual Data Entry"));
    setPicture(symbol_upkeep_pictures::picture(QStringLiteral("MANUALENTRY_BACKGROUND")));

    lstSymbols = new platform::grid::Grid(QStringLiteral("lstSymbols"), this);
    lstSymbols->setGeometry(layout::kSymbols);
    lstSymbols->setHeaderVisible(false);
    connect(lstSymbols, &platform::grid::Grid::SelectionChange, this, [this] { lstSymbols_SelectionChange(); });
    connect(lstSymbols, &platform::grid::Grid::KeyUp, this,
            [this](int keyCode, int shift) { lstSymbols_KeyUp(keyCode, shift); });

    lblSymbol = new QLabel(this);
    lblSymbol->setTextFormat(Qt::PlainText);
    lblSymbol->setObjectName(QStringLiteral("lblSymbol"));
    lblSymbol->setGeometry(layout::kEntrySymbol);
    lblSymbol->setFont(platform::ui::skin::captionFont(12, true));

    lblDate = buttonOver(QStringLiteral("lblDate"), layout::kDate.adjusted(3, 0, 0, 0), QString(), this);
    lblDate->setFont(platform::ui::skin::captionFont(9, false));

    // fields, names and layout::fieldBox share one index, so all three must keep the order high,
    // low, open, close, volume. A field missing from the first array would be a null pointer that
    // the loop writes through.
    QLineEdit** fields[layout::kFieldCount] = {&txtHigh, &txtLow, &txtOpen, &txtClose, &txtVolume};
    const char* const names[layout::kFieldCount] = {"txtHigh", "txtLow", "txtOpen", "txtClose", "txtVolume"};
    for (int i = 0; i < layout::kFieldCount; ++i)
        *fields[i] = textBoxInField(QString::fromLatin1(names[i]), layout::fieldBox(i), this);

    txtSymbol = textBoxInField(QStringLiteral("txtSymbol"), layout::kNewSymbol, this);
    connect(txtSymbol, &QLineEdit::textChanged, this, [this] { txtSymbol_Change(); });

    lblAdd = buttonOver(QStringLiteral("lblAdd"), layout::kAdd, QStringLiteral("add symbol"), this);
    lblRemoveSymbol =
        buttonOver(QStringLiteral("lblRemoveSymbol"), layout::kRemoveSymbol, QStringLiteral("clear selected"), this);
    lblRemoveAllSymbols =
        buttonOver(QStringLiteral("lblRemoveAllSymbols"), layout::kRemoveAllSymbols, QStringLiteral("clear all"), this);
    lblAddData = buttonOver(QStringLiteral("lblAddData"), layout::kAddData,
                            QStringLiteral("add current data to price data"), this);
    lblOK = buttonOver(QStringLiteral("lblOK"), layout::kOK, QStringLiteral("apply"), this);
    lblHelp = buttonOver(QStringLiteral("lblHelp"), layout::kHelp, QStringLiteral("help"), this);
    using platform::ui::ClickableLabel;
    connect(lblAdd, &ClickableLabel::clicked, this, [this] { lblAdd_Click(); });
    connect(lblRemoveSymbol, &ClickableLabel::clicked, this, [this] { lblRemoveSymbol_Click(); });
    connect(lblRemoveAllSymbols, &ClickableLabel::clicked, this, [this] { lblRemoveAllSymbols_Click(); });
    connect(lblDate, &ClickableLabel::clicked, this, [this] { lblDate_Click(); });
    connect(lblAddData, &ClickableLabel::clicked, this, [this] { lblAddData_Click(); });
    connect(lblOK, &ClickableLabel::clicked, this, [this] { lblOK_Click(); });
    connect(lblHelp, &ClickableLabel::clicked, this, [this] { lblHelp_Click(); });
}

// Makes a new dialog on each call. The form owns itself through setDeleteOnUnload, so a caller
// must neither delete the returned pointer nor use it after the dialog has closed.
CD_frmIntelligentManualDataEntry* CD_frmIntelligentManualDataEntry::Invoke()
{
    return guarded(kModule, "Invoke", [&]() -> CD_frmIntelligentManualDataEntry* {
        auto* dialog = new CD_frmIntelligentManualDataEntry();
        dialog->setDeleteOnUnload(true);
        if (!dialog->open())
            return nullptr;
        return dialog;
    });
}

// Shows the dialog last, so that it first appears with its list complete. When no symbol is found,
// Unload has to undo the Load above, or the other forms would stay disabled.
bool CD_frmIntelligentManualDataEntry::open()
{
    Load(); // the only enabled form from here on
    lstSymbols->setImageList(&platform::grid::sharedImageList());
    lstSymbols->AddColumn(QStringLiteral("Main"), QStringLiteral("Main"));
    const QStringList priority = modAlerts::configuredPrioritySymbols();
    // Entry 0 of the priority list is skipped. If entries 1 to 3 are "ABC", "ABC " and "A-B", one
    // row results: the second equals the first once trimmed, and the third holds a character that
    // is neither letter nor digit.
    for (qsizetype i = 1; i < priority.size(); ++i) {
        const QString symbol = trimBlanks(priority[i]);
        // A symbol from a file becomes part of a file name only when valid.
        if (symbol_text::isValidSymbol(symbol, 1, kMaxSymbolLength) && !gridHolds(symbol))
            appendSymbolRow(symbol);
    }
    if (lstSymbols->Rows() == 0) {
        ask(QStringLiteral("The were no 'priority symbols' found. Please configure symbol priority in the settings "
                           "menu."),
            CD_frmMsgbox::OkOnly, QStringLiteral("Error"));
        Unload();
        return false;
    }
    modListView::LISTVIEW_FitFirstColumn(*lstSymbols);
    lstSymbols->setSelectedRow(1);
    lblSymbol->setText(lstSymbols->CellText(1, 1));
    // Copied before the user can change the grid, so symbols added or removed later do not alter
    // what a refill brings back.
    for (int row = 1; row <= lstSymbols->Rows(); ++row)
        m_openingList << lstSymbols->CellText(row, 1);
    centreOnScreen();
    Show();
    return true;
}

// Writing one row past the end is what adds the row: with 4 rows the symbol goes to row 5.
// Validity and duplicates are the callers' concern.
void CD_frmIntelligentManualDataEntry::appendSymbolRow(const QString& symbol)
{
    lstSymbols->CellDetails(lstSymbols->Rows() + 1, 1, symbol, platform::grid::kTextSingleLineWordEllipsis,
                            platform::grid::icons::kPriceData);
}

// The comparison is exact, so case counts. Typed symbols arrive in capitals through
// txtSymbol_Change.
bool CD_frmIntelligentManualDataEntry::gridHolds(const QString& symbol) const
{
    for (int row = 1; row <= lstSymbols->Rows(); ++row) {
        if (trimBlanks(lstSymbols->CellText(row, 1)) == symbol)
            return true;
    }
    return false;
}

void CD_frmIntelligentManualDataEntry::List_GOTOBOTTOM()
{
    guarded(kModule, "List_GOTOBOTTOM", [&] {
        const int last = lstSymbols->Rows();
        if (last == 0)
            return;
        lstSymbols->setSelectedRow(last);
        lblSymbol->setText(lstSymbols->CellText(last, 1));
    });
}

// A duplicate adds no row and gives no message. An added symbol belongs to the current round only,
// because m_openingList is not extended.
void CD_frmIntelligentManualDataEntry::lblAdd_Click()
{
    guarded(kModule, "lblAdd_Click", [&] {
        const QString symbol = trimBlanks(txtSymbol->text());
        if (symbol.isEmpty())
            return;
        if (!symbol_text::isValidSymbol(symbol, 1, kMaxSymbolLength)) {
            ask(QStringLiteral("Valid symbols contain only letters and digits."), CD_frmMsgbox::OkOnly,
                QStringLiteral("Symbol Error"));
            return;
        }
        if (lstSymbols->Rows() == 0) {
            appendSymbolRow(symbol);
        } else if (!gridHolds(symbol)) {
            appendSymbolRow(symbol);
            UTIL_modForm::TEXTBOX_Highlight(*txtSymbol); // typing replaces it
        }
        modListView::LISTVIEW_FitFirstColumn(*lstSymbols);
    });
}

// Keeps the box in capitals. Typing "c" after "AB" gives "ABc"; setText("ABC") raises textChanged
// again, and the nested call finds nothing left to change. The cursor ends up behind the last
// character even after an edit in the middle.
void CD_frmIntelligentManualDataEntry::txtSymbol_Change()
{
    guarded(kModule, "txtSymbol_Change", [&] {
        const QString upper = txtSymbol->text().toUpper();
        if (upper != txtSymbol->text())
            txtSymbol->setText(upper);
        txtSymbol->setCursorPosition(static_cast<int>(upper.size()));
    });
}

void CD_frmIntelligentManualDataEntry::txtSymbol_KeyUp(int keyCode, int shift)
{
    (void)shift;
    if (keyCode == platform::ui::kKeyReturn)
        lblAdd_Click();
}

void CD_frmIntelligentManualDataEntry::lblRemoveSymbol_Click()
{
    guarded(kModule, "lblRemoveSymbol_Click", [&] {
        const int selected = lstSymbols->SelectedRow();
        if (selected == 0) {
            ask(QStringLiteral("Please select the symbol that you wish to remove."), CD_frmMsgbox::OkOnly,
                QStringLiteral("Remove Error"));
            return;
        }
        lstSymbols->RemoveRow(selected);
        List_GOTOBOTTOM();
    });
}

void CD_frmIntelligentManualDataEntry::lstSymbols_KeyUp(int keyCode, int shift)
{
    (void)shift;
    guarded(kModule, "lstSymbols_KeyUp", [&] {
        // Delete without a selected row is ignored here, so it does not bring up the message the
        // button shows.
        if (keyCode == platform::ui::kKeyDelete && lstSymbols->SelectedRow() > 0)
            lblRemoveSymbol_Click();
    });
}

// The column has to survive Clear(false), because rows are added afterwards without another
// AddColumn.
void CD_frmIntelligentManualDataEntry::lblRemoveAllSymbols_Click()
{
    guarded(kModule, "lblRemoveAllSymbols_Click", [&] { lstSymbols->Clear(false); });
}

void CD_frmIntelligentManualDataEntry::lstSymbols_SelectionChange()
{
    guarded(kModule, "lstSymbols_SelectionChange", [&] {
        if (const int selected = lstSymbols->SelectedRow(); selected > 0)
            lblSymbol->setText(lstSymbols->CellText(selected, 1));
    });
}

void CD_frmIntelligentManualDataEntry::lblDate_Click()
{
    guarded(kModule, "lblDate_Click", [&] {
        // Going through a calendar date drops the time of day, so 45000.75 becomes 45000 and the
        // picker gets a whole day.
        const OleDate today = toOleDate(dateFromOle(currentDateTime()));
        const OleDate picked = CD_frmDatePicker::InvokePicker(*lblDate, *this, datepicker::kUpTo, 0, 0, today, 0);
        if (picked == 0)
            return; // closed without a pick, and no date was set before
        // The date holds for the bars that follow until another is picked; a refill does not reset
        // it.
        m_entryDate = picked;
        lblDate->setText(RegionalSettings::current().shortDate(dateFromOle(picked)));
    });
}

// Enters one bar for the selected symbol, also as the dialog's okAction. Each return before
// FinaliseEntry leaves the price file and the list as they were, so the user can correct the input
// and try again.
void CD_frmIntelligentManualDataEntry::lblAddData_Click()
{
    guarded(kModule, "lblAddData_Click", [&] {
        if (lstSymbols->Rows() == 0) {
            ask(QStringLiteral("Please add the symbols that you would to add data to."), CD_frmMsgbox::OkOnly,
                QStringLiteral("Error"));
            return;
        }
        // Rows added after "clear all" are not selected: there is no symbol to act on yet.
        const int selected = lstSymbols->SelectedRow();
        if (selected == 0) {
            ask(QStringLiteral("Please select the symbol that you wish to add data to."), CD_frmMsgbox::OkOnly,
                QStringLiteral("Error"));
            return;
        }
        const QString symbol = lstSymbols->CellText(selected, 1);
        PriceHistory& prices = modStockData::LoadedPrices();
        // READ_StockData loads into the object that prices refers to. A failed read and a history
        // without records are treated alike, as no history.
        const bool historyExists = modStockData::READ_StockData(symbol) && !prices.isEmpty();

        const std::optional<PriceRecord> checked =
            checkedTypedBar(m_entryDate, {txtHigh, txtLow, txtOpen, txtClose, txtVolume});
        if (!checked)
            return;
        PriceRecord bar = *checked;
        bar.Symbol.assign(symbol);

        // A first bar starts a new history and returns before the alert and chart hooks, which run
        // for symbols that already had one.
        if (!historyExists) {
            prices.reset(); // the failed read left LoadedPrices as it was
            mergeBarIntoHistory(prices, bar);
            FinaliseEntry(symbol);
            // FinaliseEntry selects row 1, and this call then moves to the last row and updates
            // lblSymbol. With A, B and C listed and A just entered, C comes next.
            List_GOTOBOTTOM();
            return;
        }
        if (mergeBarIntoHistory(prices, bar) == HistoryMerge::OutOfRange) {
            // No weekday slot of this price file can hold the date.
            CD_frmExceptionHandler::EXCEPTION_Add(kInvalidEntryDate);
            CD_frmExceptionHandler::EXCEPTION_Display();
            return;
        }
        // Taken while prices still holds this symbol's history, before the hooks below cause
        // reloads that may replace it.
        const QString chartSymbol = prices[1].Symbol.trimmed();
        FinaliseEntry(symbol);
        // The bar is on disk: the alert check and the charts reload from the file.
        callHook(windowHooks().checkAlerts, symbol);
        callHook(windowHooks().redrawSymbolCharts, chartSymbol);
        List_GOTOBOTTOM();
    });
}

// Writes what LoadedPrices holds, so the bar must be merged there first. The selected row is
// removed without looking the symbol up, so the selection must not change after the caller has
// read the symbol from it. The write stands first: if it throws, the row and the typed values
// remain.
void CD_frmIntelligentManualDataEntry::FinaliseEntry(const QString& symbol)
{
    modStockData::WRITE_StockData(symbol);
    lstSymbols->RemoveRow(lstSymbols->SelectedRow());
    for (QLineEdit* box : {txtHigh, txtLow, txtOpen, txtClose, txtVolume})
        box->clear();
    if (lstSymbols->Rows() > 0) {
        lstSymbols->setSelectedRow(1);
        return;
    }
    // Reached when an entered bar took the last row; emptying the list by hand does not ask this.
    if (ask(QStringLiteral("Would you like to enter data for another date?."), CD_frmMsgbox::YesNo,
            QStringLiteral("Question"))
        == CD_frmMsgbox::Yes)
        refillFromOpeningList();
    else
        Unload();
}

// Row 1 exists afterwards because open() does not start with an empty list. The symbols were
// checked there, so they are not checked again.
void CD_frmIntelligentManualDataEntry::refillFromOpeningList()
{
    lstSymbols->Clear(false);
    for (const QString& symbol : m_openingList)
        appendSymbolRow(trimBlanks(symbol));
    lstSymbols->setSelectedRow(1);
}

// Also serves as cancelAction. With rows left, any answer but Yes keeps the dialog open; an empty
// list closes without a question.
void CD_frmIntelligentManualDataEntry::lblOK_Click()
{
    guarded(kModule, "lblOK_Click", [&] {
        if (lstSymbols->Rows() > 0
            && ask(QStringLiteral("There are still symbols that remain to be updated, are you sure you want to exit?"),
                   CD_frmMsgbox::YesNo, QStringLiteral("Exit Confirmation"))
                   != CD_frmMsgbox::Yes)
            return;
        Unload();
    });
}

void CD_frmIntelligentManualDataEntry::lblHelp_Click()
{
    guarded(kModule, "lblHelp_Click", [&] { callHook(windowHooks().showHelp, *this, QString()); });
}

void CD_frmIntelligentManualDataEntry::Form_Unload(bool& cancel)
{
    (void)cancel;
    // Every form is enabled again when the dialog pattern sees the form unloaded.
    guarded(kModule, "Form_Unload", [&] { callHook(windowHooks().refreshDesktop); });
}

// txtSymbol_KeyUp is called from here and not by a signal of the box. Enter elsewhere goes to
// DialogForm with the other keys.
void CD_frmIntelligentManualDataEntry::Form_KeyUp(int keyCode, int shift)
{
    guarded(kModule, "Form_KeyUp", [&] {
        // Enter in the symbol box adds the symbol only, not a bar as well.
        if (keyCode == platform::ui::kKeyReturn && focusWidget() == txtSymbol) {
            txtSymbol_KeyUp(keyCode, shift);
            return;
        }
        DialogForm::Form_KeyUp(keyCode, shift);
    });
}

void CD_frmIntelligentManualDataEntry::Form_MouseDown(int button, int shift, int x, int y)
{
    guarded(kModule, "Form_MouseDown", [&] { DialogForm::Form_MouseDown(button, shift, x, y); });
}

} // namespace vd
