// The designs a user saves under a name and opens again: a chart set loaded
// into a fresh charting window and drawn with the program's own chart items
// (over a price file of made-up prices for "ZZZ"), and the market's filter
// sets listed and each loaded into the filter list.
#include "tests/fuzz/exercise_saved_sets.h"

#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/scratch_market.h"
#include "tests/tools/synthetic_prices.h"

#include "platform/ui/form_instances.h"
#include "vd/chart_items/chart_items_context.h"
#include "vd/chart_items/modIndicators.h"
#include "vd/charting_window/VIEW_frmCharting.h"
#include "vd/charting/charting_context.h"
#include "vd/charting_window/chart_sets.h"
#include "vd/core/clock.h"
#include "vd/core/core_context.h"
#include "vd/core/modSettings.h"
#include "vd/core/window_hooks.h"
#include "vd/indicators/indicator_classes.h"
#include "vd/market_data/modStockData.h"
#include "vd/market_watch/filter_sets.h"
#include "vd/market_watch/market_watch_context.h"
#include "vd/market_watch/modMarketWatch.h"
#include "vd/oscillators/oscillator_classes.h"

namespace vd_fuzz {

namespace {

const QDate kToday{2010, 6, 30};
constexpr int kChartingPeriod = 120;

// Prices for "ZZZ" up to today, so that the items a set names for it draw.
void writeScratchPrices()
{
    vd::PriceHistory history;
    for (const vd_tools::PriceBar& bar : vd_tools::syntheticPrices(kChartingPeriod + 40, kToday, 20.0, 7)) {
        vd::PriceRecord record;
        record.Date = vd::toOleDate(bar.date);
        record.Symbol.assign(QStringLiteral("ZZZ"));
        record.Open = static_cast<float>(bar.open);
        record.High = static_cast<float>(bar.high);
        record.Low = static_cast<float>(bar.low);
        record.Close = static_cast<float>(bar.close);
        record.Volume = static_cast<std::int32_t>(bar.volume);
        history.append(record);
    }
    vd::modStockData::writePriceHistory(QStringLiteral("ZZZ"), history);
}

// A charting window made afresh, with every chart item class registered as
// at start-up, so no input sees what an earlier one drew.
void prepareChartWindow()
{
    platform::ui::resetFormInstances();
    vd::charting().reset();
    vd::chartItems().reset();
    vd::modSettings::resetRecord();
    vd::pinClock(vd::toOleDate(kToday));
    auto& settings = vd::modSettings::record();
    settings.UserSettings.Charting.DefaultChartingPeriod = kChartingPeriod;
    settings.UserSettings.Charting.ZOOM_ViewExpand = settings.UserSettings.Charting.ZOOM_ViewContract =
        settings.UserSettings.Charting.ZOOM_ViewScroll = 5;
    vd::indicator_classes::registerIndicatorClasses(vd::chartItems().Factories);
    vd::oscillator_classes::registerOscillatorClasses(vd::chartItems().Factories);
    vd::modIndicators::INDICATORS_Startup();
    // The window's quick-reference page is not opened: no web engine.
    vd::windowHooks().loadedChartSurface = []() -> vd::ChartSurface& { return vd::VIEW_frmCharting::loaded(); };
    vd::windowHooks().showQuickReference = [](const QString&) {};
    vd::modIndicators::INDICATOR_Setup();
}

} // namespace

// The set is opened by the name it is listed under; the file is only read.
void exerciseChartSet(QByteArrayView input, const QString& scratch)
{
    prepareScratchMarket(scratch);
    writeScratchPrices();
    prepareChartWindow();
    const QString path = vd::core().ChartSetPath + QStringLiteral("Damaged.vdc");
    writeInput(path, input);
    readWithoutEnding([] {
        QString name = QStringLiteral("Damaged");
        vd::modCharting::cChart_LoadFile(name);
    });
    VD_FUZZ_CHECK(contentsOf(path) == input.toByteArray());
}

// The names listed as the filter designer lists them, the records read as
// the name box reads them, and every set loaded; the file is only read, or
// set aside whole when it holds more sets than can be counted.
void exerciseFilterSet(QByteArrayView input, const QString& scratch)
{
    prepareScratchMarket(scratch);
    vd::marketWatch().reset();
    const QString path = vd::modMarketWatch::filterSetFilePath();
    writeInput(path, input);
    readWithoutEnding([] {
        using namespace vd::modMarketWatch;
        const QStringList names = filterSetNames();
        std::vector<vd::FilterSetRecord> sets;
        const std::int16_t count = FILTERSET_Read(sets);
        VD_FUZZ_CHECK(count == names.size());
        for (const QString& name : names) {
            FILTERSET_Load(name);
            VD_FUZZ_CHECK(vd::marketWatch().filterList.size() <= vd::kMaxFilterConditions + 1);
            VD_FUZZ_CHECK(filterRowTexts().size() + 1 == static_cast<qsizetype>(vd::marketWatch().filterList.size()));
        }
    });
    // A file of more sets than can be counted is set aside whole: handled too.
    VD_FUZZ_CHECK(keptWhole(path, input));
}

} // namespace vd_fuzz
