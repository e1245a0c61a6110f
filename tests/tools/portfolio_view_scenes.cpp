// Pictures of the portfolio window from a generated market: the whole window
// in the layouts 8, 0 and 6 with current and prior holdings, cash
// transactions and a holding that has no price file (the "Missing Data: "
// header); the history pane by date, by symbol and by type; and the window's
// chart modules on their own: the performance chart with a hover read-out,
// and the composition pie with small slices gathered into "Other".
#include "tests/tools/render_registry.h"

#include "platform/ui/twips.h"

#include "tests/support/builders/builders.h"

#include "platform/chart/chart_control.h"
#include "platform/grid/grid.h"
#include "vd/core/clock.h"
#include "vd/core/core_context.h"
#include "vd/core/modSettings.h"
#include "vd/core/regional_settings.h"
#include "vd/market_data/modStockData.h"
#include "vd/portfolio/portfolio_context.h"
#include "vd/portfolio_view/modPieChart.h"
#include "vd/portfolio_view/modPortfolioCharting.h"
#include "vd/portfolio_view/VIEW_frmPortfolio.h"
#include "vd/portfolio_view/performance_hover.h"
#include "vd/ui_common/CD_frmExceptionHandler.h"
#include "vd/ui_common/modFonts.h"
#include "vd/ui_common/modListView.h"

#include <QDir>
#include <QTemporaryDir>

#include <cmath>

using namespace vd;
using namespace platform::chart;

