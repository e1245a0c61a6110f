#!/usr/bin/env python3
"""The static check names every piece of mutable program-wide state of its
fixture tree, and only those, and finds none in the source tree given by
VD_SOURCE_ROOT."""
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import check_statics  # noqa: E402

FIXTURE = os.path.join(HERE, "static_check_fixture")
FOLDERS = check_statics.product_folders(FIXTURE)
# The fixture's own allow-list: a cache of the calling thread, and an entry
# whose variable is gone.
FIXTURE_ALLOWED = {
    ("vd/lib/counter.cpp", "bytes"): "the calling thread's scratch buffer",
    ("vd/lib/program_state.cpp", "t_buffer"): "the calling thread's read buffer",
    ("vd/lib/program_state.cpp", "t_removed"): "a variable deleted since",
}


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
        self.faults = check_statics.check(FIXTURE, FOLDERS, FIXTURE_ALLOWED)

    def test_names_each_mutable_static_of_a_function_by_file_and_line_and_nothing_else(self):
        # Function bodies, a member function defined in its class, a lambda
        # at namespace scope and a block in a constructor with an
        # initializer list are all caught, and so is a pointer that can be
        # pointed elsewhere, whatever the constness of what it points to;
        # const objects, const pointers and references, constexpr,
        # thread_local, static members and functions, static_assert and
        # static_cast, text in strings and comments, and the context
        # accessor are not.
        #
        # Outside functions: variables at namespace scope, in an anonymous
        # namespace and at global scope, a struct defined with its variable,
        # pointers to functions (const only when the pointer is), a class's
        # static defined in a source file or inline in its class, and
        # thread_local variables not in the allow-list are caught, in vd/
        # and platform/ alike; constants, declarations (extern, functions
        # with default arguments, types, aliases), and in a context file the
        # accessor alone are not.
        #
        # In every product folder and every C and C++ suffix: variables
        # initialized by a constructor call whose arguments are names,
        # operators or calls (at namespace scope and as a function's
        # static), every name of a declaration of several, the toolkit's
        # global statics, state made by a macro (at its use), and a
        # declaration the text cannot read are caught; functions taking
        # types, and a program's state kept by the accessor of the file
        # named after its type, are not.
        named = {tuple(fault.split(":")[:2]) for fault in self.faults if "allow-list entry" not in fault}
        self.assertEqual({(f, str(n)) for f, n in marked_lines(FIXTURE)}, named, "\n".join(self.faults))
        self.assertEqual(len(named) + 1, len(self.faults), "\n".join(self.faults))

    def test_the_fault_shows_the_declaration(self):
        self.assertIn("vd/lib/counter.cpp:24: mutable function-local static: static int count", self.faults)
        self.assertIn("vd/lib/counter.cpp:45: mutable function-local static: static std::map<const int*, int> seen",
                      self.faults)
        self.assertIn("vd/lib/counter.cpp:65: mutable function-local static: static const char* last", self.faults)

    def test_the_fault_names_the_kind_of_state(self):
        for fault in ("vd/lib/program_state.cpp:13: mutable namespace-scope variable: int g_depth",
                      "vd/lib/program_state.cpp:37: mutable namespace-scope variable: "
                      "static const QString& (*getter)",
                      "vd/lib/program_state.cpp:41: mutable static class member: int Widget::s_total",
                      "vd/lib/program_state.cpp:42: thread_local variable outside the allow-list: "
                      "thread_local int t_calls",
                      "vd/lib/counter.h:26: mutable static class member: static inline int s_count",
                      "platform/part/part_state.cpp:4: mutable namespace-scope variable: bool s_registered"):
            self.assertIn(fault, self.faults)

    def test_the_fault_names_state_made_by_a_constructor_call_a_macro_or_the_toolkit(self):
        for fault in ("vd/lib/constructed.cpp:14: mutable namespace-scope variable: QString g_copy",
                      "vd/lib/constructed.cpp:21: mutable namespace-scope variable: int g_second",
                      "vd/lib/constructed.cpp:22: mutable namespace-scope variable: const int *g_lowest",
                      "vd/lib/constructed.cpp:34: mutable function-local static: static QString s_last",
                      "vd/lib/globals.hpp:8: mutable namespace-scope variable: "
                      "Q_GLOBAL_STATIC_WITH_ARGS(QString, g_globalTitle)",
                      "arkbel/codec/codec.cpp:16: mutable function-local static made by macro COUNTER: "
                      "static int hits",
                      "arkbel/codec/codec.cpp:12: mutable namespace-scope variable made by macro SIDE_TABLE: "
                      "int g_sideRows"):
            self.assertIn(fault, self.faults)

    def test_a_declaration_the_text_cannot_read_is_named_and_fails_the_command(self):
        self.assertIn("modules/unreadable/unreadable.cpp:8: cannot tell whether this declares a variable or a "
                      "function: QString g_unreadable(Elsewhere)", self.faults)
        self.assertEqual(1, check_statics.main(["check_statics.py", FIXTURE, "modules"]))

    def test_an_allow_list_entry_that_matches_no_variable_is_a_fault(self):
        # The list cannot keep excusing a variable that is gone, or one
        # renamed so that a new one slips under its entry.
        self.assertIn("vd/lib/program_state.cpp: allow-list entry t_removed matches no variable", self.faults)

    def test_the_command_fails_on_the_fixture(self):
        self.assertEqual(1, check_statics.main(["check_statics.py", FIXTURE]))


class StaticCheckOnSourceTree(unittest.TestCase):
    def test_no_mutable_program_wide_state_outside_the_contexts(self):
        root = os.environ.get("VD_SOURCE_ROOT")
        if not root:
            self.skipTest("VD_SOURCE_ROOT is not set")
        folders = check_statics.product_folders(root)
        for folder in ("arkbel", "dravent", "modules", "platform", "updater", "vd"):
            self.assertIn(folder, folders)
        faults = check_statics.check(root, folders)
        self.assertEqual([], faults, "\n" + "\n".join(faults))


if __name__ == "__main__":
    unittest.main()
