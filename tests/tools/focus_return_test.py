"""Another program activated from the task bar keeps the focus: the staged
program, a fresh copy of the demo at its first start, on a private X server
under one window manager. The user closes the tip of the day, clicks the
sample module's notice (a plug-in module's window) and activates another
X program as a task bar's button does: that program stays active and no
window of ours lies over it until the desktop is at rest. Then the same
from the main window, and from a dialog the main window owns.

  focus_return_test.py <build folder> --window-manager openbox+tint2|fluxbox|icewm|xfwm4|jwm
"""
import argparse
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop_session import STEP_SECONDS, tools_missing  # noqa: E402
from program_walk import OPTIONS_FROM_BOTTOM, WalkSession  # noqa: E402

SCREEN = (1280, 800)


def arguments():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--window-manager", default="jwm")
    known, rest = parser.parse_known_args()
    return known, [sys.argv[0]] + rest


ARGS, UNITTEST_ARGV = arguments()


MISSING_TOOLS = tools_missing(ARGS.window_manager)


@unittest.skipIf(MISSING_TOOLS, "missing (scripts/setup installs them): %s" % MISSING_TOOLS)
class FocusStaysWithTheProgramActivated(unittest.TestCase):
    maxDiff = None

    @classmethod
    def setUpClass(cls):
        cls.session = WalkSession(ARGS.build, ARGS.window_manager, SCREEN)
        cls.session.__enter__()
        s = cls.session
        try:
            cls.main, cls.notice = s.first_start_with_notice()
            s.close_all_but(cls.main, cls.notice)
            cls.other = s.another_program()
        except BaseException:
            s.close()
            raise

    @classmethod
    def tearDownClass(cls):
        cls.session.close()

    def assert_other_program_keeps_the_focus(self, clicked, place=None):
        """Clicks `clicked` (a window of ours) at `place` within it, by
        default its middle, activates the other program as a task bar does,
        and follows the focus until the desktop is at rest. The pointer
        rests where it clicked."""
        s = self.session
        self.assertIn(clicked, s.program_windows(), s.describe_screen())
        x, y, width, height = s.geometry(clicked)
        dx, dy = place or (width // 2, height // 2)
        # The program holds the pointer a moment as its windows go down under
        # another program: a click then would reach no window manager.
        s.wait_for(s.program_settled, STEP_SECONDS, lambda: "the program did not settle (state %s, pointer %s):\n%s" % (
            s.program_told("state"), s.program_told("pointer"), s.describe_screen()))
        s.click(x + dx, y + dy)
        # The toolkit asks the window manager to activate a window clicked
        # while it was not the program's focus window, as it handles the
        # click: another program activated before that would lose the focus
        # to the late request. The click is taken once a window of ours is
        # active (the window manager may give the focus to the owner of the
        # window clicked) and is the program's own focus window.

        def click_taken():
            active = s.active_window()
            return active in s.program_windows() and s.program_focus() == active

        s.wait_for(click_taken, STEP_SECONDS, lambda: "the program did not take the click on %s (focus: %s):\n%s" % (
            hex(clicked), s.program_focus(), s.describe_screen()))
        s.activate_as_a_task_bar_does(self.other)
        seen = s.active_windows_until_at_rest()
        names = ["%s %r" % (hex(w or 0), s.name_of({w}) if w else "") for w in seen]
        self.assertEqual(seen, [self.other], "the active window went: %s\n%s" % (
            " -> ".join(names), s.describe_screen()))
        self.assertEqual(s.program_windows_over(self.other), [], s.describe_screen())

    def test_1_after_a_click_on_the_plug_in_modules_notice(self):
        self.assertIsNotNone(self.notice, "the sample module's notice is not up")
        self.assert_other_program_keeps_the_focus(self.notice)

    def test_2_after_a_click_on_the_main_window(self):
        # The notice is closed first: the main window alone.
        s = self.session
        s.close_all_but(self.main)
        self.assert_other_program_keeps_the_focus(self.main)

    def test_3_after_a_click_on_a_dialog_the_main_window_owns(self):
        # The options, clicked on a bare spot of the dialog, not a control.
        s = self.session
        s.close_all_but(self.main)
        s.activate_as_a_task_bar_does(self.main)
        before = set(s.program_windows())
        s.click(OPTIONS_FROM_BOTTOM[0], SCREEN[1] - OPTIONS_FROM_BOTTOM[1])
        options = s.wait_for_new_window(before, accept=s.mapped)
        self.assert_other_program_keeps_the_focus(options, place=(6, 6))


if __name__ == "__main__":
    unittest.main(argv=UNITTEST_ARGV, verbosity=2)
