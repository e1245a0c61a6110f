#!/usr/bin/env python3
"""Checks that the libraries of the program form a one-way graph, in the
order that the tree writes down.

Reads the CMake files of the tree for its libraries and programs, their
sources and their declared links: every CMakeLists.txt outside tests/, bench/
and build folders, and the test tree as CMake reaches it, from
tests/CMakeLists.txt through add_subdirectory and include, so that the test
libraries and test programs are targets of the graph too. The files are run
as far as the graph needs: variables, lists, foreach, file(GLOB), include,
and the functions of the tree's own .cmake files (vd_add_library,
vd_add_test_suite, ...) with their arguments and implicit links; both
branches of every if are taken. A folder's include_directories() reach
every target of the folder and of the folders below it, its
link_libraries() the targets made after it there. A generator expression
gives the names or folders it wraps as far as its text shows them
($<LINK_ONLY:lib>, $<BUILD_INTERFACE:dir>, both values of a condition).
Sources and headers are the files of every C and C++ suffix (.c .cc .cpp
.cxx .h .hh .hpp .hxx .inl .ipp .tcc). Then reads every source file of the
checked folders and of the test tree for its includes, after joining the lines that
a backslash continues, in every form the compiler takes (quoted or angled,
#include_next and #import, with any spacing, comments or %: for #),
resolved as the compiler resolves them: a quoted name beside the including
file first, then from the root, which every target has on its include path;
an angled name from the root only. Names that are no file under the root
(<QString>, <vector>) are no header of the project.

Fails, naming file and line, on:
  - a cycle among the libraries, by includes or by declared links;
  - an include of a header listed by other targets only (libraries, or
    programs that list it) when the including target links none of them,
    directly or through its links; a target that lists the header itself
    may include it;
  - an include of a header of the project that no target lists (a file of
    the checked folders is named below instead, as belonging to no library);
  - an include through a macro, whose header the text does not show:
    named once at its place, as unreadable;
  - an include of a header under tests/ from a file of the checked folders,
    named as that alone;
  - LINK_INTERFACE_MULTIPLICITY anywhere in the CMake files;
  - a source or header file of the checked folders that belongs to no
    library of the product (a test program compiling it does not count);
  - a header listed by a library and by another target (a library or a
    program), and a source under tests/ compiled into two targets (a test
    library shares it);
  - an include folder (target_include_directories, include_directories)
    inside the folder of a library other than the target's own;
  - a test library that brings a library of the program (vd/) into a test
    program of a folder below it, whose own libraries do not link it;
  - where a folder lists its library folders in VD_LIBRARY_FOLDERS (each
    after those it stands on; the libraries of a listed folder and the
    folders below it take its rank): a library that links or includes one
    listed after it, a library of the folder that lies in no listed folder,
    and an entry that names no folder.

Usage: check_layers.py <root> [folder ...]
  (folders default to every folder at the root holding C and C++ sources,
  but tests/, bench/, build folders and hidden ones)
Exit status 0 when the tree is clean, 1 with one line per fault otherwise.
"""
import bisect
import glob
import os
import re
import sys

from source_tree import HEADER_SUFFIXES, SOURCE_SUFFIXES, product_folders, source_files

TEST_DIR = "tests"
PROGRAM_DIR = "vd"         # the libraries of the main program; the rest is below or beside it
SKIPPED_DIRS = {TEST_DIR, "bench", ".git", ".ci"}
ORDER_VARIABLE = "VD_LIBRARY_FOLDERS"   # the library folders, each listed after those it stands on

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
# A backslash at the end of a line joins the next line to it, before
# anything else is read (GCC allows spaces between the two).
SPLICE_RE = re.compile(r'\\[ \t\f\v]*\r?\n')
LINE_END_SPLICE_RE = re.compile(r'\\[ \t\f\v]*\r?$')
SPACE = r'[ \t\f\v]*'
DIRECTIVE_RE = re.compile(
    r'^' + SPACE + r'(?:#|%:)' + SPACE + r'(include_next|include|import)\b' + SPACE
    + r'(?:"([^"\n]+)"|<([^>\n]+)>|([^\s"<][^\n]*))', re.M)

