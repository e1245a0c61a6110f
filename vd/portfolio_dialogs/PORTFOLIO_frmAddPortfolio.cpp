/*
 * Lays out a small form for a new portfolio, checks what was entered and appends the result to the
 * portfolios. The name box corrects itself while the user types, whereas the other entries are
 * looked at only on OK. The date is held twice, as a value in m_date and as text in lblDate, and
 * the two are set together after a pick. A failed check or a refused add keeps the dialog open;
 * success saves, unloads the dialog and then refreshes the manager's list.
 */
#include "vd/portfolio_dialogs/PORTFOLIO_frmAddPortfolio.h"

#include "platform/ui/clickable_label.h"
#include "platform/ui/skin_style.h"
#include "vd/core/clock.h"
#include "vd/core/UTIL_modString.h"
#include "vd/core/fatal_error.h"
#include "vd/portfolio/modPortfolio.h"
#include "vd/portfolio_dialogs/PORTFOLIO_frmManagePortfolios.h"
#include "vd/portfolio_dialogs/management_checks.h"
#include "vd/ui_common/CD_frmDatePicker.h"
#include "vd/ui_common/CD_frmMsgbox.h"
#include "vd/ui_common/date_picker_rules.h"
#include "vd/ui_common/dialog_controls.h"

#include <QLineEdit>

