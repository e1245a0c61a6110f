"""A desktop session's end does not rest on its window manager acting on a
TERM. openbox's handler of TERM only sets a flag that its loop reads before
it goes to sleep, and a TERM that came between the two left it asleep with
nothing more to come: the session waited on it. Here the window manager
runs under a shell that takes no notice of TERM; the session's end still
ends it, through its connection to the X server, without a kill.
"""
import os
import unittest
from unittest import mock

import desktop_session
from desktop_session import DesktopSession, tools_missing

MISSING_TOOLS = tools_missing("openbox")
DEAF_TO_TERM = ["sh", "-c", "trap '' TERM; openbox --sm-disable & wait"]


@unittest.skipIf(MISSING_TOOLS, "missing (scripts/setup installs them): %s" % MISSING_TOOLS)
class EndOfTheDesktopTests(unittest.TestCase):
    def test_the_sessions_end_ends_a_window_manager_that_takes_no_notice_of_its_term(self):
        with mock.patch.dict(desktop_session.WINDOW_MANAGERS, {"openbox": DEAF_TO_TERM}):
            session = DesktopSession(os.getcwd(), "openbox")
            try:
                session._start_desktop()
            finally:
                session.close()
        ended = session.window_manager_process.returncode
        self.assertGreaterEqual(ended, 0, "the window manager had to be killed (status %d)" % ended)


if __name__ == "__main__":
    unittest.main(verbosity=2)
