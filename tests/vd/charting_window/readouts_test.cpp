// The read-outs under the pointer: the single label nearest it, every
// item's value at its X point, and the oscillator view's markers and titles.
#include "vd/chart_items/modIndicators.h"
#include "vd/chart_items/modOscillators.h"

#include "platform/chart/chart_control.h"
#include "platform/chart/chart_layout.h"
#include "platform/grid/grid.h"
#include "tests/support/modal_script.h"
#include "tests/vd/charting_window/design_window.h"
#include "vd/chart_items/chart_items_context.h"
#include "vd/charting_window/VIEW_frmCharting.h"
#include "vd/charting/charting_context.h"
#include "vd/core/UTIL_modString.h"
#include "vd/core/regional_settings.h"

#include <gtest/gtest.h>

namespace readouts_test {
using namespace vd;
using platform::chart::ChartModel;

namespace {

// Pane 0 holds a price line, pane 1 a volume item, and pane 2 a price line with two bar items, so
// that a read-out there has to tell apart several items on one pane. The rows go in before
// ModeSwitch(true), and the tests then work on the drawn charts.
class Readouts : public DesignWindow {
protected:
    void SetUp() override
    {
        DesignWindow::SetUp();
        window().Layout(2);
        addRow(0, QStringLiteral("ABC"), QStringLiteral("Price"));
        addRow(1, QStringLiteral("XYZ"), QStringLiteral("Volume"));
        addRow(2, QStringLiteral("ABC"), QStringLiteral("Price"));
        addRow(2, QStringLiteral("ABC"), QStringLiteral("HiLoOpenClose"), QStringLiteral("Bar"));
        addRow(2, QStringLiteral("XYZ"), QStringLiteral("HiLoOpenClose"), QStringLiteral("Bar"));
        window().ModeSwitch(true);
        // Pixels are worked out from the size of the control, so it is fixed before a test asks
        // for one.
        for (int pane = 0; pane < 3; ++pane)
            chart(pane).setControlSize(QSize(600, 400));
    }
    // A box shown by mistake is a failure, not a wait.
    ModalScript script;

