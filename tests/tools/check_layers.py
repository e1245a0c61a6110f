#!/usr/bin/env python3
"""Checks that the libraries of the program form a one-way graph, in the
order that the tree writes down, judged on what CMake and the compiler made.

Reads a configured and built build folder: its targets, their sources,
include folders and dependencies from the code model of the CMake file
API (tests/tools/cmake_reply.py), so that a link in any form CMake takes
(a property set by hand, a generator expression, a name computed at
configure time, the objects of another target) is seen as CMake resolved
it; the symbols each product archive takes (nm); and from the text only
what no object shows: the includes of each listed file, the order lists
(tests/tools/library_order.py) and using-directives of batched files.

Ranks: the top-level VD_SOURCE_FOLDERS, with vd/'s VD_LIBRARY_FOLDERS in
vd's place; the libraries of one entry's folder and the folders below it
share the entry's rank. Product libraries are the libraries outside tests/
and bench/.

Fails, naming target, file and line where the model gives them, on:
  - a cycle among targets: CMake orders the targets of a cycle in a chain of
    edges that no command made, which is how the model shows one; named
    with its targets and the one listed first, which links one after it;
  - a product library that links, depends on or takes the objects of a
    product library of a later rank;
  - a product archive that takes a symbol defined neither by itself, nor by
    an archive of an earlier rank or of its own rank that it links, nor
    outside the product (Qt, the C and C++ libraries): named with the
    archive, the symbol and the archive that defines it;
  - an include of a header listed by other targets only (libraries, or
    programs that list it) when the including target links none of them;
    an include of a product library of a later rank; an include of a header
    of the tree that no target lists; an include through a macro, whose
    header the text does not show; an include of a header under tests/ from
    a product file;
  - a listed file of a kind that no check reads (neither a C or C++ source
    or header nor a known kind of data for the build);
  - a source or header file of the product folders that no product library
    or program lists (a test program compiling it does not count);
  - a header listed by a library and by another target, and a source under
    tests/ compiled into two targets;
  - an include folder inside the folder of a library other than the
    target's own;
  - a test library that brings a library of the program (vd/) into a test
    program of a folder below it whose own libraries do not link it;
  - a product library that lies in no listed folder, an entry of a list
    that names no folder, and a list the text does not show as plain words;
  - a using-directive in a file compiled in a batch with others (a unity
    build) that reaches the files after it: at file scope or in an
    anonymous namespace, or in a named namespace that a later file of the
    batch opens too.

Usage: check_layers.py [--summary] <build folder>
Exit status 0 when the tree is clean, 1 with one line per fault otherwise;
--summary prints each product library's rank and what it stands on by
links, includes and symbols.
"""
import os
import re
import sys

from archive_symbols import demangled, read_archive
from cmake_reply import read_code_model
from cxx_text import includes_of, namespace_use
from library_order import read_order
from source_tree import HEADER_SUFFIXES, SOURCE_SUFFIXES, product_folders, source_files

TEST_DIR = "tests"
BENCH_DIR = "bench"        # outside the product, and outside the checks of includes and owners
PROGRAM_DIR = "vd"         # the libraries of the main program; the rest is below or beside it
# Files a target may list that hold no C or C++: data and build inputs that
# CMake's own tools (moc, rcc, uic) or the target's commands read.
DATA_SUFFIXES = (".qrc", ".ui", ".json", ".txt", ".in", ".cmake", ".md")
UNITY_INCLUDE_RE = re.compile(r'^#include "([^"\n]+)"', re.M)


def under(path, folder):
    return path == folder or path.startswith(folder + os.sep)


