/*
 * Records an interim payment per unit on a partly paid security and can lower the price kept in
 * its information file to match. One form serves two variants, instalment and contribution, and
 * the flag set on opening decides the check, the picture and the wording of the question. OK files
 * the payment without saving it, then asks about the information file; either answer ends in a
 * save, with or without the lower price. The two contribution helpers are also used by the final
 * instalment dialog.
 */
#include "vd/portfolio_dialogs/PORTFOLIO_frmInstalment.h"

#include "platform/ui/skin_style.h"
#include "vd/core/UTIL_modString.h"
#include "vd/core/fatal_error.h"
#include "vd/market_data/modStockData.h"
#include "vd/portfolio/portfolio_context.h"
#include "vd/portfolio_dialogs/holding_event_checks.h"
#include "vd/ui_common/CD_frmMsgbox.h"

#include <QLabel>
#include <QLineEdit>

namespace vd {

namespace {
constexpr char kModule[] = "PORTFOLIO_frmInstalment";
}

// Covers x from 150 to 291 and y from 5 to 24 in the dialog's own coordinates.
QRect contributionArea()
{
    return QRect(150, 5, 142, 20); // in the title band, right of the title
}

// The dialog becomes the label's parent and so deletes it; callers keep only a plain pointer.
// Visibility is left to the caller, which shows the label for a contribution alone.
QLabel* contributionPicture(QWidget& dialog, const QRect& area)
{
    auto* picture = new QLabel(QStringLiteral("Contribution share"), &dialog);
    picture->setObjectName(QStringLiteral("picContribution"));
    picture->setGeometry(area);
    picture->setFont(platform::ui::skin::captionFont(9, true));
    picture->setAlignment(Qt::AlignCenter);
    picture->setAutoFillBackground(true);
    return picture;
}

PORTFOLIO_frmInstalment::PORTFOLIO_frmInstalment(TransactionServices services)
    : TransactionDialog(QString::fromLatin1(kModule), QStringLiteral("Instalment"), std::move(services))
{
    addSymbolLabel();
    picContribution = contributionPicture(*this, contributionArea());
    addDateRow();
    txtInstalment = addTextBox("txtInstalment", QStringLiteral("Amount per unit"));
    addNotesRow();
    addInfoGrid();
    finishLayout();
}

PORTFOLIO_frmInstalment* PORTFOLIO_frmInstalment::Invoke(const QString& Symbol, bool Contribution,
                                                         TransactionServices services)
{
    return openDialog<PORTFOLIO_frmInstalment>(kModule, portfolios().CurrentPortfolio, std::move(services),
                                               [&](PORTFOLIO_frmInstalment& dialog) {
                                                   // The label is set first because showInformation
                                                   // reads the trimmed symbol back from it.
                                                   dialog.lblSymbol->setText(trimBlanks(Symbol));
                                                   dialog.m_contribution = Contribution;
                                                   dialog.picContribution->setVisible(Contribution);
                                                   dialog.showInformation(dialog.lblSymbol->text());
                                               });
}

void PORTFOLIO_frmInstalment::lblOK_Click()
{
    guarded(kModule, "lblOK_Click", [&] {
        const PortfolioEntry* portfolio = portfolioAtPosition(portfolios().CurrentPortfolio);
        if (!portfolio)
            return;
        const EventInput input = eventInput(lblSymbol->text());
        const bool usable = transaction_fields::isUsableSymbol(input.symbol);
        // A symbol that is not usable gets blank information, so the check still runs and can
        // report its messages.
        const CompanyInfoRecord info = usable ? modStockData::READ_Info(input.symbol) : CompanyInfoRecord{};
        // The check receives the units held and the price still outstanding besides the typed
        // amount.
        CheckedTransaction checked = checkInstalment(input, m_contribution, unitsHeld(*portfolio, input.symbol),
                                                     info.ExercisePrice, txtInstalment->text());
        if (!checked.passed()) {
            reportMessages(checked.messages);
            return;
        }
        const QString portfolioName = portfolio->Name.trimmed();
        // Filing does not finish the save: each answer to the question below must lead to one, or
        // the payment would remain in memory only.
        if (!file({&checked.record}))
            return;
        const QString question = m_contribution
                                     ? QStringLiteral("Would you like to subtract this contribution from the balance outstanding?")
                                     : QStringLiteral("Would you like to subtract this instalment from the current exercise price?");
        if (CD_frmMsgbox::VD_Msgbox(question, CD_frmMsgbox::YesNo, QStringLiteral("Update Stockinfo File"))
            == CD_frmMsgbox::Yes) {
            // The payment and the new price are one action: the information
            // file is written first and put back when the portfolios' save
            // is refused, which also puts the payment back out of memory.
            CompanyInfoRecord stored = modStockData::READ_Info(input.symbol);
            // Subtracts in double and narrows to the record's float at the end: 1.50 outstanding
            // less a payment of 0.50 leaves 1.00. The information was read afresh after the
            // question, so other fields are written back as they stand now.
            stored.ExercisePrice = static_cast<float>(double(stored.ExercisePrice) - checked.record.Price);
            storeWithInformation(input.symbol, [&] { modStockData::Write_Info(input.symbol, stored); });
        } else {
            // Declining leaves the information file alone, but the filed payment still has to be
            // saved.
            m_services.save();
        }
        closeAndDisplay(portfolioName);
    });
}

} // namespace vd