CMAKE_TOKEN_RE = re.compile(r'''
    (?P<comment>\#\[(?P<ceq>=*)\[.*?\](?P=ceq)\]|\#[^\n]*)
  | (?P<quoted>"(?:\\.|[^"\\])*")
  | (?P<bracket>\[(?P<beq>=*)\[.*?\](?P=beq)\])
  | (?P<open>\()
  | (?P<close>\))
  | (?P<word>(?:[^\s()"\#\\]|\\.)+)
''', re.S | re.X)
VARIABLE_RE = re.compile(r'\$(?:ENV|CACHE)?\{([^${}]*)\}')
TARGET_KEYWORDS = {"STATIC", "SHARED", "MODULE", "OBJECT", "INTERFACE", "UNKNOWN",
                   "EXCLUDE_FROM_ALL", "WIN32", "MACOSX_BUNDLE", "PUBLIC", "PRIVATE"}
LINK_KEYWORDS = {"PUBLIC", "PRIVATE", "INTERFACE", "LINK_PUBLIC", "LINK_PRIVATE",
                 "LINK_INTERFACE_LIBRARIES", "debug", "optimized", "general"}
INCLUDE_KEYWORDS = {"PUBLIC", "PRIVATE", "INTERFACE", "SYSTEM", "BEFORE", "AFTER"}
# Generator expressions whose value is the text they wrap, as far as the
# text shows it: $<LINK_ONLY:lib> names lib, $<LINK_LIBRARY:feature,a,b> a and b.
GENEX_WRAPPERS = {"BUILD_INTERFACE", "BUILD_LOCAL_INTERFACE", "LINK_ONLY", "COMPILE_ONLY",
                  "TARGET_NAME", "GENEX_EVAL"}
GENEX_LISTS = {"LINK_LIBRARY", "LINK_GROUP", "IF"}    # their first item is no name
MAX_DEPTH = 64


def under(path, folder):
    return path == folder or path.startswith(folder + os.sep)


class Target:
    def __init__(self, name, cmake_file, line, in_tests):
        self.name = name
        self.cmake_file = cmake_file
        self.line = line
        self.in_tests = in_tests   # defined by a CMake file of the test tree
        self.is_library = False
        self.sources = []          # repository-relative paths
        self.listed_at = {}        # source -> "cmake file:line" that lists it
        self.links = []            # (name, "cmake file:line")
        self.include_dirs = []     # (repository-relative folder, "cmake file:line")

    @property
    def folder(self):
        return os.path.dirname(self.cmake_file)

    def add_source(self, path, where):
        if path not in self.sources:
            self.sources.append(path)
            self.listed_at[path] = where

    def add_link(self, name, where):
        if all(name != link for link, _ in self.links):
            self.links.append((name, where))


class Command:
    def __init__(self, name, args, line):
        self.name = name.lower()
        self.args = args           # (text, quoted)
        self.line = line


def parse_cmake(text):
    """The commands of a CMake file, with their unexpanded arguments."""
    newlines = [m.start() for m in re.finditer("\n", text)]
    commands, pending, args, depth = [], None, None, 0
    for m in CMAKE_TOKEN_RE.finditer(text):
        if m.group("comment") is not None:
            continue
        if args is None:
            if m.group("word") is not None:
                pending = m
            elif m.group("open") is not None and pending is not None:
                args, depth = [], 1
                line = bisect.bisect_left(newlines, pending.start()) + 1
                name = pending.group("word")
            else:
                pending = None
            continue
        if m.group("open") is not None:
            depth += 1
        elif m.group("close") is not None:
            depth -= 1
            if depth == 0:
                commands.append(Command(name, args, line))
                args, pending = None, None
        elif m.group("quoted") is not None:
            args.append((m.group("quoted")[1:-1], True))
        elif m.group("bracket") is not None:
            inner = m.group("bracket")
            args.append((inner[inner.index("[", 1) + 1:inner.rindex("]", 0, -1)], True))
        else:
            args.append((m.group("word"), False))
    return commands


def split_list(value):
    return [item for item in value.split(";") if item]


def genex_split(text, separator):
    """The parts of text between the separators that stand outside any
    generator expression, and the depth of expressions left open at its end."""
    parts, depth, start, i = [], 0, 0, 0
    while i < len(text):
        if text.startswith("$<", i):
            depth, i = depth + 1, i + 2
            continue
        if text[i] == ">" and depth:
            depth -= 1
        elif text[i] == separator and not depth:
            parts.append(text[start:i])
            start = i + 1
        i += 1
    return parts + [text[start:]], depth


