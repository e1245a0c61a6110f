// Pictures of the transaction dialogs over a small portfolio ("Growth",
// $10,000, holding shares, an option, an index option and an instalment
// warrant), each opened as its caller opens it and typed half way.
#include "tests/tools/render_registry.h"

#include "tests/support/builders/builders.h"

#include "vd/core/clock.h"
#include "vd/core/core_context.h"
#include "vd/core/modSettings.h"
#include "vd/core/regional_settings.h"
#include "vd/market_data/modStockData.h"
#include "vd/portfolio/portfolio_context.h"
#include "vd/portfolio_dialogs/PORTFOLIO_frmAddIssue.h"
#include "vd/portfolio_dialogs/PORTFOLIO_frmAddRemoveCash.h"
#include "vd/portfolio_dialogs/PORTFOLIO_frmBuy.h"
#include "vd/portfolio_dialogs/PORTFOLIO_frmCashDividend.h"
#include "vd/portfolio_dialogs/PORTFOLIO_frmExercise.h"
#include "vd/portfolio_dialogs/PORTFOLIO_frmInstalment.h"
#include "vd/portfolio_dialogs/PORTFOLIO_frmInstalmentFinal.h"
#include "vd/portfolio_dialogs/PORTFOLIO_frmReinvestDividend.h"
#include "vd/portfolio_dialogs/PORTFOLIO_frmSell.h"
#include "vd/portfolio_dialogs/PORTFOLIO_frmTransferCash.h"
#include "vd/portfolio_dialogs/PORTFOLIO_frmUpdateBalance.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>

using namespace vd;

namespace {

// Registers scenes that each build one transaction dialog and return it to be drawn. Each scene
// calls sceneMarket first; the first call pins the locale and clock, writes symbol and price files
// to a scratch folder and fills the shared portfolio list, and later calls change nothing. The
// dialog is then opened with the callbacks from sceneServices, and fill puts text into its fields
// by object name where a half-typed state is wanted. The market is global to the process, so a
// changed price, quantity or symbol there can alter several pictures at once.
const QDate kToday(2004, 6, 14);

// The two type codes tell the instruments apart: 0 and 0 for the share, 1 and 0 for the equity
// option, 1 and 1 for the index option, 2 and 2 for the instalment warrant. Terms such as the
// exercise price are left to the caller.
CompanyInfoRecord named(const char* symbol, const char* name, std::int16_t primary, std::int16_t secondary)
{
    CompanyInfoRecord info = builders::info(QString::fromLatin1(symbol), primary, secondary);
    info.Name.assign(QString::fromLatin1(name));
    return info;
}

// The scene market, made once: information and prices of four symbols and
// two portfolios, the first on display.
void sceneMarket()
{
    // Static, so the folder outlives every dialog that may read from it and is removed at normal
    // process exit. It stands before the initialiser below because that uses its path.
    static const QTemporaryDir folder;
    // The initialiser of a local static runs once per process, so repeated scenes do not add the
    // portfolios again.
    static const bool made = [] {
        // Under this locale the typed "11/06/2004" is 11 June, not 6 November.
        RegionalSettings::pin(QLocale(QLocale::English, QLocale::Australia));
        // The whole part of the value is the day and the fraction the time, so 38152.5 is noon on
        // 14 June 2004.
        pinClock(toOleDate(kToday) + 0.5);
        auto& fees = modSettings::record().Portfolio;
        fees.DefaultBkrFeeDollar = 32.95;
        fees.DefaultBkrFeePercent = 0.11;
        fees.DefaultFeeIsDollar = true;
        // The closing slash matters, because file names are appended to the path directly, as with
        // "_BHP.vdd" below.
        core().PriceDataPath = folder.path() + QStringLiteral("/Prices/");
        core().InfoPath = folder.path() + QStringLiteral("/Info/");
        QDir().mkpath(core().PriceDataPath);
        QDir().mkpath(core().InfoPath);
        modStockData::Write_Info(QStringLiteral("BHP"), named("BHP", "BHP Billiton Limited", 0, 0));
        CompanyInfoRecord option = named("BHPKZ", "BHP June 2004 call", 1, 0);
        option.ExercisePrice = 12.5f;
        option.ContractSize = 1000;
        option.Underlying.assign(QStringLiteral("BHP"));
        // The key is the trimmed symbol, so padding in the record's field cannot get into it.
        modStockData::Write_Info(option.Symbol.trimmed(), option);
        CompanyInfoRecord index = named("XJOKE", "SPI 200 June 2004 call", 1, 1);
        index.ExercisePrice = 3500;
        index.IndexMultiplier = 10;
        // Neither information nor prices are written for XJO, which is why the cash-settled
        // exercise scene types its own price.
        index.Underlying.assign(QStringLiteral("XJO"));
        modStockData::Write_Info(index.Symbol.trimmed(), index);
        CompanyInfoRecord instalment = named("BHPIWA", "BHP instalment warrant", 2, 2);
        instalment.ExercisePrice = 6.25f;
        instalment.ConversionRatio = 1;
        instalment.Underlying.assign(QStringLiteral("BHP"));
        modStockData::Write_Info(instalment.Symbol.trimmed(), instalment);
        // BHP alone gets a price file, with one bar on Friday 11 June, the last weekday before the
        // pinned Monday. The scenes that type a date use that same day.
        builders::writePriceFile(core().PriceDataPath + "_BHP.vdd",
                                 {builders::priceBar(QStringLiteral("BHP"), QDate(2004, 6, 11), 13.42f)});
        PortfolioEntry growth = builders::portfolio(QStringLiteral("Growth"), 10000);
        for (const char* symbol : {"BHP", "BHPIWA", "BHPKZ", "XJOKE"})
            growth.Holdings.push_back(builders::holding(QString::fromLatin1(symbol), 1000, 1.0));
        // The number has to be set before push_back, which stores a copy; later changes to the
        // local entry would not reach the list.
        growth.Number = 1;
        portfolios().PortfolioList.push_back(growth);
        PortfolioEntry income = builders::portfolio(QStringLiteral("Income"), 2500);
        income.Number = 2;
        portfolios().PortfolioList.push_back(income);
        // Matches the Number given to Growth above.
        portfolios().CurrentPortfolio = 1;
        return true;
    }();
    (void)made;
}

// Answers any question about the selected quantity with the text "1,000", whichever holding is
// meant. That agrees with the 1000 units each holding gets in sceneMarket, so the two must change
// together.
TransactionServices sceneServices()
{
    TransactionServices services;
    services.selectedHoldingQuantity = [] { return QStringLiteral("1,000"); };
    return services;
}

// Looks for a line edit of the given name first and a label second, since dates such as lblDate
// may be shown in a label. A name that matches neither is passed over silently, so a renamed field
// shows up only as a missing text in the picture.
void fill(QWidget& dialog, const std::vector<std::pair<const char*, const char*>>& texts)
{
    for (const auto& [name, text] : texts) {
        // setText emits textChanged but not textEdited, so only handlers tied to the former react
        // as they would to typing.
        if (auto* box = dialog.findChild<QLineEdit*>(QString::fromLatin1(name)))
            box->setText(QString::fromLatin1(text));
        else if (auto* label = dialog.findChild<QLabel*>(QString::fromLatin1(name)))
            label->setText(QString::fromLatin1(text));
    }
}

} // namespace

