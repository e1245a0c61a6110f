#!/usr/bin/env python3
"""The layer check fails on its fixture tree, naming each fault, and passes
on the source tree given as its argument."""
import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import check_layers  # noqa: E402

FIXTURE = os.path.join(HERE, "layer_check_fixture")
FIXTURE_FOLDERS = ["lib_a", "lib_b", "lib_c", "vd"]


def marked_lines(fixture):
    """(file, line) of every include of the fixture marked as a fault; the
    mark of a directive continued over several lines is on its last line,
    and the directive is named by its first."""
    marked = set()
    for here, _, files in os.walk(fixture):
        for name in files:
            path = os.path.join(here, name)
            with open(path, encoding="utf-8") as f:
                first = None
                for number, line in enumerate(f, 1):
                    first = first or number
                    if line.rstrip().endswith("// FAULT"):
                        marked.add((os.path.relpath(path, fixture), str(first)))
                    if not line.rstrip("\n").endswith("\\"):
                        first = None
    return marked


def include_faults(faults):
    """(file, line) of every fault named at an include of a C or C++ file."""
    named = set()
    for fault in faults:
        place, _, text = fault.partition(": ")
        path, _, line = place.rpartition(":")
        if path.endswith(check_layers.SOURCE_SUFFIXES) and "include" in text:
            named.add((path, line))
    return named


class LayerCheckOnFixture(unittest.TestCase):
    def setUp(self):
        self.faults = check_layers.check(FIXTURE, FIXTURE_FOLDERS)

    def has(self, text):
        return any(text in fault for fault in self.faults)

    def test_a_cycle_by_links_and_by_includes_is_named_with_its_places(self):
        self.assertTrue(self.has("cycle by links among 2 libraries: fix_a fix_b"), self.faults)
        self.assertTrue(self.has("cycle by includes among 2 libraries: fix_a fix_b"), self.faults)
        self.assertTrue(self.has("lib_b/b.cpp:2: fix_b -> fix_a"), self.faults)

    def test_an_include_of_a_library_not_linked_is_named_with_file_and_line(self):
        self.assertTrue(self.has("lib_b/b.cpp:4: includes lib_c/c.h of fix_c, which fix_b does not link"),
                        self.faults)

    def test_every_include_at_fault_is_named_and_no_other(self):
        # Quoted and angled names, any spacing, comments and %: around the
        # directive, #include_next and #import, a directive continued on the
        # next line, a C source; not system headers, comments (one continued
        # on the next line too) or raw strings. Test libraries and programs
        # are read from the fixture's tests/CMakeLists.txt and the folders it
        # adds. An include through a macro, of a header that no target
        # lists, or of a library listed later is at fault too.
        self.assertEqual(marked_lines(FIXTURE), include_faults(self.faults), "\n".join(self.faults))

    def test_the_fault_names_what_is_included_and_what_is_not_linked(self):
        for fault in ("lib_a/a.cpp:4: includes lib_c/c.h of fix_c, which fix_a does not link",
                      "lib_c/c.cpp:2: includes the test header tests/support/fixture.h",
                      "tests/support/fixture.cpp:3: includes lib_c/c.h of fix_c, which fix_test_support does not link",
                      "tests/lib_c/c_test.cpp:4: includes lib_b/b.h of fix_b, which fix_c_tests does not link",
                      "lib_a/a.cpp:21: includes lib_c/c.h of fix_c, which fix_a does not link",
                      "lib_c/c_impl.c:2: includes vd/program.h of fix_program, which fix_c does not link",
                      "tests/lib_c/more_test.cpp:2: includes tests/lib_c/helper.hpp, which no target lists"):
            self.assertIn(fault, self.faults)

    def test_an_include_through_a_macro_is_named_once_as_unreadable(self):
        # shared_fixture.cpp is compiled into two programs.
        named = [fault for fault in self.faults if fault.startswith("tests/lib_c/shared_fixture.cpp:2:")]
        self.assertEqual(["tests/lib_c/shared_fixture.cpp:2: include through a macro cannot be read: "
                          "FIXTURE_HEADER"], named)

    def test_link_interface_multiplicity_is_refused(self):
        self.assertTrue(self.has("lib_b/CMakeLists.txt:5: LINK_INTERFACE_MULTIPLICITY is set"), self.faults)

    def test_a_source_file_of_no_library_is_named(self):
        self.assertTrue(self.has("lib_c/orphan.cpp:1: belongs to no library"), self.faults)
        self.assertTrue(self.has("lib_c/detail.inl:1: belongs to no library"), self.faults)

    def test_each_file_has_one_owner_and_each_library_its_own_folder(self):
        # A header of two libraries, and of a library and a program, a test
        # source compiled into two programs, an include folder inside another
        # library's folder (given to the target, to every target of the
        # folder, or through a generator expression), and a test library
        # that brings the program into a test of a folder below it: each
        # named at the CMake line that makes it.
        for fault in (
                "lib_c/CMakeLists.txt:2: fix_c lists lib_c/shared.h, which fix_a lists too "
                "(lib_a/CMakeLists.txt:2)",
                "tests/lib_c/CMakeLists.txt:3: fix_c_more_tests lists lib_a/a.h, which fix_a lists too "
                "(lib_a/CMakeLists.txt:2)",
                "tests/lib_c/CMakeLists.txt:3: fix_c_more_tests lists tests/lib_c/shared_fixture.cpp, "
                "which fix_c_tests lists too (tests/lib_c/CMakeLists.txt:1)",
                "lib_b/CMakeLists.txt:7: fix_b adds the include folder lib_c, which lies in the folder of fix_c",
                "lib_a/CMakeLists.txt:4: fix_a adds the include folder lib_b, which lies in the folder of fix_b",
                "lib_c/CMakeLists.txt:4: fix_c adds the include folder lib_a, which lies in the folder of fix_a",
                "tests/CMakeLists.txt:10: fix_program_support links fix_program of the program into the "
                "tests of folders whose libraries do not link it: fix_c_tests (lib_c)"):
            self.assertIn(fault, self.faults)

    def test_the_libraries_stand_on_those_listed_before_them(self):
        # The list in vd/CMakeLists.txt puts view before base, which view
        # links and includes; an entry names no folder, and a library of vd/
        # lies in no listed folder.
        order = "listed after it in VD_LIBRARY_FOLDERS (vd/CMakeLists.txt:5)"
        for fault in (
                f"vd/view/CMakeLists.txt:2: fix_view links fix_base, {order}",
                f"vd/view/view.cpp:1: fix_view includes vd/base/base.h of fix_base, {order}",
                "vd/CMakeLists.txt:5: VD_LIBRARY_FOLDERS lists gone, which names no folder",
                "vd/CMakeLists.txt:2: fix_program lies in no folder that VD_LIBRARY_FOLDERS "
                "(vd/CMakeLists.txt:5) lists"):
            self.assertIn(fault, self.faults)
        # base may link view, listed before it, and a library of base the other.
        self.assertFalse(self.has("fix_base links fix_view"), self.faults)
        self.assertFalse(self.has("fix_base_more links"), self.faults)

    def test_links_through_generator_expressions_and_folder_wide_links_are_read(self):
        # fix_base links fix_view through $<LINK_ONLY:...>; link_libraries()
        # in view's folder makes fix_view link fix_base.
        for fault in ("cycle by links among 2 libraries: fix_base fix_view",
                      "  vd/base/CMakeLists.txt:2: fix_base -> fix_view",
                      "  vd/view/CMakeLists.txt:2: fix_view -> fix_base"):
            self.assertIn(fault, self.faults)

    def test_nothing_else_is_reported(self):
        self.assertFalse(self.has("fix_c ->"), self.faults)
        # The root is every target's include folder; a source file of one
        # program and a header of one library are no fault.
        self.assertFalse(self.has("include folder ."), self.faults)
        self.assertEqual(1, sum(" lists " in fault for fault in self.faults if "shared.h" in fault), self.faults)
        self.assertFalse(self.has("lists tests/lib_c/c_test.cpp"), self.faults)


