#!/usr/bin/env python3
"""Checks that the libraries of the program form a one-way graph.

Reads every CMakeLists.txt of the tree (outside tests/, bench/ and build
folders) for its libraries, their sources and their declared links, and every
source file of the checked folders for its includes, in every form the
compiler takes (quoted or angled, #include_next and #import, with any
spacing, comments or %: for #), resolved as the compiler resolves them: a
quoted name beside the including file first, then from the root, which every
library has on its include path; an angled name from the root only. Names
that are no file under the root (<QString>, <vector>) are no header of the
project. Fails, naming file and line, on:
  - a cycle among the libraries, by includes or by declared links;
  - an include of a header of a library that the including library does not
    link, directly or through its links;
  - LINK_INTERFACE_MULTIPLICITY anywhere in the CMake files;
  - a source or header file of the checked folders that belongs to no library.

Usage: check_layers.py <root> [folder ...]   (folders default to vd platform)
Exit status 0 when the tree is clean, 1 with one line per fault otherwise.
"""
import os
import re
import sys

SKIPPED_DIRS = {"tests", "bench", ".git", ".ci"}
SOURCE_SUFFIXES = (".cpp", ".h")
# C++ text that can hide or fake a directive: comments, which the compiler
# turns into a space before it reads directives, and literals, whose text is
# no directive even when a line of a raw string starts with "#include".
CXX_LEXEME_RE = re.compile(
    r'//[^\n]*'
    r'|/\*.*?\*/'
    r'|\b(?:u8|u|U|L)?R"([^()\\\s"]{0,16})\(.*?\)\1"'
    r'|"(?:\\.|[^"\\\n])*"'
    r"|'(?:\\.|[^'\\\n])*'",
    re.S)
SPACE = r'(?:[ \t\f\v]|\\\n)*'
DIRECTIVE_RE = re.compile(
    r'^' + SPACE + r'(?:#|%:)' + SPACE + r'(include_next|include|import)\b' + SPACE
    + r'(?:"([^"\n]+)"|<([^>\n]+)>)', re.M)


class Target:
    def __init__(self, name, cmake_file, line):
        self.name = name
        self.cmake_file = cmake_file
        self.line = line
        self.sources = []          # repository-relative paths
        self.links = []            # (name, cmake file, line)


def strip_comment(line):
    out, quoted = [], False
    for ch in line:
        if ch == '"':
            quoted = not quoted
        if ch == "#" and not quoted:
            break
        out.append(ch)
    return "".join(out)


def cmake_commands(path):
    """Yields (command, arguments, line) for each command of a CMake file."""
    with open(path, encoding="utf-8") as f:
        lines = [strip_comment(l) for l in f.read().split("\n")]
    text = "\n".join(lines)
    pos = 0
    command_re = re.compile(r"([A-Za-z_][A-Za-z0-9_]*)\s*\(")
    while True:
        m = command_re.search(text, pos)
        if not m:
            return
        depth, i = 1, m.end()
        while i < len(text) and depth:
            if text[i] == "(":
                depth += 1
            elif text[i] == ")":
                depth -= 1
            i += 1
        body = text[m.end():i - 1]
        line = text.count("\n", 0, m.start()) + 1
        args = [a.strip('"') for a in re.findall(r'"[^"]*"|[^\s()]+', body)]
        yield m.group(1), args, line
        pos = i


def read_targets(root):
    targets, multiplicity = {}, []
    for folder, dirs, files in os.walk(root):
        rel = os.path.relpath(folder, root)
        dirs[:] = [d for d in dirs
                   if not (rel == "." and (d in SKIPPED_DIRS or d.startswith("build")))]
        if "CMakeLists.txt" not in files and not any(f.endswith(".cmake") for f in files):
            continue
        for name in files:
            if name != "CMakeLists.txt" and not name.endswith(".cmake"):
                continue
            path = os.path.join(folder, name)
            rel_path = os.path.relpath(path, root)
            with open(path, encoding="utf-8") as f:
                for n, text in enumerate(f, 1):
                    if "LINK_INTERFACE_MULTIPLICITY" in strip_comment(text):
                        multiplicity.append(f"{rel_path}:{n}: LINK_INTERFACE_MULTIPLICITY is set")
            if name != "CMakeLists.txt":
                continue
            for command, args, line in cmake_commands(path):
                add_command(targets, command, args, rel_path, line, os.path.relpath(folder, root))
    return targets, multiplicity


