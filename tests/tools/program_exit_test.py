"""The staged program, a fresh copy of the demo each time, ended in every way
a user or the desktop ends it, on a private X server under openbox with a
tint2 panel and its tray: Exit in the tray menu (the interface minimised to
the tray first, as the panel lies under the full-screen window), the quit
button with its question answered Yes, the window manager's close of the
main window (Alt+F4), SIGTERM as the session sends it at log-out, SIGHUP
(alone, and right behind SIGTERM, as a log-out that ends the session's
processes sends them) and SIGINT; and the display going away under it (the
X server ended, as a log-out ends it, or killed, as in a crash), with
nothing open, the options, the quit question, the about box or the buy dialog.

Each way must save the settings (a value changed in the store behind the
program's back is written over again at the end) and end the process with
status 0, without Qt's warning that an object was deleted twice over; the
display's loss ends it with the status that says so (69), never by a
signal (a crash).

  program_exit_test.py <build folder>
"""
import os
import signal
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop_session import STEP_SECONDS, tools_missing  # noqa: E402
from program_walk import (ABOUT_FROM_BOTTOM, BUY_ENTRY, MINIMISE_FROM_BOTTOM, OPTIONS_FROM_BOTTOM,  # noqa: E402
                          PORTFOLIO_VIEW, QUIT_FROM_BOTTOM, TRANSACTIONS_MENU, SessionForTheClass,
                          StoredSettingsChecks, WalkSession)

BUILD = sys.argv.pop(1) if len(sys.argv) > 1 else "build"
WINDOW_MANAGER = "openbox+tint2"
MISSING_TOOLS = tools_missing(WINDOW_MANAGER)
SCREEN = (1280, 800)
# The views' area between the two toolbars.
VIEW_AREA = (0, 27, SCREEN[0], SCREEN[1] - 2 * 27)
# The status of a program whose display went away, and the toolkit's warning
# that shows the display did go.
DISPLAY_LOST_STATUS = 69
CONNECTION_BROKE = "The X11 connection broke"


class ExitSteps(StoredSettingsChecks):
    """The steps every test of an end takes: the program started with its
    first windows closed and its stored settings changed behind its back,
    what the user does, and the end judged."""
    maxDiff = None

    def start_with_stored_settings_changed(self):
        self.main = self.started_with_its_first_windows_closed()
        self.change_the_stored_settings()

    # --- the program's start ---------------------------------------------
    def started_with_its_first_windows_closed(self):
        """Waits for the first start's windows, closes every window but the
        main one, and returns the main window. A window left up (the tip
        comes after the notice) would take the next click for itself."""
        s = self.session
        main, _ = s.first_start_with_notice()
        s.close_all_but(main)
        return main

    # --- the user's steps --------------------------------------------------
    def click_bottom_button(self, place):
        self.session.tool("xdotool", "mousemove", str(place[0]), str(SCREEN[1] - place[1]), "click", "1")

    def window_after_click(self, place):
        before = self.session.program_ids()
        self.session.click(*place)
        return self.new_window(before)

    def open_from_the_bottom_toolbar(self, place):
        self.window_after_click((place[0], SCREEN[1] - place[1]))

    def open_the_buy_dialog(self):
        self.session.click_and_wait_for_redraw(*PORTFOLIO_VIEW, VIEW_AREA)
        self.window_after_click(TRANSACTIONS_MENU)
        self.window_after_click(BUY_ENTRY)

    def new_window(self, before):
        s = self.session
        found = []

        def appeared():
            found[:] = [w for w in s.program_ids() if w not in before and s.shows_on(w, (0, 0) + SCREEN)]
            return bool(found)

        s.wait_for(appeared, STEP_SECONDS, lambda: "no new window came up:\n" + s.program_log())
        return found[-1]