class GeneratorExpressions(unittest.TestCase):
    def test_the_names_a_generator_expression_wraps_are_read_as_far_as_its_text_shows(self):
        for arg, words in (
                ("lib", ["lib"]),
                ("$<LINK_ONLY:lib>", ["lib"]),
                ("$<BUILD_INTERFACE:/src/lib_a>", ["/src/lib_a"]),
                ("$<$<CONFIG:Debug>:lib>", ["lib"]),
                ("$<IF:$<BOOL:x>,a,$<LINK_ONLY:b>>", ["a", "b"]),
                ("$<LINK_LIBRARY:WHOLE_ARCHIVE,a,b>", ["a", "b"]),
                ("$<LINK_ONLY:$<TARGET_NAME:t>>", ["t"]),
                ("$<TARGET_FILE:x>", []),
                ("$<INSTALL_INTERFACE:include>", []),
                ("$<CONFIG>", []),
                ("x$<LINK_ONLY:a>", []),
                ("$<LINK_ONLY:a>$<LINK_ONLY:b>", [])):
            self.assertEqual(words, check_layers.plain_words(arg), arg)


class LayerCheckOnSourceTree(unittest.TestCase):
    def test_the_libraries_form_a_one_way_graph(self):
        root = os.environ.get("VD_SOURCE_ROOT")
        if not root:
            self.skipTest("VD_SOURCE_ROOT is not set")
        folders = check_layers.product_folders(root)
        for folder in ("vd", "platform", "arkbel", "dravent", "updater", "modules"):
            self.assertIn(folder, folders)
        faults = check_layers.check(root, folders)
        self.assertEqual([], faults, "\n" + "\n".join(faults))


if __name__ == "__main__":
    unittest.main()