def plain_words(arg):
    """The names or paths an argument stands for. A generator expression
    that wraps them gives what it wraps, as far as the text shows it: both
    values of a condition ($<$<CONFIG:Debug>:lib>, $<IF:c,a,b>) are taken,
    as both branches of an if are; one that computes its value
    ($<TARGET_FILE:x>, $<INSTALL_INTERFACE:dir>) gives nothing, and so does
    text around an expression."""
    if "$<" not in arg:
        return [arg]
    inner = arg[2:-1]
    if not (arg.startswith("$<") and arg.endswith(">")) or genex_split(inner, ">") != ([inner], 0):
        return []
    (head, *rest), _ = genex_split(inner, ":")
    value = ":".join(rest)
    if not rest:
        values = []
    elif head.startswith("$<") or head in ("0", "1") or head in GENEX_WRAPPERS:
        values = [value]
    elif head in GENEX_LISTS:
        values = genex_split(value, ",")[0][1:]
    else:
        values = []
    return [word for v in values for word in plain_words(v)]


def block_end(commands, i, opening, closing):
    """The index of the command that closes the block opened at i."""
    depth = 0
    for k in range(i, len(commands)):
        if commands[k].name == opening:
            depth += 1
        elif commands[k].name == closing:
            depth -= 1
            if depth == 0:
                return k
    return len(commands)


class Directory:
    """What a folder gives its targets, as CMake keeps it in the folder's
    properties: the include folders of include_directories(), for every
    target of the folder, and the links of link_libraries(), for the targets
    made after them. A folder below starts with what its parent has."""

    def __init__(self, parent=None):
        self.include_dirs = list(parent.include_dirs) if parent else []
        self.links = list(parent.links) if parent else []
        self.targets = []

    def add_include_dir(self, folder, where):
        self.include_dirs.append((folder, where))
        for target in self.targets:
            target.include_dirs.append((folder, where))

    def made(self, target):
        self.targets.append(target)
        target.include_dirs += self.include_dirs
        for link, where in self.links:
            target.add_link(link, where)


class Scope:
    """The variables seen by the commands being run; a function's scope
    shares its caller's folder, a folder's scope starts a folder of its own."""

    def __init__(self, parent=None, new_folder=True):
        self.parent = parent
        self.vars = dict(parent.vars) if parent else {}
        parent_directory = parent.directory if parent else None
        self.directory = Directory(parent_directory) if new_folder else parent_directory


class Frame:
    """Where the commands being run come from: the folder whose
    CMakeLists.txt is being read, the file they are in, and the command of
    that folder's own files that made them, which names any fault."""

    def __init__(self, source_dir, list_file, site=None, in_function=False):
        self.source_dir = source_dir      # absolute
        self.list_file = list_file        # absolute
        self.site = site
        self.in_function = in_function