    // Pixel of a drawn point (for bar items: item `series`, at its high).
    QPoint pixelOf(int group, int series, int point, int pane = 0) const
    {
        // The layout is built anew on each call, so the pixel follows the axes and size the chart
        // has at that moment.
        const platform::chart::ChartLayout layout(chart(pane));
        const QPointF at = layout.attachmentPixel(chart(pane), group, series, point).value();
        return QPoint(qRound(at.x()), qRound(at.y()));
    }
    void move(int pane, QPoint pixel, int button = 0) const
    {
        // The handler takes fifteen units to the pixel: pixel 200 is passed as 3000.
        modIndicators::INDICATOR_MouseMove(static_cast<std::int16_t>(pane), static_cast<std::int16_t>(button), 0,
                                           pixel.x() * 15.0, pixel.y() * 15.0);
    }
    QStringList shownTexts(const ChartModel& chart) const
    {
        // Labels count from 1. A hidden one stays in the collection, so Count() alone would not
        // tell what the user sees.
        QStringList texts;
        for (int k = 1; k <= chart.labels().Count(); ++k)
            if (chart.labels().Item(k).IsShowing())
                texts.append(chart.labels().Item(k).Text());
        return texts;
    }
    // Expected prices go through the formatter itself, so these tests hold in whichever regional
    // settings they run.
    static QString f(double value) { return UTIL_modString::RETURN_3Decimal(value).Text; }
    QString dateOf(int point) const
    {
        return RegionalSettings::current().shortDate(dateFromOle(chartItems().ChartPointDates.at(point)));
    }
    // A pixel straight above `at` whose pick on group 1 lies `distance` pixels away.
    QPoint pixelAtDistance(QPoint at, int distance) const
    {
        // Climbs one pixel at a time. Group 2 must be more than 30 pixels off, beyond both
        // distances the tests ask for (25 and 26), so that the label can come from group 1 alone.
        for (int dy = 1; dy < 200; ++dy) {
            const QPoint candidate(at.x(), at.y() - dy);
            if (chart(0).pickNearestPoint(1, candidate.x(), candidate.y()).distance == distance &&
                chart(0).pickNearestPoint(2, candidate.x(), candidate.y()).distance > 30)
                return candidate;
        }
        // The failure is recorded and `at` is returned, so the test runs on but cannot pass.
        ADD_FAILURE() << "no pixel at distance " << distance;
        return at;
    }
};

} // namespace

// The limit is inclusive: at 25 pixels the label shows, at 26 it is hidden and the header is
// blanked with it.
TEST_F(Readouts, a_single_label_shows_within_25_pixels_and_hides_beyond)
{
    charting().ChartLabelMode = 1;
    const QPoint reach = pixelAtDistance(pixelOf(1, 1, 290), 25);
    // On a sloping line the point nearest to a pixel above point 290 may be a neighbour, so the
    // expected value is read at the point actually picked.
    const int point = chart(0).pickNearestPoint(1, reach.x(), reach.y()).point;
    move(0, reach);
    const QString text = QStringLiteral("ABC - Price()") + f(chart(0).group(1).y(1, point));
    EXPECT_EQ(shownTexts(chart(0)), QStringList{text});
    EXPECT_EQ(chart(0).headerText(), dateOf(point) + ": * " + text + " *");
    // The text is also kept per pane; a click that pins a label takes its text from here.
    EXPECT_EQ(chartItems().ChartReadoutText[0], text);
    move(0, pixelAtDistance(pixelOf(1, 1, 290), 26));
    EXPECT_TRUE(shownTexts(chart(0)).isEmpty());
    EXPECT_EQ(chart(0).headerText(), "");
    // With a button held nothing changes.
    move(0, reach, 1);
    // The label was hidden by the move before, and `reach` would bring it back with no button
    // down, so an empty list shows that the move was ignored.
    EXPECT_TRUE(shownTexts(chart(0)).isEmpty());
}

TEST_F(Readouts, the_texts_of_volume_and_bar_items)
{
    charting().ChartLabelMode = 1;
    // Volume bars: the value as a whole number.
    const int point = 280;
    move(1, pixelOf(1, 1, point, 1));
    const auto& volume = chart(1).group(1);
    ASSERT_EQ(volume.chartType(), 2);
    // The conversion to qint64 drops a fraction, and QString::number adds neither grouping nor a
    // currency sign, unlike the price texts.
    EXPECT_EQ(shownTexts(chart(1)),
              QStringList{QStringLiteral("XYZ - Volume()") + QString::number(qint64(volume.y(1, point)))});
    // Mode 2 shows every item; the second bar item takes series 5 to 8.
    charting().ChartLabelMode = 2;
    move(2, pixelOf(1, 1, point, 2));
    const ChartModel& c = chart(2);
    // Rounding to whole pixels can land the pointer one point off 280, so the expected values are
    // read where the marker stands, and the distance is checked separately below.
    const int at = static_cast<int>(c.xMarker().value());
    const int barGroup = 2;
    ASSERT_EQ(c.group(barGroup).chartType(), 7);
    QStringList values;
    // Bar items share one group with four series apiece, so item n starts at series 4 * (n - 1) +
    // 1: for n = 2 that is 5, and it ends at 8. The values are joined in series order.
    for (int s = 5; s <= 8; ++s)
        values.append(f(c.group(barGroup).y(s, at)));
    EXPECT_TRUE(shownTexts(c).contains(QStringLiteral("XYZ - HiLoOpnCls()") + values.join(" | "))) << shownTexts(c).join("\n").toStdString();
    // One label per item: the price line and the two bar items.
    EXPECT_EQ(shownTexts(c).size(), 3);
    EXPECT_TRUE(c.xMarker().isShowing());
    EXPECT_NEAR(at, point, 1);
    EXPECT_TRUE(c.headerText().startsWith(dateOf(at) + ": * "));
}

TEST_F(Readouts, a_hole_hides_its_label_and_mode_0_keeps_a_pending_zoom_marker)
{
    charting().ChartLabelMode = 2;
    // Point 100 lies before every item's first price: all are holes there.
    const platform::chart::ChartLayout layout(chart(0));
    // Moving Min to 90 brings the points without prices into view; one pixel inside the left edge
    // then reads as point 90.
    chart(0).xAxis().setMin(90);
    const QPoint left(qRound(layout.plotArea().left()) + 1, 100);
    move(0, left);
    EXPECT_TRUE(shownTexts(chart(0)).isEmpty());
    EXPECT_EQ(chart(0).headerText(), "");
    // The marker follows the pointer even where no item has a value to show.
    EXPECT_EQ(chart(0).xMarker().value(), 90);
    // Mode 0 with the zoom's first click pending: labels and marker stay, the header blanks.
    charting().ChartZoomMode = 1;
    charting().ChartLabelMode = 0;
    // The header is already blank from the move before, so it is filled first to make the blanking
    // visible.
    chart(0).setHeaderText(QStringLiteral("x"));
    move(0, left);
    EXPECT_TRUE(chart(0).xMarker().isShowing());
    EXPECT_EQ(chart(0).headerText(), "");
    // The same move again with nothing but the zoom mode changed: now the marker goes.
    charting().ChartZoomMode = 0;
    move(0, left);
    EXPECT_FALSE(chart(0).xMarker().isShowing());
}

TEST_F(Readouts, the_oscillator_view_carries_one_point_across_its_panes)
{
    window().Layout(4);
    addRow(4, QStringLiteral("ABC"), QStringLiteral("Price"));
    addSlot(0, QStringLiteral("ABC"), QStringLiteral("Momentum"));
    window().ModeSwitch(true);
    // Titles found by long or by short name, also for a symbol with a hyphen.
    auto& panes = chartItems().OscillatorPanes;
    // The slot added above fills oscillator 0. The other three are marked used by hand and given
    // the label their title is written to; slots count from 0, labels from 1.
    for (int k : {1, 2, 3}) {
        panes.Used[k] = true;
        oscillator(k).labels().Add();
    }
    panes.Title[1] = QStringLiteral("ABC - RSI (14)");
    panes.Title[2] = QStringLiteral("ABC - Relative Strength Index (14)");
    // Cutting this title at its first hyphen would give the symbol "AB" and lose the name, so the
    // separator has to be found as a whole.
    panes.Title[3] = QStringLiteral("AB-C - RSI (14)");
    charting().ChartLabelMode = 2;
    // Far to the right of the plot, so the point is held at the axis Max.
    const QPoint beyond(5000, 10);
    // The move arrives on oscillator 2, yet pane 4 and the four oscillators must end up on the
    // same point.
    window().cOsc_MouseMove(2, 0, 0, beyond.x() * 15.0, beyond.y() * 15.0);
    const double max = chart(4).xAxis().max();
    EXPECT_EQ(chart(4).xMarker().value(), max);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(oscillator(k).xMarker().value(), max) << k;
    // The number after the title is the same axis Max the markers hold; arg() prints it without
    // trailing zeros.
    EXPECT_EQ(oscillator(1).labels().Item(1).Text(), QStringLiteral("ABC - RSI (14) :  %1").arg(max));
    EXPECT_EQ(oscillator(2).labels().Item(1).Text(),
              QStringLiteral("ABC - Relative Strength Index (14) :  %1").arg(max));
    EXPECT_EQ(oscillator(3).labels().Item(1).Text(), QStringLiteral("AB-C - RSI (14) :  %1").arg(max));
    EXPECT_FALSE(chart(4).headerText().isEmpty());
    // A title naming no entry goes blank.
    panes.Title[3] = QStringLiteral("ABC - Nothing (14)");
    // The label still carries its text from the first move, so an empty text shows that it was
    // cleared and not just left alone.
    window().cOsc_MouseMove(2, 0, 0, beyond.x() * 15.0, beyond.y() * 15.0);
    EXPECT_EQ(oscillator(3).labels().Item(1).Text(), "");
    // Mode 0: plain titles, markers gone.
    charting().ChartLabelMode = 0;
    window().cOsc_MouseMove(2, 0, 0, 0, 0);
    EXPECT_EQ(oscillator(1).labels().Item(1).Text(), "ABC - RSI (14)");
    EXPECT_FALSE(oscillator(1).xMarker().isShowing());
    EXPECT_FALSE(chart(4).xMarker().isShowing());
    EXPECT_EQ(chart(4).headerText(), "");
}

TEST_F(Readouts, without_items_on_pane_4_the_readout_stays_on_pane_4)
{
    window().Layout(4);
    addSlot(0, QStringLiteral("ABC"), QStringLiteral("Momentum"));
    window().ModeSwitch(true);
    // Makes sure the test runs the case it is meant for: an oscillator in use while pane 4 has no
    // items of its own.
    ASSERT_FALSE(chartItems().OscViewHasPriceItems);
    // A mark that survives only if neither move writes a read-out to pane 0, which still exists
    // beside the oscillator view.
    chart(0).setHeaderText(QStringLiteral("pane 0 untouched"));
    charting().ChartLabelMode = 2;
    window().cOsc_MouseMove(0, 0, 0, 3000, 150);
    // Clearing in mode 0 is a separate step from showing in mode 2, so both are run before the
    // header is checked.
    charting().ChartLabelMode = 0;
    window().cOsc_MouseMove(0, 0, 0, 3000, 150);
    EXPECT_EQ(chart(0).headerText(), "pane 0 untouched");
    EXPECT_FALSE(chart(4).xMarker().isShowing());
}
} // namespace readouts_test
