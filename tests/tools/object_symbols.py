"""The symbols the compiler put in the product's writable storage: what the
statics check judges.

The objects come from the build folder's compile_commands.json, each paired
with its source; only the product's own sources count, those below the
source root outside tests/, bench/ and build folders. Sources the build
generates in the build folder (moc, autogen) are left out: they hold only the
toolkit's tables for our classes, made the same for every class.

A symbol counts when the section it is defined in is writable storage once
the program is loaded: allocated and not READONLY in the object (objdump
-h), and placed by the linker in a writable segment outside the part made
read-only after relocation (RELRO), as load_segments.py finds by linking a
probe of each section name with the product's compiler. So a variable
placed in a section of its own name (__attribute__((section(".x")))) is
judged by where that name lands, not by how it begins: .data.rel.ro.x is
read-only once loaded, .data.rel.ro_x and .init_array_x are not. A section
flagged THREAD_LOCAL holds a copy per thread, always writable. What the
toolchain makes for itself is skipped: guard variables of statics initialized on first use
("guard variable for X"), __tls_guard of thread-local initialization,
section symbols, and the DW.ref.* references that exception handling reads
(DW.ref.__gxx_personality_v0 to the personality routine, DW.ref._ZTI... to
the type a catch clause takes).
"""
import json
import os
import re
import shlex
import subprocess

from archive_symbols import demangled
from load_segments import writable_sections
from source_tree import NOT_PRODUCT

# objdump -h: index, name, size, addresses, offset, alignment; the flags on
# the next line.
SECTION_LINE_RE = re.compile(r"\s*\d+ (\S+)\s+[0-9a-f]+\s+[0-9a-f]+\s+[0-9a-f]+\s+[0-9a-f]+\s+2\*\*\d+$")
# objdump -t: value, seven flag characters, section, tab, size, visibility, name.
SYMBOL_LINE_RE = re.compile(r"[0-9a-f]+ (.{7}) (\S+)\t([0-9a-f]+) (?:\.(?:hidden|protected|internal) )?(\S.*)$")
OBJECT_HEADER_RE = re.compile(r"(.+):\s+file format \S+$")
TOOLCHAIN_SYMBOLS = {"__tls_guard"}
TOOLCHAIN_PREFIXES = ("_ZGV", "DW.ref.")
# The object a temporary bound to a reference names: _ZGR, the reference's
# encoded name, a sequence number when there are several, and "_".
TEMPORARY_RE = re.compile(r"_ZGR(.+?)([0-9A-Z]*)_$")
# Objects read by one objdump call: few calls, command lines well in bounds.
BATCH = 200


class Symbol:
    """One symbol in writable storage. A local symbol is its object's own
    (two objects may each have a static of one name); a global or weak one,
    an inline variable's COMDAT copy among them, is one symbol wherever it
    is defined, so its identity leaves the object out."""

    def __init__(self, mangled, section, size, local, source, thread_local=False):
        self.mangled, self.section, self.size, self.local, self.source = mangled, section, size, local, source
        self.thread_local = thread_local
        self.demangled = mangled
        # For a temporary bound to a reference: the reference's name.
        self.temporary_for = None

    @property
    def identity(self):
        return (self.source, self.mangled) if self.local else (None, self.mangled)


def is_product_source(source, root, build):
    """True for a source below the root that is neither a test, a benchmark,
    nor anything in a build folder (generated ones included)."""
    source, root, build = (os.path.realpath(p) for p in (source, root, build))
    if os.path.commonpath([source, build]) == build or os.path.commonpath([source, root]) != root:
        return False
    first = os.path.relpath(source, root).split(os.sep)[0]
    return first not in NOT_PRODUCT and not first.startswith(("build", "."))


def compiler_of(entry):
    words = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    return words[0]


def output_of(entry):
    """The object a compile command writes: its "output" field, or else the
    argument after -o."""
    if "output" in entry:
        return entry["output"]
    words = entry["arguments"] if "arguments" in entry else shlex.split(entry["command"])
    return words[words.index("-o") + 1]


