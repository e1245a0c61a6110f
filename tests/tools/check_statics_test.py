#!/usr/bin/env python3
"""The static check names every mutable function-local static of its fixture
tree, and only those, and finds none in the source tree given by
VD_SOURCE_ROOT."""
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import check_statics  # noqa: E402

FIXTURE = os.path.join(HERE, "static_check_fixture")


def marked_lines(fixture):
    """(file, line) of every line of the fixture marked as a fault."""
    marked = set()
    for here, _, files in os.walk(fixture):
        for name in files:
            path = os.path.join(here, name)
            rel = os.path.relpath(path, fixture).replace(os.sep, "/")
            with open(path, encoding="utf-8") as f:
                for number, line in enumerate(f, 1):
                    if line.rstrip().endswith("// FAULT"):
                        marked.add((rel, number))
    return marked


class StaticCheckOnFixture(unittest.TestCase):
    def setUp(self):
        self.faults = check_statics.check(FIXTURE, ["vd"])

    def test_names_each_mutable_static_of_a_function_by_file_and_line_and_nothing_else(self):
        # Function bodies, a member function defined in its class, a lambda
        # at namespace scope and a block in a constructor with an
        # initializer list are all caught, and so is a pointer that can be
        # pointed elsewhere, whatever the constness of what it points to;
        # const objects, const pointers and references, constexpr,
        # thread_local, static members and functions, static_assert and
        # static_cast, text in strings and comments, and the context
        # accessor are not.
        named = {tuple(fault.split(":")[:2]) for fault in self.faults}
        self.assertEqual({(f, str(n)) for f, n in marked_lines(FIXTURE)}, named, "\n".join(self.faults))
        self.assertEqual(len(named), len(self.faults), "\n".join(self.faults))

    def test_the_fault_shows_the_declaration(self):
        self.assertIn("vd/lib/counter.cpp:24: mutable function-local static: static int count", self.faults)
        self.assertIn("vd/lib/counter.cpp:45: mutable function-local static: static std::map<const int*, int> seen",
                      self.faults)
        self.assertIn("vd/lib/counter.cpp:65: mutable function-local static: static const char* last", self.faults)

    def test_the_command_fails_on_the_fixture(self):
        self.assertEqual(1, check_statics.main(["check_statics.py", FIXTURE]))


class StaticCheckOnSourceTree(unittest.TestCase):
    def test_no_function_keeps_a_mutable_static_outside_the_contexts(self):
        root = os.environ.get("VD_SOURCE_ROOT")
        if not root:
            self.skipTest("VD_SOURCE_ROOT is not set")
        faults = check_statics.check(root, ["vd"])
        self.assertEqual([], faults, "\n" + "\n".join(faults))


if __name__ == "__main__":
    unittest.main()
