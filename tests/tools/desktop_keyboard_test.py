"""A key the desktop tests press leaves the window manager's grabs of keys in
place. The X server takes its keyboard's map from the device that sent the
last key, and the tests' keys come through the test extension's device: the
first of them changed the map, and the window manager took back its grabs
of keys and made them again: a key arriving in between (the F4 of an
Alt+F4) passes the window manager by and reaches the focused window as a
plain key, which closes nothing. The session presses its first key before
the window manager starts; openbox, run here with its debug log, says in it
whenever it reloads its bindings.
"""
import os
import unittest
from unittest import mock

import desktop_session
from desktop_session import STEP_SECONDS, DesktopSession, tools_missing

MISSING_TOOLS = tools_missing("openbox")
BINDINGS_RELOADED = "Keyboard map changed"
DEBUG_LINE = "Openbox-Debug"


@unittest.skipIf(MISSING_TOOLS, "missing (scripts/setup installs them): %s" % MISSING_TOOLS)
class KeyboardOfTheDesktopTests(unittest.TestCase):
    def test_a_key_pressed_in_a_started_session_leaves_the_window_managers_key_grabs_in_place(self):
        with mock.patch.dict(desktop_session.WINDOW_MANAGERS, {"openbox": ["openbox", "--sm-disable", "--debug"]}):
            session = DesktopSession(os.getcwd(), "openbox")
            try:
                session._start_desktop()
                session.key("alt+F4")
                # openbox handles what comes to it in order: once it has
                # switched desktops at a request sent after the key, it has
                # handled all the key brought about.
                session.tool("wmctrl", "-s", "1")
                session.wait_for(lambda: "= 1" in session.tool("xprop", "-root", "_NET_CURRENT_DESKTOP"),
                                 STEP_SECONDS, "openbox did not switch desktops")
                log = session.log("window_manager.log")
                self.assertIn(DEBUG_LINE, log)
                self.assertEqual([], [line for line in log.splitlines() if BINDINGS_RELOADED in line])
            finally:
                session.close()


if __name__ == "__main__":
    unittest.main(verbosity=2)