VD_RENDERABLE("PORTFOLIO_frmBuy")
{
    sceneMarket();
    auto* dialog = PORTFOLIO_frmBuy::Invoke(1, QStringLiteral("BHP"), sceneServices());
    // 500 shares at the 13.42 close come to $6,710, within the $10,000 cash, and the stop loss
    // lies below that close.
    fill(*dialog, {{"lblDate", "11/06/2004"}, {"txtQuantity", "500"}, {"txtStopLoss", "12.00"}});
    return dialog;
}

VD_RENDERABLE("PORTFOLIO_frmSell")
{
    sceneMarket();
    auto* dialog = PORTFOLIO_frmSell::Invoke(QStringLiteral("BHP"), sceneServices());
    fill(*dialog, {{"lblDate", "11/06/2004"}, {"txtCertificateNumber", "X0001"}});
    return dialog;
}

VD_RENDERABLE("PORTFOLIO_frmAddRemoveCash-add")
{
    sceneMarket();
    auto* dialog = new PORTFOLIO_frmAddRemoveCash(sceneServices());
    // The argument picks the form of the dialog: 2 here to add cash, 3 in the next scene to remove
    // it. It runs before fill, so nothing it writes can replace the typed texts.
    dialog->prepare(2);
    fill(*dialog, {{"txtInput", "2,500.00"}, {"lblDate", "11/06/2004"}, {"txtNotes", "salary"}});
    return dialog;
}

VD_RENDERABLE("PORTFOLIO_frmAddRemoveCash-remove")
{
    sceneMarket();
    auto* dialog = new PORTFOLIO_frmAddRemoveCash(sceneServices());
    dialog->prepare(3);
    fill(*dialog, {{"txtInput", "400.00"}});
    return dialog;
}

