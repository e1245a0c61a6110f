/*
 * Takes a symbol's price history through a ratio adjustment between two chosen days. Invoke makes
 * the dialog, and open reads the first and last stored records, which set the widest range the two
 * date pickers are given. OK checks the ratio text, loads the whole history into the prices shared
 * through modStockData, adjusts them there and writes them back. The file is written in that last
 * step alone, so each earlier refusal leaves it as it was. An unreadable file and a finished
 * adjustment both end in lblCancel_Click.
 */
#include "vd/market_data_upkeep/CD_frmSplitAdjustment.h"

#include "platform/ui/clickable_label.h"
#include "platform/ui/loaded_forms.h"
#include "platform/ui/skin_style.h"
#include "vd/core/UTIL_modString.h"
#include "vd/core/fatal_error.h"
#include "vd/core/regional_settings.h"
#include "vd/core/window_hooks.h"
#include "vd/market_data_upkeep/symbol_upkeep_pictures.h"
#include "vd/ui_common/dialog_controls.h"
#include "vd/market_data/modStockData.h"
#include "vd/market_data/split_adjustment.h"
#include "vd/ui_common/CD_frmDatePicker.h"
#include "vd/ui_common/CD_frmExceptionHandler.h"
#include "vd/ui_common/CD_frmMsgbox.h"
#include "vd/ui_common/date_picker_rules.h"

#include <QLabel>
#include <QLineEdit>