class Layers:
    """The model of one build folder with what the checks share: each
    target's link closure, each file's owners and the ranks."""

    def __init__(self, model):
        self.model = model
        self.root = model.source_root
        self.targets = {name: t for name, t in model.targets.items() if t.kind != "UTILITY"}
        self.order = read_order(self.root)
        self.ranks = {}
        for target in self.product_libraries():
            rank = self.order.rank_of(target.folder)
            if rank is not None:
                self.ranks[target.name] = rank
        self.owners = {}
        for target in self.checked_targets():
            for source in target.sources:
                if not source.generated:
                    self.owners.setdefault(source.path, set()).add(target.name)
        self.edges = self.edges_of()
        self.closures = {}

    def in_tests(self, target):
        return under(target.folder, TEST_DIR) or under(target.folder, BENCH_DIR)

    def checked_targets(self):
        """The targets whose files the checks read: all but the benchmarks'."""
        return [t for t in self.targets.values() if not under(t.folder, BENCH_DIR)]

    def product_libraries(self):
        return sorted((t for t in self.targets.values() if t.is_library and not self.in_tests(t)),
                      key=lambda t: t.name)

    def edges_of(self):
        """target -> {target it stands on: (place, what)}: its dependencies,
        and the targets whose objects it lists. A dependency that no command
        made (no place) is CMake's chain through a cycle: it stands for
        edges both ways, since every target of the cycle reaches every other."""
        edges = {}
        for target in self.targets.values():
            mine = edges.setdefault(target.name, {})
            for dependency in target.dependencies:
                other = dependency.name
                if other not in self.targets or other == target.name:
                    continue
                if dependency.place is None:
                    mine.setdefault(other, (None, "cycle"))
                    edges.setdefault(other, {}).setdefault(target.name, (None, "cycle"))
                else:
                    what = "depends on" if dependency.command == "add_dependencies" else "links"
                    mine[other] = (dependency.place, what)
            for source in target.sources:
                owner = self.model.owner_of_object(source.path) if source.path.endswith(".o") else None
                if owner and owner != target.name:
                    mine[owner] = (source.place, "takes the objects of")
        return edges

    def closure(self, name, links_only=False):
        """Every target that the named one stands on, directly or not; with
        links_only, only through links (a dependency that merely orders the
        build brings no symbols into the link)."""
        if (name, links_only) not in self.closures:
            seen, stack = set(), [name]
            while stack:
                for other, (_, what) in self.edges.get(stack.pop(), {}).items():
                    if other not in seen and (what == "links" or not links_only):
                        seen.add(other)
                        stack.append(other)
            self.closures[(name, links_only)] = seen
        return self.closures[(name, links_only)]

    def later(self, a, b):
        """Whether product library b has a later rank than a."""
        return a in self.ranks and b in self.ranks and self.ranks[b].index > self.ranks[a].index

    def listed_after(self, b):
        rank = self.ranks[b]
        return f"listed after it in {rank.list_name} ({rank.place})"

    def include_folders(self, target):
        return [folder for folder, _ in target.includes if not os.path.isabs(folder)]


def check(build, summary=None):
    layers = Layers(read_code_model(build))
    faults = list(layers.order.faults)
    faults += libraries_in_no_listed_folder(layers)
    faults += cycles(layers)
    faults += links_to_later_ranks(layers)
    include_edges, include_faults = include_edges_of(layers)
    faults += include_faults
    faults += files_of_no_library(layers)
    faults += files_listed_twice(layers)
    faults += include_folders_of_other_libraries(layers)
    faults += program_brought_in_by_test_libraries(layers)
    faults += using_directives_in_batches(layers)
    symbol_edges, symbol_faults = symbols_taken(layers)
    faults += symbol_faults
    if summary is not None:
        summary += floors(layers, include_edges, symbol_edges)
    return list(dict.fromkeys(faults))


def libraries_in_no_listed_folder(layers):
    return [f"{place_or_folder(target)}: {target.name} lies in no folder that the order lists"
            for target in layers.product_libraries() if target.name not in layers.ranks]


def place_or_folder(target):
    places = [s.place for s in target.sources if s.place]
    return places[0] if places else os.path.join(target.folder, "CMakeLists.txt")