@unittest.skipIf(MISSING_TOOLS, "missing (scripts/setup installs them): %s" % MISSING_TOOLS)
class ProgramExit(ExitSteps, SessionForTheClass, unittest.TestCase):
    """The ways out that leave the desktop session running: one session,
    the program started afresh in it for each."""
    BUILD, WINDOW_MANAGER, SCREEN = BUILD, WINDOW_MANAGER, SCREEN

    def setUp(self):
        self.start_afresh()
        self.start_with_stored_settings_changed()

    def test_exit_in_the_tray_menu(self):
        s = self.session
        self.click_bottom_button(MINIMISE_FROM_BOTTOM)
        s.wait_for(lambda: not s.mapped(self.main), STEP_SECONDS, "the interface did not go to the tray")
        icon = []
        s.wait_for(lambda: icon.append(s.tray_icon_and_panel()) or icon[-1], STEP_SECONDS, "no icon in the tray")
        x, y, width, height = s.geometry(icon[-1][0])
        before = s.program_ids()
        s.tool("xdotool", "mousemove", str(x + width // 2), str(y + height // 2), "click", "3")
        menu = self.new_window(before)
        # The menu's last entry is Exit.
        s.tool("xdotool", "key", "Up", "Return")
        self.assert_ended_cleanly()

    def test_quit_button_answered_yes(self):
        s = self.session
        before = s.program_ids()
        self.click_bottom_button(QUIT_FROM_BOTTOM)
        question = self.new_window(before)
        s.tool("xdotool", "windowactivate", "--sync", hex(question))
        s.tool("xdotool", "key", "Return")
        self.assert_ended_cleanly()

    def test_close_of_the_main_window(self):
        self.session.tool("xdotool", "windowactivate", "--sync", hex(self.main))
        self.session.tool("xdotool", "key", "alt+F4")
        self.assert_ended_cleanly()

    def test_sigterm_at_log_out(self):
        self.session.program.send_signal(signal.SIGTERM)
        self.assert_ended_cleanly()

    def test_sighup_when_the_session_goes(self):
        self.session.program.send_signal(signal.SIGHUP)
        self.assert_ended_cleanly()

    def test_sighup_right_behind_sigterm_at_log_out(self):
        # Both arrive before the program has begun to end: the second must
        # neither end the process at once nor start a second end.
        self.session.program.send_signal(signal.SIGTERM)
        self.session.program.send_signal(signal.SIGHUP)
        self.assert_ended_cleanly()

    def test_sigint_from_a_terminal(self):
        self.session.program.send_signal(signal.SIGINT)
        self.assert_ended_cleanly()


@unittest.skipIf(MISSING_TOOLS, "missing (scripts/setup installs them): %s" % MISSING_TOOLS)
class DisplayLost(ExitSteps, unittest.TestCase):
    """The X server goes away under the running program, ended as a log-out
    ends it or killed as in a crash, with nothing open and with each kind of
    window up: a modeless dialog (the options) and the boxes that run an event
    loop of their own (the quit question, the about box). Each case has a
    session of its own, whose server it ends."""

    CASES = [
        ("nothing open", lambda self: None, "terminate"),
        ("the options open", lambda self: self.open_from_the_bottom_toolbar(OPTIONS_FROM_BOTTOM), "kill"),
        ("the quit question open", lambda self: self.open_from_the_bottom_toolbar(QUIT_FROM_BOTTOM), "terminate"),
        ("the about box open", lambda self: self.open_from_the_bottom_toolbar(ABOUT_FROM_BOTTOM), "kill"),
        ("the buy dialog open", lambda self: self.open_the_buy_dialog(), "terminate"),
    ]

    def test_the_settings_are_saved_and_the_program_ends_with_its_status(self):
        for what, open_it, server_end in self.CASES:
            with self.subTest(what), WalkSession(BUILD, WINDOW_MANAGER, SCREEN) as self.session:
                self.start_with_stored_settings_changed()
                open_it(self)
                self.session.end_server(server_end)
                self.assert_ended_cleanly(DISPLAY_LOST_STATUS)
                self.assertIn(CONNECTION_BROKE, self.session.program_log())

if __name__ == "__main__":
    unittest.main(verbosity=2)
