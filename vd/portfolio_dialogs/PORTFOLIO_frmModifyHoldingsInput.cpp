/*
 * Edits the quantity and average price of one holding, on top of the holdings correction dialog.
 * Invoke copies the values into text boxes and keeps only the holding's position, so OK finds the
 * holding again by that position. The typed texts are checked first, then the position, and only
 * then are both values written and saved. The window closes next, and the correction dialog
 * refills its lists to show the result.
 */
#include "vd/portfolio_dialogs/PORTFOLIO_frmModifyHoldingsInput.h"

#include "platform/grid/grid.h"
#include "platform/grid/image_list.h"
#include "platform/ui/clickable_label.h"
#include "platform/ui/skin_style.h"
#include "vd/core/UTIL_modString.h"
#include "vd/core/fatal_error.h"
#include "vd/core/window_hooks.h"
#include "vd/portfolio/modPortfolio.h"
#include "vd/portfolio/portfolio_context.h"
#include "vd/portfolio_dialogs/PORTFOLIO_frmModifyHoldings.h"
#include "vd/portfolio_dialogs/management_checks.h"
#include "vd/portfolio_dialogs/transaction_fields.h"
#include "vd/security_info_forms/modListView_info.h"
#include "vd/ui_common/dialog_controls.h"
#include "vd/ui_common/modListView.h"

#include <QLabel>
#include <QLineEdit>

