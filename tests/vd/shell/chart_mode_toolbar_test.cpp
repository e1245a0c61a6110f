// The charting window's modes as the program wires them: the mode switch
// sets the top toolbar's chart buttons through the program's hooks.
#include "vd/charting_window/VIEW_frmCharting.h"

#include "platform/chart/chart_control.h"
#include "platform/grid/grid.h"
#include "platform/ui/clickable_label.h"
#include "tests/vd/charting_window/design_window.h"
#include "vd/charting/charting_context.h"
#include "vd/core/window_hooks.h"
#include "vd/shell/TOOLBAR_frmTop.h"
#include "vd/shell/program_hooks.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <map>

namespace chart_mode_toolbar_test {
using namespace vd;

namespace {

// Reads the two sides of a mode switch: the picture and tooltip helpers look at the one shared
// toolbar instance, hasBorder at the pixels of the window under test.
class ChartingWindowTest : public DesignWindow {
protected:
    // The modes set the shell's toolbar through the program's hooks.
    void SetUp() override
    {
        // Installed ahead of the base set-up, so the hooks are already in place for any mode
        // switch made while the window is prepared.
        vd::shell::installProgramHooks();
        DesignWindow::SetUp();
    }
    void TearDown() override
    {
        DesignWindow::TearDown();
        // The hooks are global and outlive the fixture, so they are emptied to keep them out of
        // later tests in the same process; doing it last leaves them in place while the base tears
        // down.
        windowHooks() = {};
    }
    // Whether a border is drawn just right of the control, a quarter down, on the window's surface.
    bool hasBorder(const QWidget& control) const
    {
        // For a control 100 wide and 40 high the sample is (101, 10) in its own coordinates, one
        // pixel beyond the first column outside it, then mapped to the window.
        const QPoint at = control.mapTo(&window(), QPoint(control.width() + 1, control.height() / 4));
        return qAlpha(window().drawingSurface().pixel(at)) != 0;
    }
    static QLabel& toolbar(const char* name)
    {
        // The name must be the object name of an existing label: findChild returns null otherwise,
        // and the result is dereferenced here.
        return *TOOLBAR_frmTop::instance().findChild<QLabel*>(QString::fromLatin1(name));
    }
    static QString picture(const QWidget& control) { return TOOLBAR_frmTop::pictureName(control); }
};

} // namespace

TEST_F(ChartingWindowTest, the_mode_switch_sets_the_toolbar_and_borders_of_its_mode_only)
{
    window().ModeSwitch(true);
    // Gathered into one map so that a single failure prints all six values together.
    const std::map<QString, QString> display = {
        {"picButtonOne", toolbar("picButtonOne").toolTip()},
        {"picButtonTwo", toolbar("picButtonTwo").toolTip()},
        {"picChartViewSwitch", toolbar("picChartViewSwitch").toolTip()},
        {"strip", picture(TOOLBAR_frmTop::instance().picToolBar(2))},
        {"switch", picture(toolbar("picChartViewSwitch"))},
        {"one", picture(toolbar("picButtonOne"))},
    };
    EXPECT_EQ(display, (std::map<QString, QString>{{"picButtonOne", "zoom menu"},
                                                   {"picButtonTwo", "label menu"},
                                                   {"picChartViewSwitch", "go to design mode"},
                                                   {"strip", "CHARTING_TOOLBARDISPLAY"},
                                                   {"switch", "CHARTING_VIEWCHART"},
                                                   {"one", "CHARTING_NOZOOM"}}));
    // isHidden reports the label's own hidden flag, so the check does not depend on the toolbar
    // being shown on screen, as isVisible would.
    EXPECT_FALSE(toolbar("picButtonTwo").isHidden());
    EXPECT_TRUE(hasBorder(window().picC(0)));
    EXPECT_FALSE(hasBorder(window().picDesignBar()));
    EXPECT_EQ(quickReferencePages.last(), path("Data/Help/") + "Quick Reference/ChartingDisplay.html");

    // Switching back on the same window also proves that design mode replaces what display mode
    // left, such as the second button's visibility.
    window().ModeSwitch(false);
    EXPECT_EQ(toolbar("picButtonOne").toolTip(), "clear menu");
    EXPECT_EQ(toolbar("picButtonTwo").toolTip(), "NA");
    EXPECT_EQ(toolbar("picChartViewSwitch").toolTip(), "go to display mode");
    EXPECT_EQ(picture(TOOLBAR_frmTop::instance().picToolBar(2)), "CHARTING_TOOLBARDESIGN");
    EXPECT_EQ(picture(toolbar("picChartViewSwitch")), "CHARTING_VIEWDESIGN");
    EXPECT_EQ(picture(toolbar("picButtonOne")), "CHARTING_CLEAR");
    EXPECT_TRUE(toolbar("picButtonTwo").isHidden());
    EXPECT_TRUE(hasBorder(window().picDesignBar()));
    EXPECT_TRUE(hasBorder(window().D(0)));

    // The zoom picture follows the zoom mode; a mode outside 0 to 3 leaves it.
    const std::vector<std::pair<std::int16_t, QString>> zooms = {
        {1, "CHARTING_ZOOM"}, {2, "CHARTING_REVERSEZOOM"}, {3, "CHARTING_CLEARZOOM"}, {9, "CHARTING_CLEARZOOM"}};
    // Order matters: 9 follows 3, so the picture it is expected to leave is the CHARTING_CLEARZOOM
    // of the pass before.
    for (const auto& [mode, expected] : zooms) {
        charting().ChartZoomMode = mode;
        window().ModeSwitch(true);
        EXPECT_EQ(picture(toolbar("picButtonOne")), expected) << mode;
    }
}
} // namespace chart_mode_toolbar_test
