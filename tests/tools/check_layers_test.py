#!/usr/bin/env python3
"""The layer check passes on its fixture tree and fails, naming each fault,
on a copy of it with one fault planted at a time (configured with Ninja and
its libraries built, in one build folder that each plant configures
again); and it passes on the build folder given in VD_BUILD_DIR."""
import os
import shutil
import subprocess
import sys
import tempfile
import textwrap
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import check_layers  # noqa: E402
import cxx_text  # noqa: E402

FIXTURE = os.path.join(HERE, "layer_check_fixture")
LIBRARIES = ["fix_base", "fix_core", "fix_tools", "fix_mid", "fix_shell"]
VD_ORDER = "listed after it in VD_LIBRARY_FOLDERS (vd/CMakeLists.txt:1)"
BATCH_LEAK = "using namespace at file scope in a file compiled in a batch, where it reaches the files after it"

# name: (edits, expected faults). An edit appends its text to a file (made
# if missing), or replaces the text before "=>" with the text after it.
# fix_core links fix_base; fix_tools and fix_mid link fix_core; fix_shell
# links fix_mid; the program links fix_shell.
CYCLE = ("cycle by links among 3 targets: fix_core fix_mid fix_shell (CMake orders them in a chain that no "
         "command wrote); fix_core, listed first, links one listed after it")