class CMakeReader:
    def __init__(self, root):
        self.root = root
        self.targets = {}
        self.functions = {}
        self.parsed = {}
        self.read = set()
        self.multiplicity = []
        self.orders = {}           # folder -> (its scope, where it sets ORDER_VARIABLE)
        self.depth = 0

    def rel(self, path):
        rel = os.path.relpath(os.path.normpath(path), self.root)
        return None if rel == ".." or rel.startswith(".." + os.sep) else rel

    def commands_of(self, path):
        if path not in self.parsed:
            with open(path, encoding="utf-8", errors="replace") as f:
                text = f.read()
            commands = parse_cmake(text)
            self.parsed[path] = commands
            rel = self.rel(path)
            for command in commands:
                if any("LINK_INTERFACE_MULTIPLICITY" in arg for arg, _ in command.args):
                    self.multiplicity.append(f"{rel}:{command.line}: LINK_INTERFACE_MULTIPLICITY is set")
        return self.parsed[path]

    def define_functions(self, path):
        """Makes the functions of a file known before any folder runs: the
        walk takes folders by name (arkbel before platform/com), while CMake
        would have read the folder that defines a helper before its users.
        A macro is taken as a function: targets do not tell them apart."""
        commands = self.commands_of(path)
        i = 0
        while i < len(commands):
            if commands[i].name in ("function", "macro"):
                end = block_end(commands, i, commands[i].name, "end" + commands[i].name)
                self.define(commands[i], commands[i + 1:end])
                i = end
            i += 1

    def define(self, command, body):
        names = [arg for arg, _ in command.args]
        if names:
            self.functions[names[0].lower()] = (names[1:], body)

    # Reading a folder or a file.

    def read_folder(self, cmake_file, scope):
        if cmake_file in self.read:
            return None
        self.read.add(cmake_file)
        folder = Scope(scope)
        source_dir = os.path.dirname(cmake_file)
        folder.vars["CMAKE_CURRENT_SOURCE_DIR"] = source_dir
        folder.vars["CMAKE_CURRENT_LIST_DIR"] = source_dir
        self.run(self.commands_of(cmake_file), folder, Frame(source_dir, cmake_file))
        return folder

    def run(self, commands, scope, frame):
        self.depth += 1
        if self.depth > MAX_DEPTH:
            self.depth -= 1
            return
        i = 0
        while i < len(commands):
            command = commands[i]
            if not frame.in_function:
                frame.site = (self.rel(frame.list_file), command.line)
            if command.name in ("function", "macro"):
                end = block_end(commands, i, command.name, "end" + command.name)
                self.define(command, commands[i + 1:end])
                i = end
            elif command.name == "foreach":
                end = block_end(commands, i, "foreach", "endforeach")
                args = self.expand(command.args, scope)
                for item in self.loop_items(args, scope):
                    scope.vars[args[0]] = item
                    self.run(commands[i + 1:end], scope, frame)
                i = end
            else:
                self.run_command(command, self.expand(command.args, scope), scope, frame)
            i += 1
        self.depth -= 1

    def expand(self, args, scope):
        out = []
        for text, quoted in args:
            for _ in range(MAX_DEPTH):
                expanded = VARIABLE_RE.sub(lambda m: scope.vars.get(m.group(1), ""), text)
                if expanded == text:
                    break
                text = expanded
            if quoted:
                out.append(text)
            else:
                out += split_list(text)
        return out

    @staticmethod
    def loop_items(args, scope):
        if len(args) < 2:
            return []
        if args[1] != "IN":
            return [] if args[1] == "RANGE" else args[1:]
        items, section = [], None
        for arg in args[2:]:
            if arg in ("LISTS", "ITEMS"):
                section = arg
            elif section == "LISTS":
                items += split_list(scope.vars.get(arg, ""))
            elif section == "ITEMS":
                items.append(arg)
        return items

    def paths(self, args, frame, keywords=()):
        """The repository-relative paths of the files or folders that the
        arguments of a command name."""
        found = []
        for arg in args:
            if arg in keywords:
                continue
            for word in plain_words(arg):
                path = self.rel(os.path.join(frame.source_dir, word))
                if path:
                    found.append(path)
        return found

    @staticmethod
    def link_names(args):
        return [word for arg in args if arg not in LINK_KEYWORDS
                for word in plain_words(arg) if not word.startswith("-")]

    def add_sources(self, target, args, frame, where):
        for source in self.paths(args, frame):
            if source.endswith(SOURCE_SUFFIXES):
                target.add_source(source, where)

    def target(self, name, frame):
        if name not in self.targets:
            cmake_file, line = frame.site
            self.targets[name] = Target(name, cmake_file, line, under(cmake_file, TEST_DIR))
        return self.targets[name]

    def run_command(self, command, a, scope, frame):
        name = command.name
        where = "%s:%d" % frame.site
        if name == "set" and a:
            if a[0] == ORDER_VARIABLE and not frame.in_function:
                self.orders[self.rel(frame.source_dir)] = (scope, where)
            values = a[1:]
            if "CACHE" in values:
                scope.vars.setdefault(a[0], ";".join(values[:values.index("CACHE")]))
            elif values and values[-1] == "PARENT_SCOPE":
                if scope.parent:
                    scope.parent.vars[a[0]] = ";".join(values[:-1])
            elif values:
                scope.vars[a[0]] = ";".join(values)
            else:
                scope.vars.pop(a[0], None)
        elif name == "unset" and a:
            scope.vars.pop(a[0], None)
        elif name == "list" and len(a) >= 2:
            self.run_list(a, scope)
        elif name == "file" and len(a) >= 2 and a[0] == "GLOB":
            self.run_glob(a[1], a[2:], scope, frame)
        elif name == "cmake_parse_arguments" and a:
            self.parse_arguments(a, scope)
        elif name == "include" and a:
            path = os.path.normpath(os.path.join(frame.source_dir, a[0]))
            if self.rel(path) and os.path.isfile(path):
                scope.vars["CMAKE_CURRENT_LIST_DIR"], saved = os.path.dirname(path), \
                    scope.vars.get("CMAKE_CURRENT_LIST_DIR", "")
                included = Frame(frame.source_dir, path, frame.site, frame.in_function)
                self.run(self.commands_of(path), scope, included)
                scope.vars["CMAKE_CURRENT_LIST_DIR"] = saved
        elif name == "add_subdirectory" and a:
            # Product folders are all read by the walk of the tree; the test
            # tree is read as CMake reaches it.
            folder = os.path.normpath(os.path.join(frame.source_dir, a[0]))
            cmake_file = os.path.join(folder, "CMakeLists.txt")
            rel = self.rel(folder)
            if rel and under(rel, TEST_DIR) and os.path.isfile(cmake_file):
                self.read_folder(cmake_file, scope)
        elif name in ("add_library", "add_executable") and a:
            if "ALIAS" in a or "IMPORTED" in a:
                return
            target = self.target(a[0], frame)
            target.is_library = name == "add_library"
            scope.directory.made(target)
            self.add_sources(target, [arg for arg in a[1:] if arg not in TARGET_KEYWORDS], frame, where)
        elif name == "target_sources" and a:
            self.add_sources(self.target(a[0], frame), a[1:], frame, where)
        elif name == "target_include_directories" and a:
            folders = self.paths(a[1:], frame, INCLUDE_KEYWORDS)
            self.target(a[0], frame).include_dirs += [(folder, where) for folder in folders]
        elif name == "include_directories":
            for folder in self.paths(a, frame, INCLUDE_KEYWORDS):
                scope.directory.add_include_dir(folder, where)
        elif name == "target_link_libraries" and a:
            target = self.target(a[0], frame)
            for link in self.link_names(a[1:]):
                target.add_link(link, where)
        elif name == "link_libraries":
            scope.directory.links += [(link, where) for link in self.link_names(a)]
        elif name in self.functions:
            self.call(name, a, scope, frame)

    def run_list(self, a, scope):
        action, var, rest = a[0], a[1], a[2:]
        items = split_list(scope.vars.get(var, ""))
        if action == "APPEND":
            items += rest
        elif action == "PREPEND":
            items = rest + items
        elif action == "REMOVE_ITEM":
            items = [item for item in items if item not in rest]
        elif action == "REMOVE_DUPLICATES":
            items = list(dict.fromkeys(items))
        elif action == "SORT":
            items.sort()
        elif action == "TRANSFORM" and len(rest) >= 2 and rest[0] in ("PREPEND", "APPEND"):
            if rest[0] == "PREPEND":
                items = [rest[1] + item for item in items]
            else:
                items = [item + rest[1] for item in items]
            if "OUTPUT_VARIABLE" in rest[2:-1]:
                var = rest[rest.index("OUTPUT_VARIABLE") + 1]
        else:
            return
        scope.vars[var] = ";".join(items)

    def run_glob(self, var, a, scope, frame):
        found, relative, skip = [], None, False
        for k, arg in enumerate(a):
            if skip:
                skip = False
            elif arg in ("LIST_DIRECTORIES", "RELATIVE"):
                skip = True
                if arg == "RELATIVE" and k + 1 < len(a):
                    relative = a[k + 1]
            elif arg != "CONFIGURE_DEPENDS":
                found += glob.glob(os.path.join(frame.source_dir, arg))
        found = sorted(os.path.normpath(p) for p in found)
        if relative:
            found = [os.path.relpath(p, relative) for p in found]
        scope.vars[var] = ";".join(found)

    @staticmethod
    def parse_arguments(a, scope):
        if a[0] == "PARSE_ARGV" and len(a) >= 6:
            count = int(scope.vars.get("ARGC", "0") or 0)
            prefix, keywords = a[2], a[3:6]
            values = [scope.vars.get(f"ARGV{k}", "") for k in range(int(a[1]), count)]
        else:
            prefix, keywords, values = a[0], (a[1:4] + ["", "", ""])[:3], a[4:]
        options, singles, multiples = (set(split_list(k)) for k in keywords)
        parsed, unparsed, current = {}, [], None
        for value in values:
            if value in options:
                parsed[value], current = ["TRUE"], None
            elif value in singles or value in multiples:
                parsed[value], current = [], value
            elif current is not None:
                parsed[current].append(value)
                if current in singles:
                    current = None
            else:
                unparsed.append(value)
        for keyword in options:
            scope.vars[f"{prefix}_{keyword}"] = "TRUE" if keyword in parsed else "FALSE"
        for keyword in singles | multiples:
            if parsed.get(keyword):
                scope.vars[f"{prefix}_{keyword}"] = ";".join(parsed[keyword])
            else:
                scope.vars.pop(f"{prefix}_{keyword}", None)
        scope.vars[f"{prefix}_UNPARSED_ARGUMENTS"] = ";".join(unparsed)

    def call(self, name, a, scope, frame):
        params, body = self.functions[name]
        inner = Scope(scope, new_folder=False)
        for k, param in enumerate(params):
            inner.vars[param] = a[k] if k < len(a) else ""
        inner.vars["ARGN"] = ";".join(a[len(params):])
        inner.vars["ARGV"] = ";".join(a)
        inner.vars["ARGC"] = str(len(a))
        for k, arg in enumerate(a):
            inner.vars[f"ARGV{k}"] = arg
        self.run(body, inner, Frame(frame.source_dir, frame.list_file, frame.site, True))


