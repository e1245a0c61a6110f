// The colour schemes, the label modes and the range buttons' tool tips.
#include "tests/vd/charting_window/chart_window.h"

#include "platform/chart/chart_control.h"
#include "platform/ui/clickable_label.h"
#include "platform/ui/skin.h"
#include "vd/charting_window/VIEW_frmCharting.h"
#include "vd/charting/charting_context.h"
#include "vd/charting/modCharting.h"
#include "vd/core/modSettings.h"

namespace chart_dressing_test {
using namespace vd;
using platform::chart::ChartModel;
using platform::chart::rgbValue;

using ChartDressing = ChartWindow;

namespace {
// The nine chart controls: C(0) to C(4) and cOsc(0) to cOsc(3).
std::vector<ChartModel*> nineCharts(const VIEW_frmCharting& window)
{
    // The pointers do not own anything; they refer to models reached through the window's
    // controls, so the list must not be used after the window is gone.
    std::vector<ChartModel*> charts;
    for (int i = 0; i < 5; ++i)
        charts.push_back(&window.C(i).model());
    for (int i = 0; i < 4; ++i)
        charts.push_back(&window.cOsc(i).model());
    return charts;
}

bool samePicture(const platform::ui::ClickableLabel& label, const char* name)
{
    // Compared as images because QPixmap has no equality operator, while QImage compares content.
    return label.pixmap().toImage() == platform::ui::skinPicture(QString::fromLatin1(name)).toImage();
}
} // namespace

TEST_F(ChartDressing, schemes_paint_all_nine_charts_frames_and_panels)
{
    // White comes first, with equal chart and plot colours. Scheme 0 then has to repaint
    // everything and uses two different colours, so mixing them up would show. Its result is also
    // what the scheme 2 check at the end relies on.
    const struct {
        int scheme;
        platform::chart::RgbValue back, plot;
        const char *left, *right, *axis;
    } cases[] = {
        {1, rgbValue(255, 255, 255), rgbValue(255, 255, 255), "CHARTING_CONTROLPANELLEFT_WHITE",
         "CHARTING_CONTROLPANELRIGHT_WHITE", "CHARTING_AXISCTRL_WHITE"},
        {0, rgbValue(192, 192, 192), rgbValue(221, 221, 238), "CHARTING_CONTROLPANELLEFT_VDDEFAULT",
         "CHARTING_CONTROLPANELRIGHT_VDDEFAULT", "CHARTING_AXISCTRL_VD"},
    };
    for (const auto& c : cases) {
        modCharting::cChart_SetColourScheme(static_cast<std::int16_t>(c.scheme));
        for (ChartModel* model : nineCharts(window())) {
            EXPECT_EQ(model->chartAreaBackground(), c.back) << c.scheme;
            EXPECT_EQ(model->plotAreaBackground(), c.plot) << c.scheme;
            // The control's own background takes the chart area's colour, not the plot area's.
            EXPECT_EQ(model->backgroundColour(), c.back) << c.scheme;
        }
        for (int pane = 0; pane < 5; ++pane) {
            EXPECT_TRUE(samePicture(window().picCControlLeft(pane), c.left)) << pane;
            EXPECT_TRUE(samePicture(window().picCControlRight(pane), c.right)) << pane;
            EXPECT_TRUE(samePicture(window().picCYAxisMaxCtrl(pane), c.axis)) << pane;
            EXPECT_TRUE(samePicture(window().picCYAxisMinCtrl(pane), c.axis)) << pane;
            // There are only four picC frames; pane 4 is framed by picOscView.
            QWidget& frame = pane < 4 ? static_cast<QWidget&>(window().picC(pane)) : window().picOscView();
            // The colour is read from a widget property. A missing property would read as 0, which
            // matches neither scheme.
            EXPECT_EQ(frame.property("BackColor").toUInt(), c.back) << pane;
        }
    }
    // Scheme 2 changes nothing.
    modCharting::cChart_SetColourScheme(2);
    // Still the plot colour of scheme 0, the last one that was applied.
    EXPECT_EQ(chart(3).plotAreaBackground(), rgbValue(221, 221, 238));
}

TEST_F(ChartDressing, label_modes_hide_read_outs_and_markers_but_never_pinned_labels)
{
    // Read-outs show only in mode 1 and the oscillator marker only in mode 2; modes 0 and 3 hide
    // both.
    const struct {
        int mode;
        bool readOutsHidden;
        bool oscillatorMarkerHidden;
    } cases[] = {{0, true, true}, {1, false, true}, {2, true, false}, {3, true, true}};
    for (const auto& c : cases) {
        // Both panes get the same set-up, so pane 4 shows what untouched labels and markers look
        // like beside the changed ones of pane 0.
        for (int pane : {0, 4}) {
            ChartModel& price = chart(pane);
            // Without this the labels of the previous pass would stay, and Item(1) to Item(3)
            // below would not be the ones just added.
            price.labels().RemoveAll();
            price.labels().Add().setName(QStringLiteral("PERSISTENT"));
            price.labels().Add().setName(QStringLiteral("BHP - Price()"));
            price.labels().Add().setName(QStringLiteral("persistent"));
            price.xMarker().setShowing(true);
            price.setHeaderText(QStringLiteral("BHP"));
        }
        // Turned on again in each pass, since modes 0, 1 and 3 hide it.
        oscillator(2).xMarker().setShowing(true);
        // cChart_ChangeLabels takes no argument and goes by this mode, so it has to be set first.
        charting().ChartLabelMode = static_cast<std::int16_t>(c.mode);
        modCharting::cChart_ChangeLabels();
        const auto& labels = chart(0).labels();
        EXPECT_TRUE(labels.Item(1).IsShowing()) << c.mode;
        EXPECT_EQ(labels.Item(2).IsShowing(), !c.readOutsHidden) << c.mode;
        EXPECT_EQ(labels.Item(3).IsShowing(), !c.readOutsHidden) << c.mode; // the name is compared exactly
        // The price marker and the header text go in all four modes; the mode decides only about
        // read-outs and the oscillator marker.
        EXPECT_FALSE(chart(0).xMarker().isShowing()) << c.mode;
        EXPECT_TRUE(chart(0).headerText().isEmpty()) << c.mode;
        EXPECT_EQ(oscillator(2).xMarker().isShowing(), !c.oscillatorMarkerHidden) << c.mode;
        // Pane 4 is never touched.
        EXPECT_TRUE(chart(4).xMarker().isShowing()) << c.mode;
        EXPECT_TRUE(chart(4).labels().Item(2).IsShowing()) << c.mode;
    }
}

TEST_F(ChartDressing, tips_name_the_step_of_every_range_button)
{
    // This step appears in the scroll tips of codes 6 and 12. The tips are written by the call
    // below, so the setting must come before it.
    modSettings::record().UserSettings.Charting.ZOOM_ViewScroll = 20;
    modCharting::cChart_FixToolTips();
    // Listed in the order of the button codes, which start at 1, so code 1 is expected[0]. Codes 1
    // to 6 belong to the left side and 7 to 12 to the right.
    const QStringList expected = {
        "expand left side (1) days",   "expand left side (5) days",   "contract left side (1) days",
        "contract left side (5) days", "scroll left (1) days",        "scroll left (20) days",
        "expand right side (1) days",  "expand right side (5) days",  "contract right side (1) days",
        "contract right side (5) days", "scroll right (1) days",      "scroll right (20) days"};
    for (int pane = 0; pane < 5; ++pane) {
        for (int code = 1; code <= 12; ++code)
            EXPECT_EQ(window().paneButton(pane, code).toolTip(), expected[code - 1]) << pane << " " << code;
    }
    // Ties the codes to named controls: code 2 is lblLeftTwoPlus, whose tip is expected[1], the
    // five-day step on the left.
    EXPECT_EQ(window().paneButton(2, 2).objectName(), QStringLiteral("lblLeftTwoPlus"));
}
} // namespace chart_dressing_test