namespace {

const QDate kToday(2025, 6, 13);
const QDate kInception(2025, 2, 3);

// Weekday closes of a symbol from the inception to today, on a gentle wave.
void writeWave(const QString& symbol, double base, double swing)
{
    std::vector<PriceRecord> bars;
    int k = 0;
    for (QDate day = kInception.addDays(-10); day <= kToday; day = day.addDays(1), ++k)
        if (day.dayOfWeek() <= 5)
            bars.push_back(builders::priceBar(symbol, day, float(base + swing * std::sin(k / 9.0) + k * 0.004)));
    builders::writePriceFile(core().PriceDataPath + "_" + symbol + ".vdd", bars);
}

// The scene portfolio, current, with three drawn holdings and one without prices.
void sceneMarket()
{
    static const QTemporaryDir folder;
    static const bool made = [] {
        RegionalSettings::pin(QLocale(QLocale::English, QLocale::Australia));
        pinClock(toOleDate(kToday) + 0.5);
        core().PriceDataPath = folder.path() + QStringLiteral("/Prices/");
        core().InfoPath = folder.path() + QStringLiteral("/Info/");
        core().SettingsPath = folder.path() + QStringLiteral("/Settings/");
        for (const QString& path : {core().PriceDataPath, core().InfoPath, core().SettingsPath})
            QDir().mkpath(path);
        modListView::LISTVIEW_Startup();
        modFonts::Startup_fonts();
        writeWave("BHP", 42, 2.5);
        writeWave("CBA", 96, 4);
        writeWave("WES", 61, 3);
        writeWave("AMP", 5, 0.4);
        for (const char* symbol : {"BHP", "CBA", "WES", "AMP"})
            modStockData::Write_Info(symbol, builders::info(symbol, 0, 0));
        PortfolioEntry p = builders::portfolio("Retirement", 10000, kInception);
        const auto bought = [](const char* symbol, int quantity, double price, int day) {
            return builders::transaction(1, 1, symbol, quantity, price, kInception.addDays(day));
        };
        // AMP was bought and sold again: a prior holding.
        for (const auto& [symbol, quantity] : std::vector<std::pair<const char*, int>>{
                 {"AMP", 0}, {"BHP", 500}, {"CBA", 200}, {"NEWCO", 1000}, {"WES", 300}}) {
            HoldingEntry h = builders::holding(symbol, quantity, symbol[0] == 'N' ? 0.8 : 40.0);
            h.Transactions.push_back(bought(symbol, quantity == 0 ? 800 : quantity, 40.0, 1));
            if (quantity == 0)
                h.Transactions.push_back(builders::transaction(1, 2, symbol, 800, 5.2, kInception.addDays(60)));
            p.Holdings.push_back(h);
        }
        p.Holdings[3].Transactions.push_back(builders::transaction(1, 7, "CBA", 200, 1.1, kInception.addDays(45)));
        p.CashTransactions.push_back(builders::cashTransaction(1, 3, 2500, kInception.addDays(20)));
        p.CashTransactions.push_back(builders::cashTransaction(1, 4, 400, kInception.addDays(80)));
        portfolios().PortfolioList.push_back(p);
        portfolios().CurrentPortfolio = static_cast<std::int32_t>(portfolios().PortfolioList.size()) - 1;
        return true;
    }();
    (void)made;
}

// The whole window as the start-up loads it, in `style`, with the history
// in `historyView` order, the BHP row selected; with `hover`, the pointer
// rests over the performance chart.
QWidget* windowScene(std::int16_t style, int historyView, bool hover = false)
{
    sceneMarket();
    auto& saved = modSettings::record().Portfolio;
    saved.DefaultLayout = style;
    saved.DefaultPortfolio = QStringLiteral("Retirement");
    saved.DefaultTransactionView = static_cast<std::int16_t>(historyView);
    saved.DefaultTransactionMode = 1;
    saved.DefaultShowCashTransactions = 1;
    saved.DefaultPortfolioChartView = 1;
    saved.DefaultPortfolioChartMode = 0;
    saved.DefaultPieChartView = 0;
    return vd_tools::mainViewPicture([style, hover]() -> QWidget& {
        core().SplashDisplayed = true; // the data errors wait, as at start-up
        VIEW_frmPortfolio& view = VIEW_frmPortfolio::instance();
        core().SplashDisplayed = false;
        const QSize area = vd_tools::sceneViewArea();
        view.Move(0, 0, platform::ui::pixelsToTwips(area.width()), platform::ui::pixelsToTwips(area.height()));
        view.Layout(style, true);
        view.lstPV().setSelectedRow(1);
        if (hover)
            emit view.PP().mouseMove(0, 0, 300, 140);
        return view;
    });
}

VD_RENDERABLE("VIEW_frmPortfolio-layout8") { return windowScene(8, 1, true); }
VD_RENDERABLE("VIEW_frmPortfolio-layout0") { return windowScene(0, 1); }
VD_RENDERABLE("VIEW_frmPortfolio-layout6") { return windowScene(6, 0); }
VD_RENDERABLE("portfolio-history-by-date") { return windowScene(2, 0); }
VD_RENDERABLE("portfolio-history-by-symbol") { return windowScene(2, 1); }
VD_RENDERABLE("portfolio-history-by-type") { return windowScene(2, 2); }

VD_RENDERABLE("portfolio-performance-hover")
{
    sceneMarket();
    auto* control = new ChartControl;
    control->resize(488, 255);
    static modPortfolioCharting* performance = nullptr;
    delete performance;
    performance = new modPortfolioCharting(control->model());
    performance->pChart_Update(1, 0);
    if (CD_frmExceptionHandler::instance().isLoaded())
        CD_frmExceptionHandler::instance().Unload();
    showPerformanceReadout(control->model(), 300, 140, performance->pChartMissingList());
    return control;
}

VD_RENDERABLE("portfolio-pie-other")
{
    auto* control = new ChartControl;
    control->resize(488, 255);
    static modPieChart* pie = nullptr;
    delete pie;
    pie = new modPieChart(control->model());
    pie->SetUp_PieChart();
    pie->PieChart_Clear();
    const std::vector<std::pair<const char*, int>> slices = {
        {"BHP", 21000}, {"CBA", 48000}, {"WES", 30500}, {"CSL", 26000}, {"TLS", 1200}, {"QAN", 900}, {"XRO", 15000}};
    for (const auto& [symbol, value] : slices)
        pie->PieChart_AddEquity(symbol);
    pie->PieChart_Update();
    for (std::size_t k = 0; k < slices.size(); ++k)
        pie->setSliceValue(int(k) + 1, slices[k].second,
                           QStringLiteral("%1 - $%2").arg(QLatin1String(slices[k].first)).arg(slices[k].second));
    return control;
}

} // namespace