def read_targets(root):
    """The targets of the tree, and the faults of its CMake files."""
    reader = CMakeReader(root)
    cmake_files = []
    for folder, dirs, files in os.walk(root):
        rel = os.path.relpath(folder, root)
        dirs[:] = sorted(d for d in dirs
                         if not (rel == "." and (d in SKIPPED_DIRS or d.startswith("build"))))
        for name in sorted(files):
            if name == "CMakeLists.txt" or name.endswith(".cmake"):
                cmake_files.append(os.path.join(folder, name))
    for path in cmake_files:
        reader.define_functions(path)
    # Each folder starts from what the nearest folder above it left, as a
    # subdirectory of it would.
    base = Scope()
    base.vars["CMAKE_SOURCE_DIR"] = base.vars["PROJECT_SOURCE_DIR"] = root
    scopes = {}
    for path in cmake_files:
        if os.path.basename(path) != "CMakeLists.txt":
            continue
        parent, above = base, os.path.dirname(os.path.dirname(path))
        while len(above) >= len(root):
            if above in scopes:
                parent = scopes[above]
                break
            above = os.path.dirname(above)
        scopes[os.path.dirname(path)] = reader.read_folder(path, parent) or parent
    test_cmake = os.path.join(root, TEST_DIR, "CMakeLists.txt")
    if os.path.isfile(test_cmake):
        reader.read_folder(test_cmake, scopes.get(root, base))
    orders = [(folder, split_list(scope.vars.get(ORDER_VARIABLE, "")), where)
              for folder, (scope, where) in sorted(reader.orders.items())]
    return reader.targets, sorted(set(reader.multiplicity)), orders


