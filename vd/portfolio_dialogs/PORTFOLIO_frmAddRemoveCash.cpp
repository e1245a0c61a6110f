/*
 * Runs the modal box that adds cash to the displayed portfolio or removes it. InptBox prepares the
 * box, feeds it scripted answers or shows it to the user, and returns the amount text. Both ways
 * end in lblOK_Click, which checks the input and then changes, saves and redisplays the portfolio.
 * The m_recorded flag tells the scripted loop that a try succeeded.
 */
#include "vd/portfolio_dialogs/PORTFOLIO_frmAddRemoveCash.h"

#include "platform/ui/key_codes.h"
#include "platform/ui/modal_seam.h"
#include "vd/core/UTIL_modString.h"
#include "vd/core/fatal_error.h"
#include "vd/core/record_codec.h"
#include "vd/portfolio/modPortfolio.h"
#include "vd/portfolio/portfolio_context.h"
#include "vd/portfolio_dialogs/cash_checks.h"
#include "vd/ui_common/CD_frmMsgbox.h"

#include <QLabel>
#include <QLineEdit>

namespace vd {

namespace {
constexpr char kModule[] = "PORTFOLIO_frmAddRemoveCash";
}

PORTFOLIO_frmAddRemoveCash::PORTFOLIO_frmAddRemoveCash(TransactionServices services)
    : TransactionDialog(QString::fromLatin1(kModule), QStringLiteral("Cash"), std::move(services))
{
    txtInput = addTextBox("txtInput", QStringLiteral("Amount"));
    addDateRow();
    addNotesRow();
}

void PORTFOLIO_frmAddRemoveCash::prepare(std::int32_t kind)
{
    // An unknown kind keeps the title "Cash" and still gets a layout, but lblOK_Click then does
    // nothing.
    m_kind = kind;
    if (kind == cash_box::kAdd)
        setWindowTitle(QStringLiteral("Add Cash"));
    else if (kind == cash_box::kRemove)
        setWindowTitle(QStringLiteral("Remove Cash"));
    finishLayout();
}

QString PORTFOLIO_frmAddRemoveCash::InptBox(std::int32_t BoxId, TransactionServices services)
{
    return guarded(kModule, "InptBox", [&]() -> QString {
        if (!portfolioAtPosition(portfolios().CurrentPortfolio))
            return QString();
        // The box is a local object, so its text can still be read after it closes.
        PORTFOLIO_frmAddRemoveCash box(std::move(services));
        box.prepare(BoxId);
        box.centreOnScreen();
        box.Load();
        bool scripted = false;
        // A try that fails its checks leaves the box open, and the next answer is asked for. The
        // loop ends when the box closes or no answer comes; if at least one answer was given, the
        // box is not shown modally afterwards.
        while (box.isOpen()) {
            platform::ui::ModalRecord request;
            request.box = platform::ui::ModalBox::OptionsDialog;
            request.title = box.windowTitle();
            request.type = BoxId;
            request.text = box.txtInput->text();
            const auto answer = platform::ui::modalSeam().intercept(request, QVariant());
            if (!answer)
                break;
            scripted = true;
            box.answerScripted(*answer);
        }
        if (!scripted)
            box.ShowModal();
        // The text is read however the box ended, so a returned amount does not prove that cash
        // was recorded.
        const QString result = trimBlanks(box.txtInput->text());
        box.Unload();
        return result;
    });
}

void PORTFOLIO_frmAddRemoveCash::answerScripted(const QVariant& answer)
{
    if (!answer.isValid()) {
        Form_KeyUp(platform::ui::kKeyEscape, 0);
        return;
    }
    // Entries are applied before the key, so that OK sees them. A map without "key" gives an empty
    // string and falls through to the OK click.
    const QVariantMap actions = answer.toMap();
    if (actions.contains(QStringLiteral("txtInput")))
        txtInput->setText(actions.value(QStringLiteral("txtInput")).toString());
    if (actions.contains(QStringLiteral("txtNotes")))
        txtNotes->setText(actions.value(QStringLiteral("txtNotes")).toString());
    if (actions.contains(QStringLiteral("lblDate")))
        lblDate_Click();
    const QString key = actions.value(QStringLiteral("key")).toString();
    if (key == QLatin1String("Enter"))
        Form_KeyUp(platform::ui::kKeyReturn, 0);
    else if (key == QLatin1String("Escape"))
        Form_KeyUp(platform::ui::kKeyEscape, 0);
    else
        lblOK_Click();
}

void PORTFOLIO_frmAddRemoveCash::lblOK_Click()
{
    guarded(kModule, "lblOK_Click", [&] {
        if (m_kind != cash_box::kAdd && m_kind != cash_box::kRemove)
            return;
        PortfolioEntry* portfolio = portfolioAtPosition(portfolios().CurrentPortfolio);
        if (!portfolio)
            return;
        CashBoxInput input;
        input.kind = m_kind;
        input.portfolio = static_cast<std::int16_t>(portfolios().CurrentPortfolio);
        input.amount = txtInput->text();
        input.date = m_date;
        input.notes = txtNotes->text();
        input.cash = portfolio->CashBalance;
        CheckedCashBox checked = checkCashBox(input);
        // The engine is asked for a refusal only when the box's own checks found nothing, so at
        // most one message appears.
        if (checked.failure.isEmpty())
            checked.failure = modPortfolio::refusalOf({checked.record});
        if (!checked.failure.isEmpty()) {
            CD_frmMsgbox::VD_Msgbox(checked.failure, CD_frmMsgbox::OkOnly, QStringLiteral("Error"));
            return;
        }
        m_services.addTransaction(checked.record);
        // The engine files the transaction only; the balance moves here.
        modPortfolio::setCashBalance(portfolios().CurrentPortfolio, checked.balance);
        // Saving after both changes stores the transaction together with its new balance; the
        // labels and history are refreshed last.
        m_services.save();
        m_services.updateCashTotalLabels();
        m_services.updateTransactionHistory();
        // Makes isOpen() false at once, although the box is unloaded only later in InptBox.
        m_recorded = true;
        Hide(); // ends the modal wait
    });
}

} // namespace vd