namespace vd {

namespace {

// Names the form for DialogForm as well as the module in each guarded call.
constexpr char kModule[] = "CD_frmSplitAdjustment";
// The dialog that opens this one and is the active dialog again when it closes.
const QString kInformationManager = QStringLiteral("CD_frmInformationManager");
const QString kOutOfRange =
    QStringLiteral("[CALCULATION ERROR] Ratio is out of range, the adjusted prices cannot be stored.");

namespace layout = symbol_upkeep_pictures::split_adjustment;

using dialog_controls::buttonOver;
using dialog_controls::textBoxInField;

} // namespace

CD_frmSplitAdjustment::CD_frmSplitAdjustment()
    : DialogForm(QString::fromLatin1(kModule))
{
    setFixedSize(layout::kWindow);
    setWindowTitle(QStringLiteral("Split Adjustment"));
    setPicture(symbol_upkeep_pictures::picture(QStringLiteral("SPLITADJUSTMENT_BACKGROUND")));

    lblSymbol = new QLabel(this);
    lblSymbol->setTextFormat(Qt::PlainText);
    lblSymbol->setObjectName(QStringLiteral("lblSymbol"));
    lblSymbol->setGeometry(layout::kSymbol);
    lblSymbol->setFont(platform::ui::skin::captionFont(12, true));

    // Moving the left edge by 3 leaves the right edge in place: a field at x 100, 80 wide, gives a
    // label at 103, 77 wide.
    lblFrom = buttonOver(QStringLiteral("lblFrom"), layout::kFrom.adjusted(3, 0, 0, 0), QString(), this);
    lblTo = buttonOver(QStringLiteral("lblTo"), layout::kTo.adjusted(3, 0, 0, 0), QString(), this);
    for (QLabel* date : {static_cast<QLabel*>(lblFrom), static_cast<QLabel*>(lblTo)})
        date->setFont(platform::ui::skin::captionFont(9, false));
    txtRatioLeft = textBoxInField(QStringLiteral("txtRatioLeft"), layout::kRatioLeft, this);
    txtRatioRight = textBoxInField(QStringLiteral("txtRatioRight"), layout::kRatioRight, this);

    lblOK = buttonOver(QStringLiteral("lblOK"), layout::kOK, QStringLiteral("apply"), this);
    lblCancel = buttonOver(QStringLiteral("lblCancel"), layout::kCancel, QString(), this);
    lblHelp = buttonOver(QStringLiteral("lblHelp"), layout::kHelp, QStringLiteral("help"), this);
    using platform::ui::ClickableLabel;
    connect(lblFrom, &ClickableLabel::clicked, this, [this] { lblFrom_Click(); });
    connect(lblTo, &ClickableLabel::clicked, this, [this] { lblTo_Click(); });
    connect(lblOK, &ClickableLabel::clicked, this, [this] { lblOK_Click(); });
    connect(lblCancel, &ClickableLabel::clicked, this, [this] { lblCancel_Click(); });
    connect(lblHelp, &ClickableLabel::clicked, this, [this] { lblHelp_Click(); });
}

CD_frmSplitAdjustment* CD_frmSplitAdjustment::Invoke(const QString& sSymbol)
{
    return guarded(kModule, "Invoke", [&]() -> CD_frmSplitAdjustment* {
        auto* dialog = new CD_frmSplitAdjustment;
        // Both settings come before open, because a refused price file already unloads the dialog
        // inside that call; after a false return the pointer is not used again.
        dialog->setDeleteOnUnload(true);
        dialog->setReturnForm(platform::ui::loadedForms().find(kInformationManager));
        if (!dialog->open(sSymbol))
            return nullptr;
        return dialog;
    });
}

bool CD_frmSplitAdjustment::open(const QString& symbol)
{
    Load(); // the only enabled form from here on
    // Set before the reads, since the notice of a refusal names m_symbol.
    m_symbol = trimBlanks(symbol);
    // A record whose date stands for no day (a damaged file) cannot bound
    // the range either.
    const PriceRecord first = modStockData::READ_FirstRecord(m_symbol);
    if (isErrorRecord(first) || !isDateValue(first.Date)) {
        refuseUnreadableFile(QStringLiteral("first"));
        return false;
    }
    const PriceRecord last = modStockData::READ_LastRecord(m_symbol);
    if (isErrorRecord(last) || !isDateValue(last.Date)) {
        refuseUnreadableFile(QStringLiteral("last"));
        return false;
    }
    // The stored pair stays fixed as the outer limits for picking, while m_from and m_to follow
    // the user's choice.
    m_firstStored = m_from = first.Date;
    m_lastStored = m_to = last.Date;
    lblSymbol->setText(m_symbol);
    showDate(*lblFrom, m_from);
    showDate(*lblTo, m_to);
    centreOnScreen();
    Show();
    return true;
}

// Closes the dialog itself, so a caller has to return right after it without touching the form
// further.
void CD_frmSplitAdjustment::refuseUnreadableFile(const QString& whichRecord)
{
    CD_frmMsgbox::VD_Msgbox(QStringLiteral("There was an error reading the %1 record of the data file for %2.")
                                .arg(whichRecord, m_symbol),
                            CD_frmMsgbox::OkOnly, QStringLiteral("Error"));
    lblCancel_Click();
}

void CD_frmSplitAdjustment::showDate(QLabel& label, OleDate date)
{
    // The label is for display only; the dates used for the adjustment stay in m_from and m_to, so
    // the regional format cannot alter them.
    label.setText(RegionalSettings::current().shortDate(dateFromOle(date)).trimmed());
}

void CD_frmSplitAdjustment::lblFrom_Click()
{
    guarded(kModule, "lblFrom_Click", [&] {
        // The upper limit is the current To, not the last stored day, which keeps the range in
        // order: with a history of 3 to 28 March and To at 20 March, From is picked from 3 to 20
        // March.
        const OleDate picked =
            CD_frmDatePicker::InvokePicker(*lblFrom, *this, datepicker::kBetween, 0, 0, m_firstStored, m_to);
        // 0 stands for no pick, so the former date and its label remain.
        if (picked == 0)
            return;
        m_from = picked;
        showDate(*lblFrom, m_from);
    });
}

void CD_frmSplitAdjustment::lblTo_Click()
{
    guarded(kModule, "lblTo_Click", [&] {
        // Here the chosen From is the lower limit, so an earlier To needs From moved first.
        const OleDate picked =
            CD_frmDatePicker::InvokePicker(*lblTo, *this, datepicker::kBetween, 0, 0, m_from, m_lastStored);
        if (picked == 0)
            return;
        m_to = picked;
        showDate(*lblTo, m_to);
    });
}

void CD_frmSplitAdjustment::lblOK_Click()
{
    guarded(kModule, "lblOK_Click", [&] {
        const bool rangeInOrder = m_from <= m_to;
        const SplitRatio ratio = checkSplitRatio(txtRatioLeft->text(), txtRatioRight->text());
        // The ratio messages are all added before the single display call, and the dialog then
        // stays open with its boxes as typed.
        for (const QString& message : ratio.messages)
            CD_frmExceptionHandler::EXCEPTION_Add(message);
        if (!rangeInOrder || !ratio.passed()) {
            CD_frmExceptionHandler::EXCEPTION_Display();
            return;
        }
        // Refers to the shared history that the read below fills; adjustForSplit works on it in
        // place.
        PriceHistory& prices = modStockData::LoadedPrices();
        // A failed read would leave another symbol's prices to be written here.
        if (!modStockData::READ_StockData(m_symbol) || prices.isEmpty()) {
            refuseUnreadableFile(QStringLiteral("first"));
            return;
        }
        const RecordRange range = splitRange(m_firstStored, m_from, m_to);
        // Returning here skips the write, so a ratio whose results cannot be stored leaves the
        // file unchanged and the dialog open for another.
        if (adjustForSplit(prices, range, ratio.ratio) == SplitResult::OutOfRange) {
            CD_frmExceptionHandler::EXCEPTION_Add(kOutOfRange);
            CD_frmExceptionHandler::EXCEPTION_Display();
            return;
        }
        modStockData::WRITE_StockData(m_symbol);
        // Closing after the write keeps a second OK from dividing the same prices again.
        lblCancel_Click();
    });
}

void CD_frmSplitAdjustment::lblCancel_Click()
{
    // Unloading hands the enabled state back to the information manager
    // (to every form when it is not open).
    guarded(kModule, "lblCancel_Click", [&] { Unload(); });
}

void CD_frmSplitAdjustment::lblHelp_Click()
{
    guarded(kModule, "lblHelp_Click", [&] { callHook(windowHooks().showHelp, *this, QString()); });
}

void CD_frmSplitAdjustment::Form_KeyUp(int keyCode, int shift)
{
    guarded(kModule, "Form_KeyUp", [&] { DialogForm::Form_KeyUp(keyCode, shift); });
}

void CD_frmSplitAdjustment::Form_MouseDown(int button, int shift, int x, int y)
{
    guarded(kModule, "Form_MouseDown", [&] { DialogForm::Form_MouseDown(button, shift, x, y); });
}

} // namespace vd