def splice_lines(text):
    """The text with each continued line joined to the next, as the compiler
    joins them before it reads anything. The newlines taken out follow the
    joined line, so that every line keeps its number and a directive is
    numbered by the line it starts on."""
    if not SPLICE_RE.search(text):
        return text
    lines, held = [], 0
    for line in text.split("\n"):
        body = LINE_END_SPLICE_RE.sub("", line)
        if body != line:
            lines.append(body)
            held += 1
        else:
            lines.append(line + "\n" * (held + 1))
            held = 0
    return "".join(lines)[:-1] + "\n" * held


def blank_lexeme(m):
    """A comment becomes a space, a raw string its newlines; other literals stay."""
    kept = m.group(0)
    if kept.startswith(("//", "/*")):
        return " " + "\n" * kept.count("\n")
    if not kept.startswith(("'", '"')) and '"' in kept:   # a raw string
        return "\n" * kept.count("\n")
    return kept


def resolve_include(root, source, directive, quoted, angled):
    """The header of the project that an include names, as the compiler
    finds it: a quoted name beside the including file first, then from the
    root; None for a name that is no file under the root."""
    places = [quoted or angled]
    if quoted and directive != "include_next":
        places.insert(0, os.path.join(os.path.dirname(source), quoted))
    for place in places:
        header = os.path.normpath(place)
        if not header.startswith("..") and not os.path.isabs(header) \
                and os.path.isfile(os.path.join(root, header)):
            return header
    return None


def includes_of(root, source):
    """(header, line) of each include of a project header by the file, and
    (line, text) of each include whose name no text shows (a macro)."""
    path = os.path.join(root, source)
    if not os.path.isfile(path):
        return [], []
    with open(path, encoding="utf-8", errors="replace") as f:
        text = CXX_LEXEME_RE.sub(blank_lexeme, splice_lines(f.read()))
    headers, unread = [], []
    line, counted = 1, 0
    for m in DIRECTIVE_RE.finditer(text):
        line += text.count("\n", counted, m.start())
        counted = m.start()
        directive, quoted, angled, other = m.groups()
        if other is not None:
            unread.append((line, other.strip()))
            continue
        header = resolve_include(root, source, directive, quoted, angled)
        if header:
            headers.append((header, line))
    return headers, unread


