#!/usr/bin/env python3
"""The statics check names every piece of mutable program-wide state that
the objects of its fixture tree hold, and only those, and finds none in the
build folder given by VD_BUILD_DIR (with its sources at VD_SOURCE_ROOT).

The fixture is compiled by the test itself, as the build compiles the
product, into a temporary build folder with its own compile_commands.json."""
import contextlib
import io
import json
import os
import shlex
import subprocess
import sys
import tempfile
import unittest
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import check_statics  # noqa: E402

FIXTURE = os.path.join(HERE, "static_check_fixture")
# The fixture's own allow-list: one static that fits, one that names two
# symbols (a static and its namesake in a nested block), one whose variable
# is gone.
FIXTURE_ALLOWED = {
    "fixture::loadedForms()::list": "the forms alive in the process",
    "fixture::recentForms(int)::list": "the forms opened last",
    "fixture::removed()::gone": "a variable deleted since",
}
# A source the build generates: left out, whatever it holds.
GENERATED = "int g_generated = 0;\nint bump() { return ++g_generated; }\n"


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
                        marked.add((rel, str(number)))
    return marked


def qt_flags():
    return shlex.split(subprocess.run(["pkg-config", "--cflags", "Qt6Core"], capture_output=True, text=True,
                                      check=True).stdout)


def build_fixture(build):
    """Compiles every source of the fixture and a generated one into the
    build folder, and writes its compile_commands.json."""
    generated = os.path.join(build, "autogen", "moc_titles.cpp")
    os.makedirs(os.path.dirname(generated))
    with open(generated, "w", encoding="utf-8") as f:
        f.write(GENERATED)
    sources = [generated] + [os.path.join(here, name) for here, _, files in os.walk(FIXTURE) for name in files
                             if name.endswith(".cpp")]
    flags = ["-std=c++20", "-O2", "-fPIC", "-I" + FIXTURE] + qt_flags()
    entries = []
    for k, source in enumerate(sorted(sources)):
        words = ["c++"] + flags + ["-o", "objects/%d.o" % k, "-c", source]
        entries.append({"directory": build, "command": shlex.join(words), "file": source})
    os.makedirs(os.path.join(build, "objects"))
    with ThreadPoolExecutor(2) as pool:
        runs = pool.map(lambda e: subprocess.run(shlex.split(e["command"]), cwd=build, capture_output=True,
                                                 text=True), entries)
        failed = [run.stderr for run in runs if run.returncode]
    if failed:
        raise RuntimeError("the fixture does not compile:\n" + "\n".join(failed))
    with open(os.path.join(build, "compile_commands.json"), "w", encoding="utf-8") as f:
        json.dump(entries, f)