namespace vd {

namespace {
constexpr char kModule[] = "PORTFOLIO_frmModifyHoldingsInput";
constexpr int kWidth = 480;
constexpr int kHeight = 214;
constexpr int kBandTop = 170;
// The stock information wizard opens at its menu section.
constexpr int kWizardMenuSection = 0;
} // namespace

// The correction dialog is held by reference and is called again after OK, so it must outlive this
// window.
PORTFOLIO_frmModifyHoldingsInput::PORTFOLIO_frmModifyHoldingsInput(PORTFOLIO_frmModifyHoldings& holdings,
                                                                   ManagementServices services)
    : SheetDialog(QString::fromLatin1(kModule), QStringLiteral("Edit Holding"), std::move(services))
    , m_holdings(holdings)
{
    const QRect symbol(150, 44, 120, 20);
    const QRect quantity(150, 72, 120, 20);
    const QRect price(150, 100, 120, 20);
    const QRect info(290, 44, kWidth - 302, 92);
    lblSymbol = new QLabel(this);
    lblSymbol->setTextFormat(Qt::PlainText);
    lblSymbol->setObjectName(QStringLiteral("lblSymbol"));
    lblSymbol->setGeometry(symbol);
    lblSymbol->setFont(platform::ui::skin::captionFont(10, true));
    txtQuantity = dialog_controls::textBoxInField(QStringLiteral("txtQuantity"), quantity, this);
    txtAvgPrice = dialog_controls::textBoxInField(QStringLiteral("txtAvgPrice"), price, this);
    lstInfo = new platform::grid::Grid(QStringLiteral("lstInfo"), this);
    lstInfo->setGeometry(info);
    lstInfo->setImageList(&platform::grid::sharedImageList());
    lstInfo->setHeaderVisible(false);
    // The cells need a column even though its heading is hidden.
    lstInfo->AddColumn(QStringLiteral("Main"), QStringLiteral("Main"));

    using platform::ui::ClickableLabel;
    auto* wizard = addButton("lblInvokeStockinfoWizard", QRect(kWidth - 33, 140, 21, 21), QStringLiteral("i"),
                             QStringLiteral("open symbol information wizard"));
    auto* exit = addButton("lblExit", QRect(kWidth - 154, kBandTop + 8, 67, 27), QStringLiteral("Exit"),
                           QStringLiteral("close"));
    auto* ok = addButton("lblOK", QRect(kWidth - 79, kBandTop + 8, 67, 27), QStringLiteral("OK"),
                         QStringLiteral("apply"));
    addHelpButton(kBandTop, kWidth - 154);
    connect(wizard, &ClickableLabel::clicked, this, [this] { lblInvokeStockinfoWizard_Click(); });
    connect(exit, &ClickableLabel::clicked, this, [this] { lblExit_Click(); });
    connect(ok, &ClickableLabel::clicked, this, [this] { lblOK_Click(); });

    const QSize size(kWidth, kHeight);
    // The symbol's rectangle is left out of the field list because the symbol is a label here and
    // cannot be edited.
    setPicture(drawPage(size, kBandTop,
                        {{{QRect(16, 44, 130, 20), QStringLiteral("Symbol")},
                          {QRect(16, 72, 130, 20), QStringLiteral("Quantity")},
                          {QRect(16, 100, 130, 20), QStringLiteral("Avg. Purchase Price")}},
                         {quantity, price, info}}));
    setFixedSize(size);
    // Closing gives the input back to the correction dialog alone.
    setReturnForm(&holdings);
}

// The arguments are a snapshot of the holding at opening time. Later changes to the holding do not
// reach the text boxes, and OK writes what the boxes hold.
PORTFOLIO_frmModifyHoldingsInput* PORTFOLIO_frmModifyHoldingsInput::Invoke(PORTFOLIO_frmModifyHoldings& holdings,
                                                                           const QString& symbol,
                                                                           std::int32_t quantity, double avgPrice,
                                                                           const QString& entryNum,
                                                                           ManagementServices services)
{
    return guarded(kModule, "Invoke", [&] {
        auto* dialog = new PORTFOLIO_frmModifyHoldingsInput(holdings, std::move(services));
        dialog->setDeleteOnUnload(true);
        dialog->lblSymbol->setText(trimBlanks(symbol));
        dialog->txtQuantity->setText(QString::number(quantity));
        dialog->txtAvgPrice->setText(UTIL_modString::RETURN_3Decimal(avgPrice).Text);
        // A text that is not a number gives 0, which lblOK_Click refuses as a position.
        dialog->m_entryNum = entryNum.toInt();
        // A symbol that isUsableSymbol rejects is replaced by an empty one, so the list is not
        // filled from the rejected text.
        modListView::LISTVIEW_PopulateWithInfo(
            transaction_fields::isUsableSymbol(symbol) ? trimBlanks(symbol) : QString(), *dialog->lstInfo);
        dialog->centreOnScreen();
        dialog->Show();
        return dialog;
    });
}

// Drops the typed values: nothing is checked or written, and the correction dialog's lists are not
// refilled. Escape comes here too.
void PORTFOLIO_frmModifyHoldingsInput::lblExit_Click()
{
    guarded(kModule, "lblExit_Click", [&] { Unload(); });
}

// Does nothing, without a message, when the symbol is not usable. The request also carries
// lstInfo, which the correction dialog's own request leaves out.
void PORTFOLIO_frmModifyHoldingsInput::lblInvokeStockinfoWizard_Click()
{
    guarded(kModule, "lblInvokeStockinfoWizard_Click", [&] {
        const QString symbol = trimBlanks(lblSymbol->text());
        if (transaction_fields::isUsableSymbol(symbol))
            callHook(windowHooks().openStockInformation, StockInformationRequest{symbol, kWizardMenuSection, lstInfo});
    });
}

void PORTFOLIO_frmModifyHoldingsInput::lblOK_Click()
{
    guarded(kModule, "lblOK_Click", [&] {
        const management_checks::HoldingEdit edit =
            management_checks::checkHoldingEdit(txtQuantity->text(), txtAvgPrice->text());
        // A failed check writes neither value and leaves the window open with the typed texts in
        // place for another try.
        if (!edit.checks.passed()) {
            showMessages(edit.checks.messages());
            return;
        }
        PortfolioEntry* portfolio = currentPortfolio();
        // The position is tested again because the holdings may have changed since the window
        // opened. With a size of 3, entries 1 and 2 are written; 0 and 3 are not, and the window
        // closes without saving.
        const auto entry = static_cast<std::size_t>(m_entryNum);
        if (portfolio && entry >= 1 && entry < portfolio->Holdings.size()) {
            modPortfolio::setHolding(m_entryNum, edit.quantity, edit.averagePrice);
            m_services.save();
        }
        // Taken into a local before Unload, so that the refill does not have to read a member of a
        // dialog that is set to delete itself.
        PORTFOLIO_frmModifyHoldings& holdings = m_holdings;
        Unload();
        holdings.POPULATE_Entries();
    });
}

} // namespace vd
