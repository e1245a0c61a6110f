// Pictures of the portfolio window's charts, built by the window's own chart
// modules from a generated market: the performance chart with a holding
// that has no price file (the "Missing Data: " header) and a hover read-out,
// and the composition pie with small slices gathered into "Other".
#include "tests/tools/render_registry.h"

#include "tests/support/builders.h"

#include "platform/chart/chart_control.h"
#include "vd/core/clock.h"
#include "vd/core/core_context.h"
#include "vd/core/regional_settings.h"
#include "vd/portfolio/portfolio_context.h"
#include "vd/portfolio_view/modPieChart.h"
#include "vd/portfolio_view/modPortfolioCharting.h"
#include "vd/portfolio_view/performance_hover.h"
#include "vd/ui_common/CD_frmExceptionHandler.h"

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
        QDir().mkpath(core().PriceDataPath);
        writeWave("BHP", 42, 2.5);
        writeWave("CBA", 96, 4);
        writeWave("WES", 61, 3);
        PortfolioEntry p = builders::portfolio("Retirement", 10000, kInception);
        for (const char* symbol : {"BHP", "CBA", "NEWCO", "WES"})
            p.Holdings.push_back(builders::holding(symbol, 500, 1.0));
        portfolios().PortfolioList.push_back(p);
        portfolios().CurrentPortfolio = static_cast<std::int32_t>(portfolios().PortfolioList.size()) - 1;
        return true;
    }();
    (void)made;
}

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