def link_closure(targets, name, cache):
    if name in cache:
        return cache[name]
    cache[name] = set()          # guards against declared cycles
    seen = set()
    for link, _ in targets[name].links:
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


class Includes:
    """The includes of each file, read once; an include the check cannot
    read is named once, at its place."""

    def __init__(self, root):
        self.root = root
        self.read = {}
        self.faults = []

    def __call__(self, source):
        if source not in self.read:
            self.read[source], unread = includes_of(self.root, source)
            self.faults += [f"{source}:{line}: include through a macro cannot be read: {text}"
                            for line, text in unread]
        return self.read[source]


def check(root, folders):
    root = os.path.abspath(root)
    targets, faults, orders = read_targets(root)
    owners, product_sources = {}, set()
    for target in targets.values():
        for source in target.sources:
            owners.setdefault(source, set()).add(target.name)
            if not target.in_tests:
                product_sources.add(source)

    def in_product(path):
        return any(under(path, f) for f in folders) and not under(path, TEST_DIR)

    includes = Includes(root)
    faults += files_of_no_library(root, folders, product_sources, includes, in_product)
    link_edges = {}
    for target in targets.values():
        for link, where in target.links:
            if link in targets and link != target.name:
                link_edges.setdefault(target.name, {}).setdefault(link, (where, "links"))
    include_edges, include_faults = include_edges_of(targets, owners, includes, in_product)
    faults += include_faults + includes.faults
    faults += cycles(targets, (("links", link_edges), ("includes", include_edges)))
    faults += files_listed_twice(targets)
    faults += include_folders_of_other_libraries(targets)
    faults += program_brought_in_by_test_libraries(targets, folders)
    faults += written_order(root, orders, targets, (link_edges, include_edges))
    return list(dict.fromkeys(faults))


def files_of_no_library(root, folders, product_sources, includes, in_product):
    """A file of the checked folders belongs to a library of the product, and
    includes no header of the tests."""
    faults = []
    for folder in folders:
        for file in source_files(os.path.join(root, folder)):
            path = os.path.relpath(file, root)
            if path not in product_sources:
                faults.append(f"{path}:1: belongs to no library")
            for header, line in includes(path):
                if in_product(path) and under(header, TEST_DIR):
                    faults.append(f"{path}:{line}: includes the test header {header}")
    return faults


def include_edges_of(targets, owners, includes, in_product):
    """The edges that the includes of each target's sources make, each with
    its place, and the includes at fault: of a header of targets that the
    including one does not link, or of a header that no target lists."""
    edges, faults, closure_cache = {}, [], {}
    for target in sorted(targets.values(), key=lambda t: t.name):
        closure = link_closure(targets, target.name, closure_cache)
        for source in target.sources:
            product = in_product(source)
            if not product and not under(source, TEST_DIR):
                continue
            for header, line in includes(source):
                used, where = owners.get(header, set()), f"{source}:{line}"
                if not used:
                    if not in_product(header):    # the walk names a product file of no library
                        faults.append(f"{where}: includes {header}, which no target lists")
                    continue
                if target.name in used or (product and under(header, TEST_DIR)):
                    continue    # its own header, or named by the walk as a test header
                linked = used & closure
                for other in sorted(linked or used):
                    edges.setdefault(target.name, {}).setdefault(other, (where, f"includes {header} of"))
                if not linked:
                    faults.append(f"{where}: includes {header} of {' or '.join(sorted(used))}, "
                                  f"which {target.name} does not link")
    return edges, faults


def cycles(targets, edges_by_kind):
    faults = []
    for kind, edges in edges_by_kind:
        for component in strongly_connected(set(targets), edges):
            members = set(component)
            faults.append(f"cycle by {kind} among {len(component)} libraries: {' '.join(component)}")
            for a in component:
                for b, (where, _) in sorted(edges.get(a, {}).items()):
                    if b in members:
                        faults.append(f"  {where}: {a} -> {b}")
    return faults