def cycles(layers):
    """CMake builds the targets of a cycle of static libraries in a chain
    of dependencies that no command made; the targets joined by such
    edges are the cycle."""
    joined = {}
    for name, edges in layers.edges.items():
        for other, (_, what) in edges.items():
            if what == "cycle":
                joined.setdefault(name, set()).add(other)
                joined.setdefault(other, set()).add(name)
    faults, seen = [], set()
    for start in sorted(joined):
        if start in seen:
            continue
        component, stack = set(), [start]
        while stack:
            name = stack.pop()
            if name not in component:
                component.add(name)
                stack += joined[name]
        seen |= component
        faults.append(f"cycle by links among {len(component)} targets: {' '.join(sorted(component))} "
                      f"(CMake orders them in a chain that no command wrote){first_listed(layers, component)}")
    return faults


def first_listed(layers, component):
    """The library of a cycle listed before all others stands on one listed
    after it: the code model gives no place for a cycle's edges, but that
    library is where one starts."""
    ranked = sorted((layers.ranks[n].index, n) for n in component if n in layers.ranks)
    if len(ranked) < 2 or ranked[0][0] == ranked[1][0]:
        return ""
    return f"; {ranked[0][1]}, listed first, links one listed after it"


def links_to_later_ranks(layers):
    faults = []
    for target in layers.product_libraries():
        for other, (place, what) in sorted(layers.edges[target.name].items()):
            if place and layers.later(target.name, other):
                faults.append(f"{place}: {target.name} {what} {other}, {layers.listed_after(other)}")
    return faults


def listed_files(target):
    return [s for s in target.sources if not s.generated and not os.path.isabs(s.path)]


def include_edges_of(layers):
    """The edges that the includes of each target's files make, and the
    includes at fault. Every listed file of a C or C++ kind is read; a
    listed file of another kind that no check reads is a fault at its place."""
    edges, faults, unread = {}, [], set()
    for target in sorted(layers.checked_targets(), key=lambda t: t.name):
        folders = layers.include_folders(target)
        product = not layers.in_tests(target)
        for source in listed_files(target):
            if not source.path.endswith(SOURCE_SUFFIXES):
                if not source.path.endswith(DATA_SUFFIXES):
                    faults.append(f"{source.place}: {target.name} lists {source.path}, "
                                  f"a kind of file that no check reads")
                continue
            headers, macros = includes_of(layers.root, source.path, folders)
            for line, text in macros:
                if (source.path, line) not in unread:
                    unread.add((source.path, line))
                    faults.append(f"{source.path}:{line}: include through a macro cannot be read: {text}")
            for header, line in headers:
                if under(header, os.path.relpath(layers.model.build_root, layers.root)):
                    continue
                fault = judge_include(layers, target, product, header, f"{source.path}:{line}", edges)
                if fault:
                    faults.append(fault)
    return edges, faults


def judge_include(layers, target, product, header, where, edges):
    used = layers.owners.get(header, set())
    if product and under(header, TEST_DIR):
        return f"{where}: includes the test header {header}"
    if not used:
        return f"{where}: includes {header}, which no target lists"
    if target.name in used:
        return None
    closure = layers.closure(target.name)
    linked = used & closure
    for other in sorted(linked or used):
        edges.setdefault(target.name, {}).setdefault(other, where)
        if layers.later(target.name, other):
            return f"{where}: {target.name} includes {header} of {other}, {layers.listed_after(other)}"
    if not linked:
        return f"{where}: includes {header} of {' or '.join(sorted(used))}, which {target.name} does not link"
    return None


def files_of_no_library(layers):
    """A C or C++ file of the product folders belongs to a product library
    or program."""
    product = set()
    for target in layers.targets.values():
        if not layers.in_tests(target):
            product |= {s.path for s in target.sources}
    build = os.path.relpath(layers.model.build_root, layers.root)
    faults = []
    for folder in product_folders(layers.root):
        if under(folder, build):
            continue
        for file in source_files(os.path.join(layers.root, folder)):
            path = os.path.relpath(file, layers.root)
            if path not in product:
                faults.append(f"{path}:1: belongs to no library")
    return faults


