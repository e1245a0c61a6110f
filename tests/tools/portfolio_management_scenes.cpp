// Pictures of the portfolio management and correction dialogs over a small
// portfolio ("Growth", $10,000, holding BHP with one buy, a
// prior holding AMP, and a second portfolio "Income").
#include "tests/tools/render_registry.h"

#include "tests/support/builders/builders.h"

#include "platform/grid/grid.h"
#include "vd/core/clock.h"
#include "vd/core/record_codec.h"
#include "vd/core/regional_settings.h"
#include "vd/portfolio/portfolio_context.h"
#include "vd/portfolio_dialogs/PORTFOLIO_frmAddPortfolio.h"
#include "vd/portfolio_dialogs/PORTFOLIO_frmManagePortfolios.h"
#include "vd/portfolio_dialogs/PORTFOLIO_frmModifyHoldings.h"
#include "vd/portfolio_dialogs/PORTFOLIO_frmModifyHoldingsInput.h"
#include "vd/portfolio_dialogs/PORTFOLIO_frmPortfolioDetails.h"
#include "vd/portfolio_dialogs/PORTFOLIO_frmTransactionInfo.h"

#include <QLabel>
#include <QLineEdit>

using namespace vd;

namespace {

// Builds the portfolios behind the management and correction dialogs and registers a scene for
// each picture. The first call pins the locale and clock, resets the shared portfolio state and
// fills it again; later calls leave it as it stands. Each scene makes that call before opening its
// dialog, then selects a row, switches a view or types into fields where the picture needs it.
// Some scenes name a holding or transaction by its position, so the order in which entries are
// added here matters.
void sceneMarket()
{
    static const bool made = [] {
        RegionalSettings::pin(QLocale(QLocale::English, QLocale::Australia));
        pinClock(toOleDate(QDate(2004, 6, 14)) + 0.5);
        portfolios().reset();
        PortfolioEntry growth = builders::portfolio(QStringLiteral("Growth"), 10000);
        growth.Number = 1;
        growth.Notes.assign(QStringLiteral("Blue chips held for the long term; review each August."));
        // A quantity of 0 makes AMP a prior holding, while BHP with 1000 is a current one.
        HoldingEntry amp = builders::holding(QStringLiteral("AMP"), 0, 5.12);
        HoldingEntry bhp = builders::holding(QStringLiteral("BHP"), 1000, 12.845);
        // Against the 12.845 paid, this close is a gain of 0.575 a share, or $575 on 1000 shares
        // before brokerage.
        bhp.Close = 13.42f;
        TransactionRecord buy = builders::transaction(1, 1, QStringLiteral("BHP"), 1000, 12.845);
        buy.Brokerage = 32.95;
        buy.CertificateNumber.assign(QStringLiteral("X0001"));
        buy.Notes.assign(QStringLiteral("Bought after the half-year result."));
        // The buy is copied in, so its brokerage, certificate and notes must be complete by now;
        // the same holds for bhp when it joins growth.
        bhp.Transactions.push_back(buy);
        growth.Holdings.push_back(amp);
        growth.Holdings.push_back(bhp);
        // Worked out by hand as 2122.05. Without the top-up the buy would leave the balance at
        // -2877.95.
        growth.CashBalance = currencyFromDouble(10000 - 12845 - 32.95 + 5000); // the buy and a top-up
        portfolios().PortfolioList.push_back(growth);
        for (const char* name : {"Income", "Superannuation"}) {
            portfolios().PortfolioList.push_back(builders::portfolio(QString::fromLatin1(name), 2500));
            // The size is read after the push, so size less one is the new entry's own index in
            // the list.
            portfolios().PortfolioList.back().Number = static_cast<std::int16_t>(portfolios().PortfolioList.size() - 1);
        }
        portfolios().CurrentPortfolio = 1;
        return true;
    }();
    (void)made;
}

} // namespace

VD_RENDERABLE("PORTFOLIO_frmTransactionInfo-details")
{
    sceneMarket();
    // The 2 is BHP, added after AMP, and the 1 is its only buy. A holding added ahead of BHP would
    // shift the first number.
    return PORTFOLIO_frmTransactionInfo::INVOKE_TransactionDetails(2, 1, ManagementServices{});
}

VD_RENDERABLE("PORTFOLIO_frmTransactionInfo-notes")
{
    sceneMarket();
    auto* sheet = PORTFOLIO_frmTransactionInfo::INVOKE_TransactionDetails(2, 1, ManagementServices{});
    // Calls the click handler directly to turn the sheet from details to notes, so it relies on
    // the sheet opening on the details.
    sheet->lblToggleView_Click();
    return sheet;
}

VD_RENDERABLE("PORTFOLIO_frmModifyHoldings")
{
    sceneMarket();
    auto* dialog = PORTFOLIO_frmModifyHoldings::Invoke(ManagementServices{});
    dialog->currentEntries().setSelectedRow(1);
    return dialog;
}

VD_RENDERABLE("PORTFOLIO_frmModifyHoldingsInput")
{
    sceneMarket();
    // The input dialog receives this one by reference and is shown after the scene has returned,
    // so a plain local would already be gone.
    static PORTFOLIO_frmModifyHoldings holdings{ManagementServices{}};
    // Quantity and price repeat the BHP holding by hand and have to follow any change made to it
    // in sceneMarket.
    return PORTFOLIO_frmModifyHoldingsInput::Invoke(holdings, QStringLiteral("BHP"), 1000, 12.845,
                                                    QStringLiteral("2"), ManagementServices{});
}

VD_RENDERABLE("PORTFOLIO_frmManagePortfolios")
{
    sceneMarket();
    auto* dialog = new PORTFOLIO_frmManagePortfolios(ManagementServices{});
    // The dialog is constructed directly here, so the scene lists the portfolios itself, and does
    // so before it selects a row.
    dialog->List_Portfolios();
    dialog->portfolioList().setSelectedRow(1);
    return dialog;
}

VD_RENDERABLE("PORTFOLIO_frmAddPortfolio")
{
    sceneMarket();
    // Static for the same reason as the holdings dialog above: the returned dialog is opened with
    // a reference to it.
    static PORTFOLIO_frmManagePortfolios manager{ManagementServices{}};
    auto* dialog = PORTFOLIO_frmAddPortfolio::open(manager, ManagementServices{});
    dialog->findChild<QLineEdit*>(QStringLiteral("txtPortfolioName"))->setText(QStringLiteral("Retirement"));
    dialog->findChild<QLineEdit*>(QStringLiteral("txtInitialCashBalance"))->setText(QStringLiteral("25,000.00"));
    dialog->findChild<QLineEdit*>(QStringLiteral("txtNotes"))->setText(QStringLiteral("Salary sacrifice"));
    // The date is held in a label, so the pinned day is written as finished text in day, month,
    // year order.
    dialog->findChild<QLabel*>(QStringLiteral("lblDate"))->setText(QStringLiteral("14/6/04"));
    return dialog;
}

VD_RENDERABLE("PORTFOLIO_frmPortfolioDetails-details")
{
    sceneMarket();
    // Only the first argument separates this scene from the next: 0 gives the details and -1 the
    // notes.
    return PORTFOLIO_frmPortfolioDetails::Invoke(0, ManagementServices{});
}

VD_RENDERABLE("PORTFOLIO_frmPortfolioDetails-notes")
{
    sceneMarket();
    return PORTFOLIO_frmPortfolioDetails::Invoke(-1, ManagementServices{});
}