def written_order(root, orders, targets, edge_sets):
    """Where a folder lists its library folders (ORDER_VARIABLE), each
    library of the folder lies in a listed folder and takes its rank, and
    links and includes only libraries listed before it or beside it; each
    entry of the list names a folder."""
    faults = []
    for folder, entries, where in orders:
        named = f"{ORDER_VARIABLE} ({where})"
        places = [os.path.normpath(os.path.join(folder, entry)) for entry in entries]
        faults += [f"{where}: {ORDER_VARIABLE} lists {entry}, which names no folder"
                   for entry, place in zip(entries, places) if not os.path.isdir(os.path.join(root, place))]
        ranks = {}
        for target in sorted(targets.values(), key=lambda t: t.name):
            if target.in_tests or not target.is_library or not under(target.folder, folder):
                continue
            rank = next((k for k, place in enumerate(places) if under(target.folder, place)), None)
            if rank is None:
                faults.append(f"{target.cmake_file}:{target.line}: {target.name} lies in no folder "
                              f"that {named} lists")
            ranks[target.name] = rank
        for edges in edge_sets:
            for a in sorted(name for name, rank in ranks.items() if rank is not None):
                for b, (place, what) in sorted(edges.get(a, {}).items()):
                    if ranks.get(b) is not None and ranks[b] > ranks[a]:
                        faults.append(f"{place}: {a} {what} {b}, listed after it in {named}")
    return faults


def files_listed_twice(targets):
    """A file has one owner: no header is listed by a library and by another
    target (a library or a program), and no test source is compiled into two
    targets (a test library shares it). A product source may be compiled
    into several plug-ins, each with definitions of its own, and a header
    that no library lists may be listed by several programs."""
    first, faults = {}, []
    for target in targets.values():
        for source in target.sources:
            owner = first.setdefault(source, target)
            if owner is target:
                continue
            header = source.endswith(HEADER_SUFFIXES)
            header_of_a_library = header and (owner.is_library or target.is_library)
            shared_test_source = not header and under(source, TEST_DIR)
            if header_of_a_library or shared_test_source:
                # A program's listing of a library's header is the one at fault.
                second, other = (owner, target) if target.is_library and not owner.is_library \
                    else (target, owner)
                faults.append(f"{second.listed_at[source]}: {second.name} lists {source}, "
                              f"which {other.name} lists too ({other.listed_at[source]})")
    return faults


def include_folders_of_other_libraries(targets):
    """An include folder reaches into no library's folder but the target's
    own: headers are included by their path from the root."""
    libraries_in = {}
    for target in targets.values():
        if target.is_library and target.folder:
            libraries_in.setdefault(target.folder, set()).add(target.name)
    faults = []
    for target in targets.values():
        for folder, where in target.include_dirs:
            owners = [f for f in libraries_in if under(folder, f)]
            if not owners:
                continue
            libraries = libraries_in[max(owners, key=len)]
            if target.name not in libraries:
                faults.append(f"{where}: {target.name} adds the include folder {folder}, "
                              f"which lies in the folder of {' and '.join(sorted(libraries))}")
    return faults


def program_brought_in_by_test_libraries(targets, folders):
    """The test programs of the folders below the program hold none of it:
    a test library that they link brings in no library of the program which
    no library of their folder links."""
    def top(path):
        return path.split(os.sep)[0]

    def program_library(name):
        return name in targets and not targets[name].in_tests and under(targets[name].cmake_file, PROGRAM_DIR)

    cache, faults = {}, []
    reached_from = {}
    for target in targets.values():
        if not target.in_tests and target.is_library:
            folder_reach = reached_from.setdefault(top(target.cmake_file), set())
            folder_reach |= link_closure(targets, target.name, cache)
    brought = {}          # (where, support, link) -> the test programs it reaches
    for program in sorted(targets.values(), key=lambda t: t.name):
        tested = top(os.path.relpath(program.cmake_file, TEST_DIR)) if program.in_tests else None
        if not tested or tested == PROGRAM_DIR or tested not in folders:
            continue
        allowed = reached_from.get(tested, set())
        for support in sorted(link_closure(targets, program.name, cache)):
            if not targets[support].in_tests:
                continue
            for link, where in targets[support].links:
                if program_library(link) and link not in allowed:
                    brought.setdefault((where, support, link), []).append(f"{program.name} ({tested})")
    for (where, support, link), programs in brought.items():
        faults.append(f"{where}: {support} links {link} of the program into the tests of folders "
                      f"whose libraries do not link it: {', '.join(programs)}")
    return faults


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip().split("\n\n")[-1], file=sys.stderr)
        return 2
    root = os.path.abspath(argv[1])
    folders = [os.path.normpath(f) for f in argv[2:]] or product_folders(root)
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