PLANTS = {
    "link set as a property": (
        {"vd/core/CMakeLists.txt": "set_property(TARGET fix_core APPEND PROPERTY LINK_LIBRARIES fix_shell)\n"},
        [CYCLE]),
    "link in the interface": (
        {"vd/core/CMakeLists.txt":
            'set_target_properties(fix_core PROPERTIES INTERFACE_LINK_LIBRARIES "fix_base;fix_shell")\n'},
        # fix_mid and fix_tools link fix_core, and with it fix_shell. CMake
        # points the edge into a cycle at the cycle's first target.
        ["cycle by links among 2 targets: fix_mid fix_shell (CMake orders them in a chain that no command "
         "wrote); fix_mid, listed first, links one listed after it",
         f"vd/tools/CMakeLists.txt:1: fix_tools links fix_mid, {VD_ORDER}"]),
    "link to a name if it exists": (
        {"vd/core/CMakeLists.txt": "target_link_libraries(fix_core PUBLIC $<TARGET_NAME_IF_EXISTS:fix_shell>)\n"},
        [CYCLE]),
    "objects of another library": (
        {"vd/core/CMakeLists.txt": "target_sources(fix_core PRIVATE $<TARGET_OBJECTS:fix_shell>)\n"},
        [CYCLE, f"vd/core/CMakeLists.txt:2: fix_core takes the objects of fix_shell, {VD_ORDER}",
         # fix_shell's objects, now in fix_core's archive, take fix_mid's symbol.
         "libfix_core.a takes mid_value() from libfix_mid.a, listed after it"]),
    "link to a name put together": (
        {"vd/core/CMakeLists.txt": "set(upper fix_)\nstring(APPEND upper shell)\n"
                                   "target_link_libraries(fix_core PRIVATE ${upper})\n"},
        [CYCLE]),
    "link through a called command": (
        {"vd/core/CMakeLists.txt": "cmake_language(CALL target_link_libraries fix_core PRIVATE fix_shell)\n"},
        [CYCLE]),
    "function declared by hand": (
        {"vd/core/core.cpp": "int shell_value();\nint core_reaches_up() { return shell_value(); }\n"},
        ["libfix_core.a takes shell_value() from libfix_shell.a, listed after it"]),
    "same-rank symbol over a build-order dependency": (
        # fix_core_extra shares fix_core's folder and rank; fix_core only
        # waits for it to be built, so its symbol is missing from the link.
        {"vd/core/CMakeLists.txt": "vd_add_library(fix_core_extra SOURCES extra.cpp)\n"
                                   "add_dependencies(fix_core fix_core_extra)\n",
         "vd/core/extra.cpp": "int extra_value() { return 3; }\n",
         "vd/core/core.cpp": "int extra_value();\nint core_takes_extra() { return extra_value(); }\n"},
        ["libfix_core.a takes extra_value() from libfix_core_extra.a, which it does not link"]),
    "listed file of an unknown kind": (
        {"vd/core/CMakeLists.txt": "target_sources(fix_core PRIVATE core.tpp)\n",
         "vd/core/core.tpp": '#include "vd/shell/shell.h"\n'},
        ["vd/core/CMakeLists.txt:2: fix_core lists vd/core/core.tpp, a kind of file that no check reads"]),
    "using namespace in a batched file": (
        {"tests/vd/core/core_test.cpp": "namespace more {}\nusing namespace more;\nnamespace {\nusing namespace more;\n}\n"
                                        "namespace helpers {\nusing namespace more;\n}\n",
         "tests/vd/core/main_test.cpp": "namespace helpers {}\n"},
        [f"tests/vd/core/core_test.cpp:{line}: {BATCH_LEAK}" for line in (11, 13)]
        + ["tests/vd/core/core_test.cpp:16: using namespace in namespace helpers, which "
           "tests/vd/core/main_test.cpp opens after it in their batch"]),
    "order list in a form that cannot be read": (
        {"vd/CMakeLists.txt": "list(APPEND VD_LIBRARY_FOLDERS extra)\n"},
        ["vd/CMakeLists.txt:1: VD_LIBRARY_FOLDERS is written in a form that the layer check cannot read"]),
    # What only the text shows, and the files each target lists: planted
    # together, since none hides another.
    "includes, files and folders": (
        {"vd/tools/CMakeLists.txt": "target_link_libraries(fix_tools PRIVATE fix_mid)\n",
         "vd/tools/tools.cpp": '#include "vd/mid/mid.h"\n',
         "vd/mid/mid.cpp": '#include "vd/tools/tools.h"\n#define HEADER "vd/core/core.h"\n#include HEADER\n'
                           '#include "loose.h"\n',
         "vd/mid/loose.h": "#pragma once\n",
         "vd/shell/shell.cpp": '#include "tests/support/support.h"\n',
         "vd/shell/CMakeLists.txt": "target_sources(fix_shell PRIVATE ../mid/mid.h)\n"
                                    "target_include_directories(fix_shell PRIVATE ../core)\n",
         "vd/CMakeLists.txt": "  shell\n)=>  shell\n  gone\n)\nadd_library(fix_stray STATIC main.cpp)",
         "tests/CMakeLists.txt": "add_library(fix_program_support STATIC support/program_support.cpp)\n"
                                 "target_link_libraries(fix_program_support PUBLIC fix_shell)\n"
                                 "add_subdirectory(platform/base)\n",
         "tests/support/program_support.cpp": "int program_support() { return 0; }\n",
         "tests/platform/base/CMakeLists.txt":
             "vd_add_test_suite(fix_base_tests SOURCES base_test.cpp LIBS fix_base fix_program_support)\n",
         "tests/platform/base/base_test.cpp": "int main() { return 0; }\n",
         "tests/vd/core/CMakeLists.txt":
             "vd_add_test_suite(fix_core_more_tests SOURCES core_test.cpp main_test.cpp LIBS fix_core)\n"},
        [f"vd/tools/CMakeLists.txt:2: fix_tools links fix_mid, {VD_ORDER}",
         f"vd/tools/tools.cpp:4: fix_tools includes vd/mid/mid.h of fix_mid, {VD_ORDER}",
         "vd/mid/mid.cpp:4: includes vd/tools/tools.h of fix_tools, which fix_mid does not link",
         "vd/mid/mid.cpp:6: include through a macro cannot be read: HEADER",
         "vd/mid/mid.cpp:7: includes vd/mid/loose.h, which no target lists",
         "vd/mid/loose.h:1: belongs to no library",
         "vd/shell/shell.cpp:4: includes the test header tests/support/support.h",
         "vd/shell/CMakeLists.txt:2: fix_shell lists vd/mid/mid.h, which fix_mid lists too",
         "vd/shell/CMakeLists.txt:3: fix_shell has the include folder vd/core, which lies in the folder of fix_core",
         "vd/CMakeLists.txt:1: VD_LIBRARY_FOLDERS lists gone, which names no folder",
         "vd/CMakeLists.txt:8: fix_stray lies in no folder that the order lists"]
        # The test library brings fix_shell, and with it fix_mid and fix_core.
        + [f"tests/CMakeLists.txt:5: fix_program_support links {library} of the program into the tests of "
           "folders whose libraries do not link it: fix_base_tests (platform)"
           for library in ("fix_core", "fix_mid", "fix_shell")]
        + [f"tests/vd/core/CMakeLists.txt:1: fix_core_tests lists tests/vd/core/{name}, "
           "which fix_core_more_tests lists too" for name in ("core_test.cpp", "main_test.cpp")]),
}


