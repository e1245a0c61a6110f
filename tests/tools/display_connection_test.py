"""The staged program's connection to its X display carries no file
descriptor: the program, a fresh copy of the demo at its first start on a
private X server, draws its windows without the server's shared-memory
images, whose memory the server passes over the connection as a descriptor
and which it would map from the server's memory file. On a busy machine
such an answer once came without its descriptor, and the connection broke.

  display_connection_test.py <build folder>
"""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop_session import tools_missing  # noqa: E402
from program_walk import WalkSession  # noqa: E402

BUILD = sys.argv.pop(1) if len(sys.argv) > 1 else "."
MISSING_TOOLS = tools_missing("openbox")
# How the X server names the memory it shares with a client (memfd_create).
SERVER_MEMORY = "/memfd:xorg"


@unittest.skipIf(MISSING_TOOLS, "missing (scripts/setup installs them): %s" % MISSING_TOOLS)
class DisplayConnection(unittest.TestCase):
    def test_the_program_maps_no_memory_of_its_x_server(self):
        with WalkSession(BUILD, "openbox") as session:
            session.first_start_with_notice()
            with open("/proc/%d/maps" % session.program.pid) as maps:
                shared = [line for line in maps.read().splitlines() if SERVER_MEMORY in line]
            self.assertEqual([], shared)


if __name__ == "__main__":
    unittest.main(verbosity=2)
