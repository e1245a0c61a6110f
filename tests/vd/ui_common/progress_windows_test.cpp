// The progress and busy windows: the bar's width, and which forms are enabled
// while they are up and after they go.
#include "vd/ui_common/CD_frmProcessing.h"
#include "vd/ui_common/CD_frmWorking.h"

#include "interface_fixture.h"
#include "tests/support/printers.h"
#include "vd/ui_common/dialog_form.h"

#include <gtest/gtest.h>

#include <memory>

using platform::ui::Form;
using vd::CD_frmProcessing;
using vd::CD_frmWorking;

namespace {

class ProgressWindows : public InterfaceTest {
protected:
    void SetUp() override
    {
        InterfaceTest::SetUp();
        tray.Load();
        view->Load();
    }
    void TearDown() override
    {
        tray.Unload();
        view.reset(); // before the main window that hosts it
        InterfaceTest::TearDown();
    }
    Form tray{QStringLiteral("CD_frmSystray"), Form::Placement::Window};
    std::unique_ptr<Form> view = std::make_unique<Form>(QStringLiteral("VIEW_frmPortfolio"), Form::Placement::Hosted);
};

TEST_F(ProgressWindows, the_bar_is_the_done_part_of_the_empty_bar_full_when_both_are_zero)
{
    auto& progress = CD_frmProcessing::instance();
    progress.Show();
    const double bar = progress.statusBarWidth();
    struct Case {
        std::int16_t current, total;
        double share;
    };
    for (const Case& c : {Case{0, 0, 1.0}, Case{0, 10, 0.0}, Case{5, 10, 0.5}, Case{1, 3, 1.0 / 3}, Case{15, 10, 1.5}}) {
        progress.StatusPercent(c.current, c.total);
        EXPECT_DOUBLE_EQ(progress.currentWidth(), c.share * bar) << c.current << "/" << c.total;
        EXPECT_NEAR(progress.findChild<QWidget*>("picCurrent")->width() * 15.0, c.share * bar, 15.0);
    }
    // Steps counted against no total at all is a fault of the caller.
    EXPECT_THROW(progress.StatusPercent(5, 0), vd::FatalError);
    progress.Unload();
}

TEST_F(ProgressWindows, the_progress_window_disables_every_form_and_enables_all_when_it_goes)
{
    vd::DialogForm dialog(QStringLiteral("CD_frmInfoManager"));
    dialog.Show();
    EXPECT_FALSE(view->isEnabled());

    auto& progress = CD_frmProcessing::instance();
    progress.Show();
    EXPECT_TRUE(progress.isEnabled());
    EXPECT_FALSE(dialog.isEnabled());
    EXPECT_FALSE(tray.isEnabled());
    progress.Unload();
    // Even the forms behind the dialog it was shown over.
    EXPECT_TRUE(dialog.isEnabled());
    EXPECT_TRUE(view->isEnabled());
    EXPECT_TRUE(tray.isEnabled());
    dialog.Unload();
}

TEST_F(ProgressWindows, the_busy_window_hands_the_enabled_state_back_to_the_dialog_that_invoked_it)
{
    vd::DialogForm dialog(QStringLiteral("CD_frmInfoManager"));
    dialog.Show();
    auto& working = CD_frmWorking::instance();
    working.Invoke(&dialog);
    EXPECT_TRUE(working.isVisible());
    EXPECT_FALSE(dialog.isEnabled());
    working.Unload();
    EXPECT_TRUE(dialog.isEnabled());
    EXPECT_FALSE(view->isEnabled());
    EXPECT_FALSE(tray.isEnabled());

    // Invoked by nothing (the invoking form is replaced at every call): every form comes back.
    working.Invoke(nullptr);
    EXPECT_FALSE(dialog.isEnabled());
    working.Unload();
    EXPECT_TRUE(dialog.isEnabled());
    EXPECT_TRUE(view->isEnabled());
    EXPECT_TRUE(tray.isEnabled());
    dialog.Unload();
}

} // namespace