def add_command(targets, command, args, cmake_file, line, folder):
    def source_path(arg):
        return os.path.normpath(os.path.join(folder, arg))

    if command in ("vd_add_library", "add_library", "add_executable") and args:
        target = targets.setdefault(args[0], Target(args[0], cmake_file, line))
        section = "SOURCES"
        for arg in args[1:]:
            if arg in ("SOURCES", "LIBS"):
                section = arg
            elif arg in ("STATIC", "SHARED", "MODULE", "INTERFACE", "OBJECT", "PUBLIC", "PRIVATE"):
                continue
            elif section == "LIBS":
                target.links.append((arg, cmake_file, line))
            elif arg.endswith(SOURCE_SUFFIXES):
                target.sources.append(source_path(arg))
    elif command == "target_link_libraries" and args:
        target = targets.setdefault(args[0], Target(args[0], cmake_file, line))
        for arg in args[1:]:
            if arg not in ("PUBLIC", "PRIVATE", "INTERFACE"):
                target.links.append((arg, cmake_file, line))
    elif command == "target_sources" and args:
        target = targets.setdefault(args[0], Target(args[0], cmake_file, line))
        target.sources += [source_path(a) for a in args[1:] if a.endswith(SOURCE_SUFFIXES)]


def includes_of(root, source):
    """(header, line) of each include of a project header by the file."""
    path = os.path.join(root, source)
    if not os.path.isfile(path):
        return
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    if "include" not in text and "import" not in text:
        return

    def blank(m):
        kept = m.group(0)
        if kept.startswith(("//", "/*")):
            return " " + "\n" * kept.count("\n")
        if not kept.startswith(("'", '"')) and '"' in kept:   # a raw string
            return "\n" * kept.count("\n")
        return kept

    text = CXX_LEXEME_RE.sub(blank, text)
    line, counted = 1, 0
    for m in DIRECTIVE_RE.finditer(text):
        line += text.count("\n", counted, m.start())
        counted = m.start()
        directive, quoted, angled = m.groups()
        name = quoted or angled
        places = [name]
        if quoted and directive != "include_next":
            places.insert(0, os.path.join(os.path.dirname(source), name))
        for place in places:
            header = os.path.normpath(place)
            if header.startswith("..") or os.path.isabs(header):
                continue
            if os.path.isfile(os.path.join(root, header)):
                yield header, line
                break


def link_closure(targets, name, cache):
    if name in cache:
        return cache[name]
    cache[name] = set()          # guards against declared cycles
    seen = set()
    for link, _, _ in targets[name].links:
        if link in targets:
            seen.add(link)
            seen |= link_closure(targets, link, cache)
    cache[name] = seen
    return seen


def strongly_connected(nodes, edges):
    """Tarjan's algorithm; returns the components of more than one node."""
    index, low, stack, on_stack, result = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in sorted(edges.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component.append(w)
                if w == v:
                    break
            if len(component) > 1 or v in edges.get(v, ()):
                result.append(sorted(component))

    sys.setrecursionlimit(10000)
    for v in sorted(nodes):
        if v not in index:
            visit(v)
    return result


def check(root, folders):
    faults = []
    targets, multiplicity = read_targets(root)
    faults += multiplicity

    owner = {}
    for target in targets.values():
        for source in target.sources:
            owner.setdefault(source, target.name)

    def in_scope(path):
        return any(path == f or path.startswith(f + os.sep) for f in folders)

    for folder in folders:
        for dirpath, dirs, files in os.walk(os.path.join(root, folder)):
            for name in sorted(files):
                path = os.path.relpath(os.path.join(dirpath, name), root)
                if name.endswith(SOURCE_SUFFIXES) and path not in owner:
                    faults.append(f"{path}:1: belongs to no library")

    # Edges by declared links and by includes, each with the place that makes it.
    link_edges, include_edges = {}, {}
    for target in targets.values():
        for link, cmake_file, line in target.links:
            if link in targets and link != target.name:
                link_edges.setdefault(target.name, {}).setdefault(link, f"{cmake_file}:{line}")
    closure_cache = {}
    for target in sorted(targets.values(), key=lambda t: t.name):
        closure = link_closure(targets, target.name, closure_cache)
        for source in target.sources:
            if not in_scope(source):
                continue
            for header, line in includes_of(root, source):
                used = owner.get(header)
                if used is None or used == target.name:
                    continue
                where = f"{source}:{line}"
                include_edges.setdefault(target.name, {}).setdefault(used, where)
                if used not in closure:
                    faults.append(f"{where}: includes {header} of {used}, "
                                  f"which {target.name} does not link")

    for kind, edges in (("links", link_edges), ("includes", include_edges)):
        for component in strongly_connected(set(targets), edges):
            members = set(component)
            faults.append(f"cycle by {kind} among {len(component)} libraries: {' '.join(component)}")
            for a in component:
                for b, where in sorted(edges.get(a, {}).items()):
                    if b in members:
                        faults.append(f"  {where}: {a} -> {b}")
    return faults


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip().split("\n\n")[-2], file=sys.stderr)
        return 2
    root = os.path.abspath(argv[1])
    folders = [os.path.normpath(f) for f in argv[2:]] or ["vd", "platform"]
    faults = check(root, folders)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{sum(1 for f in faults if not f.startswith('  '))} faults", file=sys.stderr)
        return 1
    print("the libraries form a one-way graph")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