def files_listed_twice(layers):
    """A file has one owner: no header is listed by a library and by another
    target, and no test source is compiled into two targets. A product
    source may be compiled into several plug-ins, each with definitions of
    its own, and a header that no library lists by several programs."""
    faults = []
    for path, names in sorted(layers.owners.items()):
        if len(names) < 2:
            continue
        owners = [layers.targets[n] for n in sorted(names)]
        header = path.endswith(HEADER_SUFFIXES)
        if (header and any(t.is_library for t in owners)) or (not header and under(path, TEST_DIR)):
            first, *others = sorted(owners, key=lambda t: (not t.is_library, t.name))
            for other in others:
                place = next(s.place for s in other.sources if s.path == path)
                faults.append(f"{place}: {other.name} lists {path}, which {first.name} lists too")
    return faults


def include_folders_of_other_libraries(layers):
    """An include folder reaches into no library's folder but the target's
    own: headers are included by their path from the root."""
    libraries_in = {}
    for target in layers.targets.values():
        if target.is_library and target.folder != ".":
            libraries_in.setdefault(target.folder, set()).add(target.name)
    faults = []
    for target in sorted(layers.targets.values(), key=lambda t: t.name):
        for folder, place in target.includes:
            owners = [f for f in libraries_in if not os.path.isabs(folder) and under(folder, f)]
            if owners and target.name not in libraries_in[max(owners, key=len)]:
                libraries = " and ".join(sorted(libraries_in[max(owners, key=len)]))
                faults.append(f"{place}: {target.name} has the include folder {folder}, "
                              f"which lies in the folder of {libraries}")
    return faults


def program_brought_in_by_test_libraries(layers):
    """The test programs of the folders below the program hold none of it:
    a test library that they link brings in no library of the program which
    no library of their folder links."""
    def top(path):
        return path.split(os.sep)[0]

    def program_library(name):
        target = layers.targets[name]
        return target.is_library and not layers.in_tests(target) and under(target.folder, PROGRAM_DIR)

    folders = product_folders(layers.root)
    reached_from = {}
    for target in layers.product_libraries():
        reached_from.setdefault(top(target.folder), set()).update(layers.closure(target.name))
    brought = {}
    for program in sorted(layers.targets.values(), key=lambda t: t.name):
        if program.kind != "EXECUTABLE" or not under(program.folder, TEST_DIR):
            continue
        tested = top(os.path.relpath(program.folder, TEST_DIR))
        if tested == PROGRAM_DIR or tested not in folders:
            continue
        allowed = reached_from.get(tested, set())
        for support in sorted(layers.closure(program.name)):
            if not layers.in_tests(layers.targets[support]):
                continue
            for link, (place, _) in sorted(layers.edges[support].items()):
                if place and program_library(link) and link not in allowed:
                    brought.setdefault((place, support, link), []).append(f"{program.name} ({tested})")
    return [f"{place}: {support} links {link} of the program into the tests of folders whose "
            f"libraries do not link it: {', '.join(programs)}"
            for (place, support, link), programs in brought.items()]


def batched_files(layers):
    """The files each batch (unity source) of the build compiles together."""
    for target in layers.targets.values():
        for source in target.sources:
            if source.compiled and source.generated and "/Unity/unity_" in source.path:
                with open(os.path.join(layers.root, source.path), encoding="utf-8") as f:
                    yield [os.path.relpath(p, layers.root) for p in UNITY_INCLUDE_RE.findall(f.read())]


