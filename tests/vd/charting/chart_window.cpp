/*
 * Builds and dismantles the environment that chart tests share, and offers short ways to reach and
 * feed the charting window. Setup clears the global contexts, pins clock and locale, points the
 * data paths into the temporary installation, and only then registers items and starts the
 * indicators. Tests next write price files and pending design rows, and the drawing code picks
 * both up when a chart update runs. Because the contexts are global, teardown clears them again so
 * that nothing passes to the next test.
 */
#include "tests/vd/charting/chart_window.h"

#include "platform/chart/chart_control.h"
#include "platform/grid/grid.h"
#include "platform/ui/clickable_label.h"
#include "platform/ui/form_instances.h"
#include "tests/support/chart_test_items.h"
#include "vd/chart_items/chart_items_context.h"
#include "vd/chart_items/modIndicators.h"
#include "vd/charting/VIEW_frmCharting.h"
#include "vd/charting/chart_item_text.h"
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
#include <QFile>

#include <stdexcept>

namespace {
// Throwing leaves the failing call at once, so the code after a fatal report does not run; the
// message reads "module.procedure: description" and the number is dropped.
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

void ChartWindow::SetUp()
{
    TempInstallation::SetUp();
    // Clearing has to come before the assignments below, which write into the same contexts and
    // settings record.
    resetAll();
    vd::setFatalReporter(&throwingReporter);
    vd::pinClock(vd::toOleDate(kToday));
    vd::RegionalSettings::pin(QLocale(QStringLiteral("en_AU")));
    vd::core().PriceDataPath = path("Data/Price Data/ASX/");
    QDir().mkpath(vd::core().PriceDataPath);
    auto& settings = vd::modSettings::record().UserSettings.Charting;
    settings.DefaultChartingPeriod = kPeriod;
    vd::modSettings::record().Charting.DefaultLayout = 2;
    vd::core().HelpPath = path("Data/Help/");
    vd::core().ChartSetPath = path("Data/Chart Sets/ASX/");
    settings.ZOOM_ViewExpand = settings.ZOOM_ViewContract = settings.ZOOM_ViewScroll = 5;
    // The chart items draw on the window; the quick-reference pages it asks
    // for are recorded, not opened.
    vd::windowHooks().loadedChartSurface = []() -> vd::ChartSurface& { return vd::VIEW_frmCharting::loaded(); };
    // The hook keeps a pointer to this fixture, so it must not be called once the test object is
    // gone.
    vd::windowHooks().showQuickReference = [this](const QString& page) { quickReferencePages.append(page); };
    chart_test_items::registerTestItems(vd::chartItems().Factories);
    addItems(vd::chartItems().Factories);
    vd::modIndicators::INDICATORS_Startup();
    vd::modIndicators::INDICATOR_Setup();
    // The oscillator view at a size of its own: 600 x 400 pixels.
    window().picOscView().resize(600, 400);
    // The strips match the geometry code's 240 x 1470 twips at 15 twips a pixel: 16 x 98.
    window().picCControlLeft(4).resize(16, 98);
    window().picCControlRight(4).resize(16, 98);
}

// State is cleared while the throwing reporter and the pins still hold; the base class goes last,
// mirroring setup.
void ChartWindow::TearDown()
{
    resetAll();
    vd::RegionalSettings::unpin();
    vd::unpinClock();
    vd::setFatalReporter(nullptr);
    TempInstallation::TearDown();
}

vd::VIEW_frmCharting& ChartWindow::window() const { return vd::VIEW_frmCharting::loaded(); }
platform::chart::ChartModel& ChartWindow::chart(int pane) const { return window().C(pane).model(); }
platform::chart::ChartModel& ChartWindow::oscillator(int pane) const { return window().cOsc(pane).model(); }
platform::grid::Grid& ChartWindow::designList(int pane) const { return window().D(pane); }

QString ChartWindow::addRow(int pane, const QString& symbol, const QString& shortName, const QString& options,
                            std::int32_t colour) const
{
    platform::grid::Grid& list = designList(pane);
    const QString text = vd::makeChartItemText(symbol, shortName, options);
    // Rows count from 1, so an empty list gets row 1 and later calls append.
    const int row = list.Rows() + 1;
    list.setCellText(row, vd::design_columns::kMain, text);
    list.setCellItemData(row, vd::design_columns::kColour, colour);
    return text;
}

// Unlike addRow, this writes to a fixed row, so a second call for the same pane replaces the text.
QString ChartWindow::addSlot(int pane, const QString& symbol, const QString& shortName, const QString& options) const
{
    const QString text = vd::makeChartItemText(symbol, shortName, options);
    window().OscBtmDgn().setCellText(pane + 1, vd::design_columns::kMain, text);
    return text;
}

std::vector<QStringList> ChartWindow::rows(const platform::grid::Grid& list) const
{
    std::vector<QStringList> result;
    for (int row = 1; row <= list.Rows(); ++row)
        result.push_back({list.CellText(row, 1), list.CellText(row, 2)});
    return result;
}

void ChartWindow::writePrices(const QString& symbol, int count, int gapEvery) const
{
    chart_test_items::writePriceFile(symbol, count, kToday, gapEvery);
}

// Records lie back to back with no header, record k starting at k times the record length. An
// empty vector gives an empty file.
void ChartWindow::writeRecords(const QString& symbol, const std::vector<vd::PriceRecord>& records) const
{
    QByteArray bytes(qsizetype(records.size()) * vd::kPriceRecordLength, '\0');
    for (std::size_t k = 0; k < records.size(); ++k)
        vd::encodePriceRecord(records[k], bytes.data() + k * vd::kPriceRecordLength);
    writeFile("Data/Price Data/ASX/_" + symbol + ".vdd", bytes);
}

// Walks one calendar day at a time and counts only Monday to Friday, so the result is a weekday.
// From Wednesday 30 June, 3 gives Friday 25 June, -3 gives Monday 5 July, and 0 gives today.
QDate ChartWindow::weekdaysBeforeToday(int weekdays)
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
