/*
 * Gives each chart test a temporary installation, a pinned date and locale, and a fake chart
 * window behind the hook through which the charting code finds its window. The charting state
 * lives in process-wide contexts, so it is reset both before and after a test. The helpers then
 * fill design lists and price files, and reach charts and grids through the same hook as the code
 * under test.
 */
#include "tests/vd/chart_items/chart_panes.h"

#include "platform/chart/chart_control.h"
#include "platform/grid/grid.h"
#include "platform/ui/clickable_label.h"
#include "platform/ui/form_instances.h"
#include "tests/support/chart_items/chart_test_items.h"
#include "tests/vd/chart_items/fake_chart_surface.h"
#include "vd/chart_items/chart_items_context.h"
#include "vd/chart_items/modIndicators.h"
#include "vd/charting/chart_item_text.h"
#include "vd/charting/chart_surface.h"
#include "vd/charting/charting_context.h"
#include "vd/core/clock.h"
#include "vd/core/core_context.h"
#include "vd/core/fatal_error.h"
#include "vd/core/modSettings.h"
#include "vd/core/regional_settings.h"
#include "vd/core/window_hooks.h"
#include "vd/market_data/PriceRecord.h"
#include "vd/market_data/market_data_context.h"

#include <QDir>

#include <cstdlib>
#include <stdexcept>

namespace {
// Turns a fatal report into an exception, so it fails the test or can be expected by it. The text
// reads "module.procedure: description"; the line number is left out.
void throwingReporter(const QString& module, const QString& procedure, int, const QString& description)
{
    throw std::runtime_error((module + "." + procedure + ": " + description).toStdString());
}

void resetAll()
{
    platform::ui::resetFormInstances();
    vd::charting().reset();
    vd::chartItems().reset();
    vd::marketData().reset();
    vd::core().reset();
    vd::modSettings::resetRecord();
}
} // namespace

ChartPanes::ChartPanes() = default;
// Defined here, where FakeChartSurface is a complete type, as destroying m_fake requires.
ChartPanes::~ChartPanes() = default;

void ChartPanes::SetUp()
{
    TempInstallation::SetUp();
    resetAll();
    vd::setFatalReporter(&throwingReporter);
    vd::pinClock(vd::toOleDate(kToday));
    vd::RegionalSettings::pin(QLocale(QStringLiteral("en_AU")));
    // writeRecords spells out this same folder, so the two must change together.
    vd::core().PriceDataPath = path("Data/Price Data/ASX/");
    QDir().mkpath(vd::core().PriceDataPath);
    auto& settings = vd::modSettings::record().UserSettings.Charting;
    settings.DefaultChartingPeriod = kPeriod;
    vd::core().HelpPath = path("Data/Help/");
    vd::core().ChartSetPath = path("Data/Chart Sets/ASX/");
    settings.ZOOM_ViewExpand = settings.ZOOM_ViewContract = settings.ZOOM_ViewScroll = 5;
    installSurface();
    chart_test_items::registerTestItems(vd::chartItems().Factories);
    // Further factories have to be in place before INDICATORS_Startup, or the registry is set up
    // without them.
    addItems(vd::chartItems().Factories);
    vd::modIndicators::INDICATORS_Startup();
    vd::modIndicators::INDICATOR_Setup();
    // The oscillator view at a size of its own: 600 x 400 pixels.
    window().picOscView().resize(600, 400);
    window().picCControlLeft(4).resize(16, 98);
    window().picCControlRight(4).resize(16, 98);
}

void ChartPanes::installSurface()
{
    // Loading the window fixes the point count at the charting period; the fake stands in for that too.
    m_fake = std::make_unique<FakeChartSurface>();
    vd::charting().ChartPointCount = kPeriod;
    // The hook looks m_fake up at each call, so it must be cleared before the fake is destroyed.
    vd::windowHooks().loadedChartSurface = [this]() -> vd::ChartSurface& { return *m_fake; };
}

// Undoes SetUp with the contexts first, while the window hook still has a fake to return; the hook
// goes next, then the fake. The temporary folder goes last.
void ChartPanes::TearDown()
{
    resetAll();
    vd::windowHooks() = {};
    m_fake.reset();
    vd::RegionalSettings::unpin();
    vd::unpinClock();
    vd::setFatalReporter(nullptr);
    TempInstallation::TearDown();
}

vd::ChartSurface& ChartPanes::window() const { return vd::loadedChartSurface(); }
platform::chart::ChartModel& ChartPanes::chart(int pane) const { return window().C(pane).model(); }
platform::chart::ChartModel& ChartPanes::oscillator(int pane) const { return window().cOsc(pane).model(); }
platform::grid::Grid& ChartPanes::designList(int pane) const { return window().D(pane); }

QString ChartPanes::addRow(int pane, const QString& symbol, const QString& shortName, const QString& options,
                           std::int32_t colour) const
{
    platform::grid::Grid& list = designList(pane);
    const QString text = vd::makeChartItemText(symbol, shortName, options);
    // Rows count from one, so with two rows present the item goes into row 3.
    const int row = list.Rows() + 1;
    list.setCellText(row, vd::design_columns::kMain, text);
    list.setCellItemData(row, vd::design_columns::kColour, colour);
    return text;
}

QString ChartPanes::addSlot(int pane, const QString& symbol, const QString& shortName, const QString& options) const
{
    const QString text = vd::makeChartItemText(symbol, shortName, options);
    // Unlike addRow this writes to a fixed row: pane 0 is row 1, and a second call for the same
    // pane replaces the text.
    window().OscBtmDgn().setCellText(pane + 1, vd::design_columns::kMain, text);
    return text;
}

std::vector<QStringList> ChartPanes::rows(const platform::grid::Grid& list) const
{
    std::vector<QStringList> result;
    for (int row = 1; row <= list.Rows(); ++row)
        result.push_back({list.CellText(row, 1), list.CellText(row, 2)});
    return result;
}

void ChartPanes::writePrices(const QString& symbol, int count, int gapEvery) const
{
    chart_test_items::writePriceFile(symbol, count, kToday, gapEvery);
}

void ChartPanes::writeRecords(const QString& symbol, const std::vector<vd::PriceRecord>& records) const
{
    // Records lie back to back at a fixed length, record k starting at k * kPriceRecordLength;
    // bytes the encoder leaves alone stay zero.
    QByteArray bytes(qsizetype(records.size()) * vd::kPriceRecordLength, '\0');
    for (std::size_t k = 0; k < records.size(); ++k)
        vd::encodePriceRecord(records[k], bytes.data() + k * vd::kPriceRecordLength);
    writeFile("Data/Price Data/ASX/_" + symbol + ".vdd", bytes);
}

// A negative count goes forward in time, and zero returns kToday itself. Weekend days are stepped
// over without being counted: one weekday before a Monday is the Friday, three calendar days back.
QDate ChartPanes::weekdaysBeforeToday(int weekdays)
{
    QDate day = kToday;
    const int step = weekdays >= 0 ? -1 : 1;
    for (int left = std::abs(weekdays); left > 0;) {
        day = day.addDays(step);
        if (day.dayOfWeek() <= 5)
            --left;
    }
    return day;
}
