"""The desktop tests' X server serves every client that connects, also in the
moment its last other client leaves. A server that resets when its last
client leaves drops a connection it has not yet set up; a window manager
starting while the session's probes came and went then said "Can't open
display" and failed a desktop test now and then on a busy machine. The
race shows only under load, so the test makes its own: a busy loop per core
for as long as it runs.
"""
import os
import shutil
import subprocess
import sys
import threading
import unittest

from desktop_session import DesktopSession

ROUNDS = 300
MISSING_TOOLS = [tool for tool in ("Xvfb", "xprop", "xdpyinfo") if not shutil.which(tool)]


class BusyLoops:
    """A busy loop per core, ended with the block."""

    def __enter__(self):
        self.loops = [subprocess.Popen([sys.executable, "-c", "while True: pass"])
                      for _ in range(os.cpu_count() or 2)]
        return self

    def __exit__(self, *exc):
        for loop in self.loops:
            loop.kill()
            loop.wait()


@unittest.skipIf(MISSING_TOOLS, "missing (scripts/setup installs them): %s" % MISSING_TOOLS)
class ServerOfTheDesktopTests(unittest.TestCase):
    def test_a_client_connecting_while_the_last_one_leaves_is_served(self):
        session = DesktopSession(os.getcwd(), "openbox")
        try:
            session._start_server()
            env = session.env

            def come_and_go():
                for _ in range(ROUNDS):
                    subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

            refusals = []
            with BusyLoops():
                leaving = threading.Thread(target=come_and_go)
                leaving.start()
                for _ in range(ROUNDS):
                    joined = subprocess.run(["xdpyinfo"], env=env, stdout=subprocess.DEVNULL,
                                            stderr=subprocess.PIPE, text=True)
                    if joined.returncode != 0:
                        refusals.append(joined.stderr.strip())
                leaving.join()
            self.assertEqual([], refusals, "%d of %d connections refused" % (len(refusals), ROUNDS))
        finally:
            session.close()


if __name__ == "__main__":
    unittest.main(verbosity=2)