VD_RENDERABLE("PORTFOLIO_frmExercise-equity")
{
    sceneMarket();
    auto* dialog = PORTFOLIO_frmExercise::Invoke(QStringLiteral("BHPKZ"), sceneServices());
    fill(*dialog, {{"lblDate", "11/06/2004"}});
    return dialog;
}

VD_RENDERABLE("PORTFOLIO_frmExercise-cash-settled")
{
    sceneMarket();
    auto* dialog = PORTFOLIO_frmExercise::Invoke(QStringLiteral("XJOKE"), sceneServices());
    // The typed level is 112.5 points above the exercise price of 3500.
    fill(*dialog, {{"lblDate", "11/06/2004"}, {"txtPrice", "3,612.5"}});
    return dialog;
}

VD_RENDERABLE("PORTFOLIO_frmCashDividend")
{
    sceneMarket();
    auto* dialog = PORTFOLIO_frmCashDividend::Invoke(QStringLiteral("BHP"), sceneServices());
    // Over the 1000 shares held, 260.00 is 26 cents a share.
    fill(*dialog, {{"lblDate", "11/06/2004"}, {"txtAmount", "260.00"}});
    return dialog;
}

VD_RENDERABLE("PORTFOLIO_frmReinvestDividend")
{
    sceneMarket();
    auto* dialog = PORTFOLIO_frmReinvestDividend::Invoke(QStringLiteral("BHP"), sceneServices());
    // 19 shares at 13.10 cost 248.90, the most whole shares that the 260.00 of the cash dividend
    // scene would buy; 20 would cost 262.00.
    fill(*dialog, {{"lblDate", "11/06/2004"}, {"txtPrice", "13.10"}, {"txtQuantity", "19"}});
    return dialog;
}

VD_RENDERABLE("PORTFOLIO_frmAddIssue")
{
    sceneMarket();
    auto* dialog = PORTFOLIO_frmAddIssue::Invoke(sceneServices());
    // The symbol goes in as lower case, so any capitals in the picture are the dialog's own work.
    fill(*dialog, {{"txtSymbol", "bhp"}, {"txtQuantity", "100"}});
    return dialog;
}

VD_RENDERABLE("PORTFOLIO_frmInstalment-instalment")
{
    sceneMarket();
    // The flag chooses between the two forms, false for an instalment and true for a contribution;
    // the final-payment dialog below takes it the same way.
    auto* dialog = PORTFOLIO_frmInstalment::Invoke(QStringLiteral("BHPIWA"), false, sceneServices());
    fill(*dialog, {{"txtInstalment", "0.25"}});
    return dialog;
}

VD_RENDERABLE("PORTFOLIO_frmInstalment-contribution")
{
    sceneMarket();
    return PORTFOLIO_frmInstalment::Invoke(QStringLiteral("BHPIWA"), true, sceneServices());
}

VD_RENDERABLE("PORTFOLIO_frmInstalmentFinal-instalment")
{
    sceneMarket();
    auto* dialog = PORTFOLIO_frmInstalmentFinal::Invoke(QStringLiteral("BHPIWA"), false, sceneServices());
    fill(*dialog, {{"lblDate", "11/06/2004"}});
    return dialog;
}

VD_RENDERABLE("PORTFOLIO_frmInstalmentFinal-contribution")
{
    sceneMarket();
    return PORTFOLIO_frmInstalmentFinal::Invoke(QStringLiteral("BHPIWA"), true, sceneServices());
}

VD_RENDERABLE("PORTFOLIO_frmUpdateBalance")
{
    sceneMarket();
    auto* dialog = PORTFOLIO_frmUpdateBalance::Invoke(QStringLiteral("BHPIWA"), sceneServices());
    // 6.00 is the warrant's exercise price of 6.25 less the 0.25 typed in the instalment scene.
    fill(*dialog, {{"txtNewBalance", "6.00"}});
    return dialog;
}

VD_RENDERABLE("PORTFOLIO_frmTransferCash")
{
    sceneMarket();
    auto* dialog = PORTFOLIO_frmTransferCash::Invoke(sceneServices());
    // Index 1 is the second entry, as combo boxes count from 0. The choice is made before the
    // texts go in, so a reaction to it cannot overwrite them.
    dialog->findChild<QComboBox*>(QStringLiteral("cmb2"))->setCurrentIndex(1);
    fill(*dialog, {{"txtAmount", "1,000.00"}, {"lblDate", "11/06/2004"}});
    return dialog;
}
