/*
 * Checks what a dialog inherits from DialogForm: sole use of the enabled state while it is open,
 * Escape and Enter as cancel and OK, and dragging by its surface. The tests show real forms and
 * send them key and mouse events, so they run on the InterfaceTest fixture. TestDialog records
 * which action was called.
 */
#include "vd/ui_common/dialog_form.h"

#include "interface_fixture.h"
#include "tests/support/printers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include <string>
#include <vector>

using platform::ui::Form;
using vd::DialogForm;
using ::testing::ElementsAre;

namespace {

// Overrides the two action hooks only to log them, so a test can check both their number and their
// order.
class TestDialog : public DialogForm {
public:
    explicit TestDialog(const QString& name)
        : DialogForm(name)
    {
        // Large enough that the mouse points used in the drag test, up to (60, 60), fall on the
        // dialog itself.
        resize(200, 120);
    }
    std::vector<std::string> actions;

protected:
    void cancelAction() override { actions.push_back("cancel"); }
    void okAction() override { actions.push_back("ok"); }
};

using DialogPattern = InterfaceTest;

} // namespace

TEST_F(DialogPattern, a_dialog_is_the_only_enabled_form_and_hands_that_back_when_it_closes)
{
    Form tray(QStringLiteral("CD_frmSystray"), Form::Placement::Window);
    Form view(QStringLiteral("VIEW_frmDesktop"), Form::Placement::Hosted);
    tray.Load();
    view.Load();

    TestDialog manager(QStringLiteral("CD_frmInformationManager"));
    manager.Show();
    EXPECT_TRUE(manager.isEnabled());
    EXPECT_FALSE(tray.isEnabled()); // the tray form named in the call is disabled like the others
    EXPECT_FALSE(view.isEnabled());

    // A window opened from the dialog gives the enabled state back to it.
    TestDialog rename(QStringLiteral("CD_frmRenameSymbol"));
    // Has to be set before the dialog closes: with a return form only that form is enabled again,
    // without one every form is.
    rename.setReturnForm(&manager);
    rename.Show();
    EXPECT_TRUE(rename.isEnabled());
    EXPECT_FALSE(manager.isEnabled());
    ASSERT_TRUE(rename.Unload());
    EXPECT_TRUE(manager.isEnabled());
    EXPECT_FALSE(tray.isEnabled());
    EXPECT_FALSE(view.isEnabled());

    // The dialog itself gives it to every form.
    ASSERT_TRUE(manager.Unload());
    EXPECT_TRUE(tray.isEnabled());
    EXPECT_TRUE(view.isEnabled());
    tray.Unload();
    view.Unload();
}

TEST_F(DialogPattern, escape_and_enter_act_when_released_wherever_the_focus_is)
{
    TestDialog dialog(QStringLiteral("CD_frmTest"));
    auto* box = new QLineEdit(&dialog);
    dialog.Show();
    // Press and release are sent apart to show that the press alone does nothing.
    QTest::keyPress(box, Qt::Key_Escape);
    EXPECT_TRUE(dialog.actions.empty()); // pressed, not yet released
    QTest::keyRelease(box, Qt::Key_Escape);
    // keyClick sends a press and a release. Return and the keypad's Enter both count as OK, and
    // the letter A adds no action.
    QTest::keyClick(box, Qt::Key_Return);
    QTest::keyClick(&dialog, Qt::Key_Enter);
    QTest::keyClick(box, Qt::Key_A);
    EXPECT_THAT(dialog.actions, ElementsAre("cancel", "ok", "ok"));
    dialog.Unload();
}

TEST_F(DialogPattern, the_left_button_drags_a_dialog_by_its_surface)
{
    TestDialog dialog(QStringLiteral("CD_frmTest"));
    dialog.move(100, 100);
    dialog.Show();
    // Waits until the window is really on display before any mouse events are sent.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // The right button goes first, as a counter-check: the same kind of movement has to leave the
    // dialog at (100, 100).
    QTest::mousePress(&dialog, Qt::RightButton, {}, QPoint(10, 10));
    QTest::mouseMove(&dialog, QPoint(60, 60));
    QTest::mouseRelease(&dialog, Qt::RightButton, {}, QPoint(60, 60));
    EXPECT_EQ(dialog.pos(), QPoint(100, 100));

    // The dialog moves by the distance from the pressed point, (15 - 10, 30 - 10) = (5, 20), and
    // so ends at (105, 120).
    QTest::mousePress(&dialog, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(&dialog, QPoint(15, 30));
    QTest::mouseRelease(&dialog, Qt::LeftButton, {}, QPoint(15, 30));
    EXPECT_EQ(dialog.pos(), QPoint(105, 120));
    dialog.Unload();
}
