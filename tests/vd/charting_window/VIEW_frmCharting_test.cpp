// The charting window: what loading builds, how layouts replace each other
// and what each mode shows.
#include "vd/charting_window/VIEW_frmCharting.h"

#include "platform/chart/chart_control.h"
#include "platform/grid/grid.h"
#include "platform/ui/clickable_label.h"
#include "platform/ui/form_instances.h"
#include "platform/ui/twips.h"
#include "tests/support/modal_script.h"
#include "tests/vd/charting_window/design_window.h"
#include "vd/charting/chart_window_geometry.h"
#include "vd/charting/charting_context.h"
#include "vd/charting_window/chart_design_operations.h"
#include "vd/core/modSettings.h"

#include <gtest/gtest.h>

namespace VIEW_frmCharting_test {
using namespace vd;

namespace {

// Drives one charting window through loading, layout changes and mode switches, and compares what
// it leaves visible with fixed lists. The fixture's shownElements turns the window's hidden flags
// into a list of names, so one comparison catches both a missing element and one left over. The
// layout style decides which panes there are, and the mode decides whether they appear as design
// lists (D) or as chart frames (picC). Later steps in a test mostly build on the state that
// earlier ones left in the window, so their order matters.
class ChartingWindowTest : public DesignWindow {
protected:
    // The visible elements of the styles, by name and index.
    QStringList shownElements() const
    {
        // Names are gathered in a fixed order: picC, D, OscBtmDgn, picOscView, picDesignBar.
        // Expected lists must follow it, since QStringList compares by position. isHidden reads a
        // widget's own flag, so the result does not depend on a parent being on screen.
        QStringList shown;
        for (int pane = 0; pane < 4; ++pane)
            if (!window().picC(pane).isHidden())
                shown.append(QStringLiteral("picC%1").arg(pane));
        for (int pane = 0; pane < 5; ++pane)
            if (!window().D(pane).isHidden())
                shown.append(QStringLiteral("D%1").arg(pane));
        if (!window().OscBtmDgn().isHidden())
            shown.append(QStringLiteral("OscBtmDgn"));
        if (!window().picOscView().isHidden())
            shown.append(QStringLiteral("picOscView"));
        if (!window().picDesignBar().isHidden())
            shown.append(QStringLiteral("picDesignBar"));
        return shown;
    }
};

QStringList palette(const platform::grid::Grid& list, int column)
{
    QStringList texts;
    // Grid rows count from 1, so the last one is Rows() itself.
    for (int row = 1; row <= list.Rows(); ++row)
        texts.append(list.CellText(row, column));
    return texts;
}

} // namespace

TEST_F(ChartingWindowTest, loading_fills_the_palettes_in_registry_order_and_opens_in_design_mode)
{
    // Kind 2 ("Open") is in neither palette; the second column carries the long name.
    EXPECT_EQ(palette(window().lstIndicators(), 1),
              (QStringList{"HiLoOpenClose", "MA", "Price", "Typical Price", "Volume"}));
    EXPECT_EQ(palette(window().lstIndicators(), 2),
              (QStringList{"High Low Open Close", "Moving Average", "Price", "Typical Price", "Volume"}));
    EXPECT_EQ(palette(window().lstOscillators(), 1), (QStringList{"Momentum", "RSI"}));
    EXPECT_EQ(palette(window().lstOscillators(), 2), (QStringList{"Momentum", "Relative Strength Index"}));
    EXPECT_FALSE(window().lstIndicators().ColumnVisible(2));
    EXPECT_EQ(window().lstIndicators().CellIcon(1, 1), 6);
    EXPECT_EQ(slotTexts(), QStringList(4, QStringLiteral("<Empty Slot>")));
    EXPECT_FALSE(window().OscBtmDgn().ColumnVisible(2));
    // The default layout (2) in design mode, on the design page.
    EXPECT_FALSE(charting().ChartDisplayMode);
    EXPECT_EQ(ChartLayoutStyle(), 2);
    EXPECT_EQ(shownElements(), (QStringList{"D0", "D1", "D2", "picDesignBar"}));
    EXPECT_EQ(quickReferencePages.last(), path("Data/Help/") + "Quick Reference/ChartingDesign.html");
    // The tool tip of a palette follows its selected row.
    window().lstIndicators().setSelectedRow(2);
    // Row 2 is MA; its tip is the long name from column 2, which the list does not show.
    EXPECT_EQ(window().lstIndicators().toolTip(), "Moving Average");
}

TEST_F(ChartingWindowTest, a_stored_layout_outside_the_styles_opens_the_default)
{
    for (const std::int16_t stored : {std::int16_t(4), std::int16_t(9), std::int16_t(-1)}) {
        // The old window must be dropped before the setting changes, because the stored layout is
        // taken up while a window loads; the bare window() call below builds the new one.
        platform::ui::resetFormInstances();
        modSettings::record().Charting.DefaultLayout = stored;
        window();
        // 4 is kept, while 9 and -1 fall back to 2. Layout() treats such a value differently: the
        // next test passes it 7 and finds 4 stored.
        EXPECT_EQ(ChartLayoutStyle(), stored == 4 ? 4 : 2) << stored;
    }
}

TEST_F(ChartingWindowTest, each_layout_hides_everything_of_the_last_and_places_its_own)
{
    // The steps both grow and shrink the layout: going from 3 to 1 shows that D2 and D3 get
    // hidden, and going from 1 to 4 that D0 and D1 do not linger.
    const std::vector<std::pair<std::int16_t, QStringList>> steps = {
        {3, {"D0", "D1", "D2", "D3", "picDesignBar"}},
        {1, {"D0", "D1", "picDesignBar"}},
        {4, {"D4", "OscBtmDgn", "picDesignBar"}},
        {0, {"D0", "picDesignBar"}},
        {7, {"D4", "OscBtmDgn", "picDesignBar"}},
    };
    for (const auto& [style, shown] : steps) {
        window().Layout(style);
        EXPECT_EQ(shownElements(), shown) << style;
    }
    // Any style beyond 0 to 3 is stored as 4, so the mode switch agrees with it.
    EXPECT_EQ(ChartLayoutStyle(), 4);
    window().ModeSwitch(true);
    EXPECT_EQ(shownElements(), QStringList{"picOscView"});
    // In display mode, style 3 shows four picC frames in place of the D lists and the design bar.
    window().Layout(3);
    EXPECT_EQ(shownElements(), (QStringList{"picC0", "picC1", "picC2", "picC3"}));
    // The rectangles are those of the style for the window's size.
    const auto expected = chart_geometry::styleRects(3, window().Width(), window().Height());
    for (const chart_geometry::Placed& element : expected) {
        // An element not named picC is looked up as a D list. Its rectangle is in twips and is
        // turned into pixels before the comparison.
        const QWidget& control = element.name == "picC" ? static_cast<const QWidget&>(window().picC(element.index))
                                                        : window().D(element.index);
        const auto& r = element.rect;
        EXPECT_EQ(control.geometry(), platform::ui::twipsToPixels(r.left, r.top, r.width, r.height))
            << element.name.toStdString() << element.index;
    }
}

TEST_F(ChartingWindowTest, display_mode_draws_pending_rows_and_repeats_when_already_in_force)
{
    addRow(0, QStringLiteral("ABC"), QStringLiteral("Price"));
    window().ModeSwitch(true);
    // Column 2 stays empty until the row has been drawn, so text here means the pending row was
    // taken up.
    EXPECT_FALSE(designList(0).CellText(1, 2).isEmpty());
    EXPECT_EQ(chart(0).group(1).seriesCount(), 1);
    // Repeating the switch draws what has been queued since.
    addRow(0, QStringLiteral("XYZ"), QStringLiteral("Price"));
    // Counted before the second switch: a switch to the mode already in force must still open the
    // quick reference page once more, not return early.
    const int pages = static_cast<int>(quickReferencePages.size());
    window().ModeSwitch(true);
    EXPECT_FALSE(designList(0).CellText(2, 2).isEmpty());
    EXPECT_EQ(quickReferencePages.size(), pages + 1);
}

TEST_F(ChartingWindowTest, the_design_lists_first_column_is_fitted_less_64_pixels)
{
    window().D(0).resize(400, 300);
    modCharting::RESIZE_D();
    // The list is 400 wide, so column 1 gets 400 - 64 = 336.
    EXPECT_EQ(window().D(0).ColumnWidth(1), 336);
    EXPECT_EQ(window().D(0).ColumnWidth(3), 32);
}
} // namespace VIEW_frmCharting_test