def product_objects(root, build):
    """{object path: source path relative to the root} for every product
    source compiled in the build folder, and the compiler that compiled
    them."""
    with open(os.path.join(build, "compile_commands.json"), encoding="utf-8") as f:
        entries = json.load(f)
    objects, compiler = {}, None
    for entry in entries:
        source = os.path.join(entry["directory"], entry["file"])
        if is_product_source(source, root, build):
            path = os.path.join(entry["directory"], output_of(entry))
            objects[os.path.normpath(path)] = os.path.relpath(os.path.realpath(source), os.path.realpath(root))
            compiler = compiler or compiler_of(entry)
    return objects, compiler


def is_toolchain_symbol(name, flags, section):
    return flags[5] == "d" or name == section or name in TOOLCHAIN_SYMBOLS or name.startswith(TOOLCHAIN_PREFIXES)


def is_writable(flags):
    """True for a section the object flags as writable storage: allocated
    and not read-only."""
    return "ALLOC" in flags and "READONLY" not in flags


class ObjectSymbol:
    """A symbol an object defines in a section it flags as writable, with
    that section's name and kind, before the linker's placing is known."""

    def __init__(self, symbol, contents):
        self.symbol, self.contents = symbol, contents

    @property
    def section(self):
        return (self.symbol.section, self.contents)


def symbols_of_listing(listing, objects):
    """The ObjectSymbols of objdump -h -t output over several objects; each
    object's part opens with "<path>:     file format ...", its section
    table before its symbols."""
    found, source, flags_of, section_line = [], None, {}, None
    for line in listing.splitlines():
        header = OBJECT_HEADER_RE.match(line)
        if header:
            source, flags_of = objects[os.path.normpath(header.group(1))], {}
            continue
        if section_line:
            flags_of[section_line] = {flag.strip() for flag in line.split(",")}
            section_line = None
            continue
        section = SECTION_LINE_RE.match(line)
        if section:
            section_line = section.group(1)
            continue
        match = SYMBOL_LINE_RE.match(line)
        if not match:
            continue
        flags, section, size, name = match.groups()
        section_flags = flags_of.get(section, set())
        if is_writable(section_flags) and not is_toolchain_symbol(name, flags, section):
            symbol = Symbol(name, section, int(size, 16), flags[0] == "l", source, "THREAD_LOCAL" in section_flags)
            found.append(ObjectSymbol(symbol, "CONTENTS" in section_flags))
    return found


def loaded_writable(found, compiler):
    """The symbols of the ObjectSymbols whose sections stay writable once
    loaded: thread-local ones always (each thread has a writable copy),
    others as the linker places their sections."""
    placed = {o.section for o in found if not o.symbol.thread_local}
    writable = writable_sections(placed, compiler) if placed else set()
    return [o.symbol for o in found if o.symbol.thread_local or o.section in writable]


def temporary_names(mangled):
    """The names that a temporary bound to a reference may demangle from,
    longest first: the sequence number, when there is one, cannot be told
    from the end of the reference's name by the text alone."""
    match = TEMPORARY_RE.match(mangled)
    if not match:
        return []
    name, tail = match.groups()
    return ["_Z" + name + tail[:k] for k in range(len(tail), -1, -1)]


def demangle(symbols):
    """Sets each symbol's demangled name, with one c++filt run for all. A
    temporary bound to a reference, which c++filt may leave as it is, is
    named "reference temporary for" its reference."""
    candidates = {s.mangled: temporary_names(s.mangled) for s in symbols}
    plain = demangled({s.mangled for s in symbols} | {c for names in candidates.values() for c in names})
    for symbol in symbols:
        symbol.demangled = plain[symbol.mangled]
        reference = next((plain[c] for c in candidates[symbol.mangled] if plain[c] != c), None)
        if reference:
            symbol.temporary_for = reference
            symbol.demangled = "reference temporary for " + reference


def writable_symbols(root, build):
    """Every symbol of the product's objects in writable storage, demangled.
    An object missing from the build folder is an error: the check would
    otherwise pass on what it never read."""
    objects, compiler = product_objects(root, build)
    missing = sorted(path for path in objects if not os.path.exists(path))
    if missing:
        raise FileNotFoundError("objects not built: " + ", ".join(missing[:5]))
    paths, found = sorted(objects), []
    for start in range(0, len(paths), BATCH):
        listing = subprocess.run(["objdump", "-h", "-t"] + paths[start:start + BATCH], capture_output=True, text=True,
                                 check=True).stdout
        found += symbols_of_listing(listing, objects)
    symbols = loaded_writable(found, compiler)
    demangle(symbols)
    return symbols
