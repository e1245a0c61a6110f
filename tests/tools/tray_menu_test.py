"""The tray menu while a dialog is open: the staged program, a fresh copy of
the demo, on a private X server under openbox with a tint2 panel and its
tray. With the options, the buy dialog or the quit question open, another
program is activated (the panel then lies over the program's full-screen
window) and the program's tray icon is right-clicked: the tray menu comes
up. Its Restore brings the interface back with the dialog still open over
it, and its Exit ends the program with status 0 and the settings saved,
the dialog closed as its close box closes it; chosen by the keys, or
clicked, which leaves the dialog under the menu.

  tray_menu_test.py <build folder>
"""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop_session import STEP_SECONDS, tools_missing  # noqa: E402
from program_walk import (OPTIONS_FROM_BOTTOM, PORTFOLIO_VIEW, QUIT_FROM_BOTTOM, TRANSACTIONS_MENU,  # noqa: E402
                          SessionForTheClass, StoredSettingsChecks)

BUILD = sys.argv.pop(1) if len(sys.argv) > 1 else "build"
WINDOW_MANAGER = "openbox+tint2"
SCREEN = (1280, 800)
# From a menu's bottom edge to the middle of its last entry: within it at
# any entry height the program's style gives.
MENU_EDGE_AND_HALF_AN_ENTRY = 10


MISSING_TOOLS = tools_missing(WINDOW_MANAGER)


@unittest.skipIf(MISSING_TOOLS, "missing (scripts/setup installs them): %s" % MISSING_TOOLS)
class TrayMenuWhileADialogIsOpen(StoredSettingsChecks, SessionForTheClass, unittest.TestCase):
    maxDiff = None
    BUILD, WINDOW_MANAGER, SCREEN = BUILD, WINDOW_MANAGER, SCREEN

    def setUp(self):
        s = self.session
        self.start_afresh()
        self.main, _ = s.first_start_with_notice()
        s.close_all_but(self.main)
        self.other = s.another_program()
        self.change_the_stored_settings()

    # --- the user's steps --------------------------------------------------
    def shown_windows(self):
        s = self.session
        return {w for w in s.program_ids() if s.shows_on(w, (0, 0) + SCREEN)}

    def open_with_click(self, point):
        """Clicks at `point` on the program in use; returns the window that came up."""
        s = self.session
        s.activate_as_a_task_bar_does(self.main)
        before = self.shown_windows()
        s.click(*point)
        return self.new_window(before)

    def new_window(self, before):
        """A window of the program shown now that was not shown `before`
        (a menu shown again keeps its window)."""
        s = self.session
        found = []

        def appeared():
            found[:] = sorted(self.shown_windows() - before)
            return bool(found)

        s.wait_for(appeared, STEP_SECONDS, lambda: "no new window came up:\n" + s.describe_screen())
        return found[-1]

    def icon_uncovered(self):
        """The tray icon once no window of the program lies over its panel."""
        s = self.session
        found = []

        def uncovered():
            found[:] = [s.tray_icon_and_panel()]
            if not found[0]:
                return False
            icon, panel = found[0]
            area = s.geometry(icon)
            for top, inside in s.top_level_windows():
                if top == panel:
                    return True
                if inside & s.program_ids() and s.shows_on(top, area):
                    return False
            return False

        s.wait_for(uncovered, STEP_SECONDS, lambda: "the tray icon stays covered:\n" + s.describe_screen())
        return found[0][0]

    def tray_menu(self):
        """Activates the other program, as the user does to reach the panel,
        right-clicks the tray icon and returns the menu that came up."""
        s = self.session
        s.activate_as_a_task_bar_does(self.other)
        # Windows the last step brings up (the tip of the day at a restore)
        # come first: the panel's place is known once the desktop is at rest.
        s.active_windows_until_at_rest()
        icon = self.icon_uncovered()
        x, y, width, height = s.geometry(icon)
        before = self.shown_windows()
        s.tool("xdotool", "mousemove", str(x + width // 2), str(y + height // 2), "click", "3")
        menu = self.new_window(before)
        # The pointer leaves the menu: no entry is picked out by it, and the
        # keys start from none.
        s.tool("xdotool", "mousemove", *map(str, s.point_away_from(s.geometry(menu))))
        return menu

    def choose(self, entry_from_bottom):
        """Chooses a menu entry by the keyboard: Up `entry_from_bottom` times
        (Exit 1, Restore 2, About 3; the separators are passed over), Return."""
        self.session.tool("xdotool", "key", *(["Up"] * entry_from_bottom), "Return")

    def click_the_last_entry(self, menu):
        """Chooses the menu's last entry (Exit) with the pointer: a click
        on the menu, which no window of ours may take from it."""
        x, y, width, height = self.session.geometry(menu)
        self.session.click(x + width // 2, y + height - MENU_EDGE_AND_HALF_AN_ENTRY)

    def assert_shown_over_the_main_window(self, dialog):
        s = self.session
        s.wait_for(lambda: s.mapped(self.main) and s.mapped(dialog), STEP_SECONDS,
                   "the interface and its dialog are not both shown:\n" + s.describe_screen())
        # The root's children from the top of the stack down, each with the windows inside it.
        order = {window: index for index, (top, inside) in enumerate(s.top_level_windows())
                 for window in inside}
        self.assertLess(order[dialog], order[self.main], "the dialog lies under the main window:\n" +
                        s.describe_screen())

    # --- the cases -----------------------------------------------------------
    def test_options_restore_then_exit(self):
        options = self.open_with_click((OPTIONS_FROM_BOTTOM[0], SCREEN[1] - OPTIONS_FROM_BOTTOM[1]))
        self.tray_menu()
        self.choose(2)  # Restore
        self.assert_shown_over_the_main_window(options)
        self.tray_menu()
        self.choose(1)  # Exit
        self.assert_ended_cleanly()

    def test_quit_question_exit(self):
        self.open_with_click((QUIT_FROM_BOTTOM[0], SCREEN[1] - QUIT_FROM_BOTTOM[1]))
        self.tray_menu()
        self.choose(1)
        self.assert_ended_cleanly()

    def test_buy_dialog_exit(self):
        s = self.session
        s.activate_as_a_task_bar_does(self.main)
        s.click(*PORTFOLIO_VIEW)
        self.open_with_click(TRANSACTIONS_MENU)
        before = self.shown_windows()
        s.tool("xdotool", "key", "Down", "Return")  # Buy
        self.new_window(before)
        self.click_the_last_entry(self.tray_menu())
        self.assert_ended_cleanly()


if __name__ == "__main__":
    unittest.main(verbosity=2)