def plant(tree, edits):
    for name, text in edits.items():
        path = os.path.join(tree, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        if "=>" in text:
            old, new = text.split("=>")
            with open(path, encoding="utf-8") as f:
                content = f.read()
            assert old in content, (name, old)
            text, mode = content.replace(old, new), "w"
        else:
            mode = "a"
        with open(path, mode, encoding="utf-8") as f:
            f.write(text)


def lay_out(fixture, tree):
    """Makes the tree a copy of the fixture again: a file that differs is
    written anew, so that its time tells the build to compile it again, and
    a file the fixture does not have is removed."""
    wanted = set()
    for here, _, files in os.walk(fixture):
        for name in files:
            rel = os.path.relpath(os.path.join(here, name), fixture)
            wanted.add(rel)
            with open(os.path.join(fixture, rel), encoding="utf-8") as f:
                text = f.read()
            path = os.path.join(tree, rel)
            if os.path.isfile(path):
                with open(path, encoding="utf-8") as f:
                    if f.read() == text:
                        continue
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
    for here, _, files in os.walk(tree):
        for name in files:
            if os.path.relpath(os.path.join(here, name), tree) not in wanted:
                os.remove(os.path.join(here, name))


def run(*command):
    subprocess.run(command, check=True, stdout=subprocess.DEVNULL)


class LayerCheckOnFixture(unittest.TestCase):
    """One copy of the fixture and one build folder: each plant is made in
    a fresh copy of the fixture's files, configured and its libraries
    built again."""

    @classmethod
    def setUpClass(cls):
        cls.scratch = tempfile.mkdtemp(prefix="layer_check_")
        cls.tree = os.path.join(cls.scratch, "tree")
        cls.build = os.path.join(cls.scratch, "build")
        cls.timings = []

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.scratch)
        for name, seconds in cls.timings:
            print(f"{seconds:5.1f} s  {name}", file=sys.stderr)

    def faults_with(self, name, edits):
        start = time.monotonic()
        lay_out(FIXTURE, self.tree)
        plant(self.tree, edits)
        if not os.path.isdir(self.build):
            # The query first, so that the first configure answers it.
            os.makedirs(os.path.join(self.build, ".cmake/api/v1/query"))
            open(os.path.join(self.build, ".cmake/api/v1/query/codemodel-v2"), "w").close()
            run("cmake", "-S", self.tree, "-B", self.build, "-G", "Ninja")
        else:
            run("cmake", self.build)
        run("cmake", "--build", self.build, "--parallel", "2", "--target", *LIBRARIES)
        faults = check_layers.check(self.build)
        self.timings.append((name, time.monotonic() - start))
        return faults

    def test_the_clean_fixture_passes_and_each_planted_fault_is_named(self):
        self.assertEqual([], self.faults_with("clean", {}))
        for name, (edits, expected) in PLANTS.items():
            with self.subTest(name):
                faults = self.faults_with(name, edits)
                self.assertEqual(sorted(expected), sorted(faults))


# Each form in which the compiler takes an include of the tree's header
# is read; text that only looks like one is not.
INCLUDE_FORMS = textwrap.dedent('''\
    #include <lib/h.h> // READ
      #\tinclude\t<lib/h.h> // READ
    /* before */ # /* between */ include"lib/h.h" // READ
    %:include <lib/h.h> // READ
    #include_next <lib/h.h> // READ
    #import <lib/h.h> // READ
    #include <vector>
    // #include <lib/h.h>
    /*
    #include <lib/h.h>
    */
    const char* kText = R"(
    #include <lib/h.h>
    )";
    #include "lib/\\
    h.h" // READ
    #\\
    include <lib/h.h> // READ
    // a comment continued \\
    #include <lib/h.h>
    #include "h.h" // READ
    ''')


class IncludeReader(unittest.TestCase):
    def test_every_form_of_include_is_read_and_no_other(self):
        with tempfile.TemporaryDirectory() as root:
            os.makedirs(os.path.join(root, "lib"))
            open(os.path.join(root, "lib", "h.h"), "w").close()
            with open(os.path.join(root, "lib", "a.cpp"), "w") as f:
                f.write(INCLUDE_FORMS)
            headers, macros = cxx_text.includes_of(root, "lib/a.cpp", ["."])
        read_lines = [n for n, line in enumerate(INCLUDE_FORMS.splitlines(), 1) if line.endswith("// READ")]
        # A continued directive is numbered by the line it starts on.
        expected = [n - 1 if INCLUDE_FORMS.splitlines()[n - 2].endswith("\\") else n for n in read_lines]
        self.assertEqual([("lib/h.h", n) for n in expected], headers)
        self.assertEqual([], macros)


class UsingDirectives(unittest.TestCase):
    def test_directives_at_namespace_scope_are_found_with_their_namespace(self):
        text = textwrap.dedent('''\
            using namespace a;
            namespace n {
            using namespace b;
            namespace { using namespace c; }
            struct S { void f() { using namespace d; } };
            }
            extern "C" { using namespace e; }
            void g() {
              if (true) { using namespace f; }
              auto s = "{";
            }
            namespace alias = n;
            namespace p::q { using namespace h; } // "}"
            ''')
        with tempfile.NamedTemporaryFile("w", suffix=".cpp") as f:
            f.write(text)
            f.flush()
            use = cxx_text.namespace_use(f.name)
        self.assertEqual([(1, ()), (3, ("n",)), (4, ("n",)), (7, ()), (13, ("p", "q"))], use.directives)
        self.assertEqual({(), ("n",), ("p", "q")}, use.opened)


class LayerCheckOnBuildTree(unittest.TestCase):
    def test_the_libraries_form_a_one_way_graph(self):
        build = os.environ.get("VD_BUILD_DIR")
        if not build:
            self.skipTest("VD_BUILD_DIR is not set")
        faults = check_layers.check(build)
        self.assertEqual([], faults, "\n" + "\n".join(faults))


if __name__ == "__main__":
    unittest.main()