class StaticCheckOnFixture(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.build = tempfile.TemporaryDirectory()
        build_fixture(cls.build.name)
        cls.judgement = check_statics.check(FIXTURE, cls.build.name, FIXTURE_ALLOWED)
        cls.faults = cls.judgement.faults

    @classmethod
    def tearDownClass(cls):
        cls.build.cleanup()

    def test_names_each_planted_form_by_file_and_line_and_nothing_else(self):
        # Braced statics, a nested block's namesake, a const pointer or
        # reference, a const auto made by new or by a function's result the
        # size of a pointer, globals behind alignas, decltype and
        # attributes, a static in a noexcept lambda, state made by a macro,
        # an inline variable of a header (once for its two objects), a
        # static named as a constant of an included header, a second static
        # of an allowed name and a declaration the text cannot read,
        # variables in sections of their own names (two named like the
        # sections made read-only once loaded), const objects of classes
        # with a mutable member (its own, a base's or a member's), const
        # owning and shared pointers (in a function, at namespace scope,
        # inline in a header), const closures with captures (a lambda, a
        # std::function), const objects of classes with a mutable member or
        # an owning pointer member named through an alias or auto, a
        # structured binding, a reference keeping a temporary alive, such a
        # temporary of a class with a mutable member behind a reference made
        # read-only once loaded, a variable template and a local class's
        # static all fail; constants
        # (braced, hidden behind auto, inline in a header, the toolkit's
        # QString, a plain class through an alias or auto, a template's
        # argument, a namesake in another namespace), a variable in a
        # section made read-only once loaded, the context accessor, the
        # allowed static, the toolkit's tables, the toolchain's guards and
        # the sources of tests or generated by the build do not.
        named = [tuple(fault.split(":")[:2]) for fault in self.faults if "allow-list entry" not in fault]
        self.assertEqual(marked_lines(FIXTURE), set(named), "\n".join(self.faults))
        self.assertEqual(len(named), len(set(named)), "\n".join(self.faults))

    def test_the_fault_names_the_kind_the_declaration_and_the_symbol(self):
        for fault in ("vd/lib/braces.cpp:14: thread-local variable: static thread_local int perThread "
                      "[fixture::braced(int)::perThread]",
                      "vd/lib/pointers.cpp:15: mutable static: static auto* const dialog [fixture::dialog()::dialog]",
                      "vd/lib/pointers.cpp:27: mutable static: static const auto handle "
                      "[fixture::hiddenPointer()::handle]",
                      "vd/lib/pointers.cpp:38: cannot tell whether this is a constant: static const auto found "
                      "[fixture::foundDialog()::found]",
                      "vd/lib/globals.cpp:24: mutable static: static int calls "
                      "[fixture::kCalled::{lambda()#1}::operator()() const::calls]",
                      "vd/lib/globals.cpp:41: mutable static: static int hits (made by macro COUNTER) "
                      "[fixture::counted()::hits]",
                      "vd/lib/globals.cpp:27: cannot tell whether this is a constant: "
                      "const std::string kUnreadable(kElsewhere) [fixture::kUnreadable]",
                      "vd/lib/sections.cpp:10: mutable static: int g_sectioned [fixture::g_sectioned]",
                      "vd/lib/sections.cpp:11: thread-local variable: thread_local int t_sectioned "
                      "[fixture::t_sectioned]",
                      "vd/lib/sections.cpp:12: mutable static: int g_initArrayNamed [fixture::g_initArrayNamed]",
                      "vd/lib/sections.cpp:13: mutable static: int g_relroNamed [fixture::g_relroNamed]",
                      "vd/lib/sections.cpp:16: const object of a class with a mutable member: "
                      "const CountedCache kCounted [fixture::kCounted]",
                      "vd/lib/sections.cpp:21: const object of a class with a mutable member: "
                      "static const CacheHolder holder [fixture::countedTwice()::holder]"):
            self.assertIn(fault, self.faults)

    def test_a_const_name_is_judged_by_what_it_holds(self):
        for fault in ("vd/lib/holders.cpp:32: const owning or shared pointer: const std::unique_ptr<Label> kLabel "
                      "[fixture::kLabel]",
                      "vd/lib/holders.cpp:33: const owning or shared pointer: const std::shared_ptr<int> kCounter "
                      "[fixture::kCounter]",
                      "vd/lib/holders.cpp:34: const closure with captures: const auto kBump [fixture::kBump]",
                      "vd/lib/holders.cpp:35: const closure with captures: const std::function<int()> kNext "
                      "[fixture::kNext]",
                      "vd/lib/holders.cpp:36: const object of a class with a mutable member: const Recall kRecalled "
                      "[fixture::kRecalled]",
                      "vd/lib/holders.cpp:37: const object of a class with a mutable member: const auto kMemo "
                      "[fixture::kMemo]",
                      "vd/lib/holders.cpp:38: const object of a class with an owning pointer member: "
                      "const Ledger kLedger [fixture::kLedger]",
                      "vd/lib/holders.cpp:45: const owning or shared pointer: static const std::unique_ptr<Label> "
                      "label [fixture::heldBehindConst()::label]",
                      "vd/lib/holders.h:24: const owning or shared pointer: inline const std::unique_ptr<Label> "
                      "kHeaderLabel [fixture::kHeaderLabel in the object of vd/lib/holders.cpp]"):
            self.assertIn(fault, self.faults)

    def test_variables_named_apart_from_their_declarators_are_found_and_judged(self):
        # Each is judged by its declaration, never passed over as one the
        # text does not declare.
        for fault in ("vd/lib/declared_apart.cpp:19: mutable static: static auto [g_first, g_second] "
                      "[fixture::[g_first, g_second]]",
                      "vd/lib/declared_apart.cpp:20: mutable static: const auto& kBound [fixture::kBound]",
                      "vd/lib/declared_apart.cpp:21: const object of a class with a mutable member: "
                      "const Counted& kCountedRef [reference temporary for fixture::kCountedRef]",
                      "vd/lib/declared_apart.cpp:22: mutable static: inline int g_perType "
                      "[fixture::g_perType<fixture::Tally>]",
                      "vd/lib/declared_apart.cpp:29: mutable static: static int calls "
                      "[fixture::declaredApart()::Local::next()::calls]"):
            self.assertIn(fault, self.faults)
        self.assertEqual([], [fault for fault in self.faults if "no declaration" in fault])

    def test_an_allow_list_entry_must_match_exactly_one_symbol(self):
        # An entry that matches two symbols would excuse a static planted
        # beside the allowed one; one that matches none outlived its case.
        self.assertIn("allow-list entry fixture::recentForms(int)::list matches 2 symbols", self.faults)
        self.assertIn("allow-list entry fixture::removed()::gone matches 0 symbols", self.faults)
        self.assertEqual({"fixture::loadedForms()::list": "the forms alive in the process"}, self.judgement.allowed)

    def test_each_passing_form_is_counted_in_its_category(self):
        # Constants: two braced ones in a function, a table behind auto,
        # three at namespace scope (one an int set by a call), two inline in
        # a header (one of them a function's static), the QString, a plain
        # class through an alias and through auto, a template that takes a
        # class with a mutable member only as an argument and a plain class
        # named like one with a mutable member; the toolkit's type
        # description, its cache of the type's number and its version mark.
        self.assertEqual({"allowed": 1, "constant": 13, "context": 1, "toolkit": 3},
                         dict(self.judgement.counts))

    def test_the_command_fails_on_the_fixture(self):
        with contextlib.redirect_stdout(io.StringIO()) as out:
            self.assertEqual(1, check_statics.main(["check_statics.py", FIXTURE, self.build.name]))
        self.assertIn("vd/lib/pointers.cpp:15: mutable static", out.getvalue())


class StaticCheckOnBuildTree(unittest.TestCase):
    def test_no_mutable_program_wide_state_outside_the_contexts(self):
        root, build = os.environ.get("VD_SOURCE_ROOT"), os.environ.get("VD_BUILD_DIR")
        if not root or not build:
            self.skipTest("VD_SOURCE_ROOT or VD_BUILD_DIR is not set")
        judgement = check_statics.check(root, build)
        self.assertEqual([], judgement.faults, "\n" + "\n".join(judgement.faults + check_statics.summary(judgement)))


if __name__ == "__main__":
    unittest.main()