def using_directives_in_batches(layers):
    """A using-directive at file scope (or in an anonymous namespace, whose
    names the file scope sees) of a batched file reaches every file after it
    in its batch; one in a named namespace reaches the later files that open
    that namespace again."""
    faults = set()
    for batch in batched_files(layers):
        uses = [namespace_use(os.path.join(layers.root, path)) for path in batch]
        for k, (path, use) in enumerate(zip(batch, uses)):
            for line, namespace in use.directives:
                reached = [later for later, other in zip(batch[k + 1:], uses[k + 1:])
                           if any(opened[:len(namespace)] == namespace for opened in other.opened)]
                if not namespace:
                    faults.add(f"{path}:{line}: using namespace at file scope in a file compiled in a batch, "
                               f"where it reaches the files after it")
                elif reached:
                    faults.add(f"{path}:{line}: using namespace in namespace {'::'.join(namespace)}, which "
                               f"{reached[0]} opens after it in their batch")
    return sorted(faults)


def symbols_taken(layers):
    """Each product archive takes its symbols from itself, from archives of
    an earlier rank or of its own rank that it links (directly or through
    links; a build-order dependency alone does not count), or from outside
    the product."""
    built = [t for t in layers.product_libraries() if t.archive and t.name in layers.ranks]
    missing = [f"{t.archive}: {t.name} is not built, so the symbols it takes cannot be read"
               for t in built if not os.path.isfile(t.archive)]
    archives = {t.name: read_archive(t.archive) for t in built if os.path.isfile(t.archive)}
    definers = {}
    for name, archive in archives.items():
        for symbol in archive.defined:
            definers.setdefault(symbol, []).append(name)
    edges, wrong = {}, []
    for name, archive in sorted(archives.items()):
        rank = layers.ranks[name].index
        for symbol in archive.taken:
            sources = definers.get(symbol, [])
            allowed = [d for d in sources if layers.ranks[d].index < rank
                       or (layers.ranks[d].index == rank and d in layers.closure(name, links_only=True))]
            for definer in allowed or sources:
                edges.setdefault(name, {}).setdefault(definer, symbol)
            if sources and not allowed:
                wrong.append((name, symbol, sorted(sources)))
    names = demangled({symbol for _, symbol, _ in wrong} | {s for e in edges.values() for s in e.values()})
    faults = [f"{base(archives[name])} takes {names[symbol]} from "
              f"{' and '.join(base(archives[d]) for d in sources)}, "
              f"{'listed after it' if layers.later(name, sources[0]) else 'which it does not link'}"
              for name, symbol, sources in wrong]
    return {a: {b: names[s] for b, s in e.items()} for a, e in edges.items()}, missing + sorted(faults)


def base(archive):
    return os.path.basename(archive.path)


def floors(layers, include_edges, symbol_edges):
    """One line per ranked product library: its rank, and for links,
    includes and symbols the highest-ranked library it stands on (its
    floor by that measure), with a symbol it takes from there."""
    lines = []
    for name in sorted(layers.ranks, key=lambda n: (layers.ranks[n].index, n)):
        rank = layers.ranks[name]
        on = {"links": [b for b, (place, _) in layers.edges[name].items() if place],
              "includes": list(include_edges.get(name, {})),
              "symbols": list(symbol_edges.get(name, {}))}
        parts = []
        for kind, names in on.items():
            ranked = [b for b in names if b in layers.ranks]
            if not ranked:
                parts.append(f"{kind}: -")
                continue
            top = max(ranked, key=lambda b: (layers.ranks[b].index, b))
            beside = sorted(b for b in ranked if layers.ranks[b].index == rank.index)
            text = f"{kind}: {top} ({layers.ranks[top].index})"
            if kind == "symbols":
                text += f" {symbol_edges[name][top]}"
            if beside:
                text += f", same rank: {' '.join(beside)}"
            parts.append(text)
        lines.append(f"{rank.index:2} {name} [{rank.folder}]  " + "; ".join(parts))
    return lines


def main(argv):
    args = [a for a in argv[1:] if a != "--summary"]
    if len(args) != 1 or args[0].startswith("-"):
        print(__doc__.strip().split("\n\n")[-1], file=sys.stderr)
        return 2
    summary = [] if "--summary" in argv else None
    faults = check(args[0], summary)
    for line in summary or []:
        print(line)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} faults", file=sys.stderr)
        return 1
    print("the libraries form a one-way graph")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