namespace vd {

namespace {
constexpr char kModule[] = "PORTFOLIO_frmAddPortfolio";
constexpr int kWidth = 340;
constexpr int kHeight = 234;
constexpr int kBandTop = 190;
namespace checks = management_checks;
} // namespace

PORTFOLIO_frmAddPortfolio::PORTFOLIO_frmAddPortfolio(PORTFOLIO_frmManagePortfolios& manager,
                                                     ManagementServices services)
    : SheetDialog(QString::fromLatin1(kModule), QStringLiteral("Add Portfolio"), std::move(services))
    , m_manager(manager)
{
    // These four rectangles place the controls and are passed to drawPage as well, so the drawn
    // fields and the controls on them move together.
    const QRect name(150, 44, 176, 20);
    const QRect cash(150, 72, 176, 20);
    const QRect date(150, 100, 176, 20);
    const QRect notes(150, 128, 176, 48);
    txtPortfolioName = dialog_controls::textBoxInField(QStringLiteral("txtPortfolioName"), name, this);
    txtInitialCashBalance = dialog_controls::textBoxInField(QStringLiteral("txtInitialCashBalance"), cash, this);
    txtNotes = dialog_controls::textBoxInField(QStringLiteral("txtNotes"), notes, this);
    txtNotes->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Only the left edge moves in by 3: the button covers x from 153 with a width of 173, inside
    // the field of 176 at 150.
    lblDate = dialog_controls::buttonOver(QStringLiteral("lblDate"), date.adjusted(3, 0, 0, 0), QString(), this);
    lblDate->setFont(platform::ui::skin::captionFont(9, false));
    connect(txtPortfolioName, &QLineEdit::textChanged, this, [this] { txtPortfolioName_Change(); });

    using platform::ui::ClickableLabel;
    // Quit starts at 340 - 154 = 186 and OK at 340 - 79 = 261; with a width of 67 each, that
    // leaves 8 pixels between them and 12 at the right edge.
    auto* quit = addButton("lblQuit", QRect(kWidth - 154, kBandTop + 8, 67, 27), QStringLiteral("Quit"),
                           QStringLiteral("close"));
    auto* add = addButton("lblAdd", QRect(kWidth - 79, kBandTop + 8, 67, 27), QStringLiteral("OK"),
                          QStringLiteral("apply"));
    addHelpButton(kBandTop, kWidth - 154);
    connect(lblDate, &ClickableLabel::clicked, this, [this] { lblDate_Click(); });
    connect(quit, &ClickableLabel::clicked, this, [this] { lblQuit_Click(); });
    connect(add, &ClickableLabel::clicked, this, [this] { lblAdd_Click(); });

    const QSize size(kWidth, kHeight);
    setPicture(drawPage(size, kBandTop,
                        {{{QRect(16, 44, 130, 20), QStringLiteral("Portfolio Name")},
                          {QRect(16, 72, 130, 20), QStringLiteral("Initial Cash Balance")},
                          {QRect(16, 100, 130, 20), QStringLiteral("Inception Date")},
                          {QRect(16, 128, 130, 20), QStringLiteral("Notes")}},
                         {name, cash, date, notes}}));
    setFixedSize(size);
    setTabOrder(txtPortfolioName, txtInitialCashBalance);
    setTabOrder(txtInitialCashBalance, txtNotes);
}

PORTFOLIO_frmAddPortfolio* PORTFOLIO_frmAddPortfolio::open(PORTFOLIO_frmManagePortfolios& manager,
                                                           ManagementServices services)
{
    auto* dialog = new PORTFOLIO_frmAddPortfolio(manager, std::move(services));
    // The dialog is created with new and has no owner that deletes it, so it deletes itself on
    // unloading. The pointer returned by open() must not be used after that.
    dialog->setDeleteOnUnload(true);
    dialog->centreOnScreen();
    dialog->Show();
    dialog->txtPortfolioName->setFocus();
    return dialog;
}

// Puts a shortened name back into the box before telling the user. The setText call raises
// textChanged and so enters this method again; that inner pass must find nothing left to cut and
// return, or the calls would not end.
void PORTFOLIO_frmAddPortfolio::txtPortfolioName_Change()
{
    guarded(kModule, "txtPortfolioName_Change", [&] {
        QString text = txtPortfolioName->text();
        if (!checks::cutTypedName(text))
            return;
        txtPortfolioName->setText(text);
        txtPortfolioName->setCursorPosition(static_cast<int>(text.size()));
        CD_frmMsgbox::VD_Msgbox(QString::fromLatin1(checks::kNameTooLongMessage), CD_frmMsgbox::OkOnly,
                                QStringLiteral("Error"));
    });
}

void PORTFOLIO_frmAddPortfolio::lblDate_Click()
{
    guarded(kModule, "lblDate_Click", [&] {
        const OleDate today = toOleDate(dateFromOle(currentDateTime()));
        const OleDate picked = CD_frmDatePicker::InvokePicker(*lblDate, *this, datepicker::kUpTo, 0, 0, today, 0);
        // Zero stands for no pick, so the date value and the label both stay as they were.
        if (picked == 0)
            return; // closed without a pick while no date was shown
        m_date = picked;
        lblDate->setText(transaction_fields::dateLabelText(picked));
    });
}

void PORTFOLIO_frmAddPortfolio::lblAdd_Click()
{
    guarded(kModule, "lblAdd_Click", [&] {
        // An empty label counts as no date, whatever m_date holds.
        const std::optional<OleDate> date = lblDate->text().isEmpty() ? std::nullopt : m_date;
        const checks::NewPortfolio result = checks::checkNewPortfolio(
            txtPortfolioName->text(), txtInitialCashBalance->text(), date, txtNotes->text(), modPortfolio::portfolioNames());
        if (!result.checks.passed()) {
            showMessages(result.checks.messages());
            return;
        }
        // A refused add returns before the save, so nothing is written and the entries stay for
        // another try.
        if (!modPortfolio::PORTFOLIO_Add(result.portfolio))
            return;
        m_services.save();
        // The manager is taken out of the member first because Unload may delete this dialog,
        // after which m_manager could no longer be read.
        PORTFOLIO_frmManagePortfolios& manager = m_manager;
        Unload();
        manager.List_Portfolios();
    });
}

void PORTFOLIO_frmAddPortfolio::lblQuit_Click()
{
    guarded(kModule, "lblQuit_Click", [&] { Unload(); });
}

} // namespace vd
