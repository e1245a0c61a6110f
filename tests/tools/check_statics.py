#!/usr/bin/env python3
"""Checks that the program keeps no mutable program-wide state outside its
contexts, judging what the compiler made.

Program-wide state lives in one context object per library (the
*_context.cpp files) or per program (the *_state.cpp files), which tests
reset as a whole; any other variable that lives as long as the program would
be state that no reset reaches. The check takes every symbol that the
product's objects define in writable storage (object_symbols.py says which
objects and sections, and what of the toolchain's own is left out) and
passes each that is one of:

1. a context: the one static of a context accessor (T& name() in the file
   named after T, as static_declarations.py reads it);
2. made by the toolkit's headers for our types: matched by TOOLKIT's
   patterns, each with its reason;
3. allowed by its demangled symbol, with its reason, in ALLOWED; an entry
   must match exactly one symbol (an inline variable's copies in many
   objects are one symbol; two statics of one function that share a name,
   one in a nested block, are two), and an entry that matches none is a
   fault too, so the list cannot outlive its cases;
4. a constant: a const or constexpr object of class or arithmetic type,
   which lands in writable storage when it is initialized at run time
   (const QString kName = ...), and which holds nothing that can change.
   The objects hold no sign of constness, so the declaration is read from
   the source: found by the object's source (or a header of the tree it
   includes, for inline variables and header constants), the namespaces,
   classes and function it lives in and its name. A pointer or reference is
   state even when const: it leads to an object that can change. So is a
   const that holds an owning or shared pointer, a closure with captures,
   or a class with a mutable member or an owning pointer member, by any
   name (held_types.py says how the text shows what a type holds); a const
   whose type auto hides is judged by its initializer, and when that hides
   the type too (a function's result), counts when the object holds it in
   more room than a pointer takes. A temporary bound to a reference is
   judged with the reference, which names its line, or else by the type
   the reference names. Every declaration that fits must be a constant,
   and there must be as many as the object has symbols of that name, so a
   mutable static is never passed because a constant of the same name
   exists elsewhere.

Any other symbol is a fault, named with its declaration's file and line, or,
when no declaration can be found or read, with the symbol and the object's
source.

Usage: check_statics.py <source root> <build folder>
Exit status 0 when the tree is clean, 1 with one line per fault otherwise;
the judgement (symbols per category, each allowed symbol with its reason)
follows.
"""
import os
import re
import sys
from collections import Counter, defaultdict

from object_symbols import writable_symbols
from cxx_text import includes_of
from source_tree import product_folders, source_files
from static_declarations import read_declarations, read_texts, without_angle_groups

ABI_TAG_RE = re.compile(r"\[abi:\w+\]")
POINTER_SIZE = 8
# What each kind of declaration that is no constant is called in a fault.
FAULT_NAMES = {
    "unreadable": "cannot tell whether this is a constant",
    "mutable member": "const object of a class with a mutable member",
    "owning member": "const object of a class with an owning pointer member",
    "pointer": "const owning or shared pointer",
    "closure": "const closure with captures",
}

# Symbols the toolkit's headers define for our types, by pattern.
TOOLKIT = [
    (re.compile(r"QtPrivate::QMetaTypeInterfaceWrapper<.*>::metaType$"),
     "the toolkit's description of a type that goes into a QVariant or a queued signal"),
    (re.compile(r"QMetaTypeId(QObject)?<.*>::qt_metatype_id\(\)::metatype_id$"),
     "the toolkit's cache of a type's registered number, set once when the type is first registered"),
    (re.compile(r"^qt_version_tag_use$"),
     "the toolkit's mark of the version it needs, in a section of its own: a pointer set by the loader"),
]

# Demangled symbol -> why the variable stays outside a context.
ALLOWED = {
    "vd::(anonymous namespace)::t_innermostHeld":
        "the file hold the calling thread is inside; a hold belongs to the thread that took it",
    "vd::(anonymous namespace)::t_spareBuffers":
        "the calling thread's reusable read buffers; sharing them would need a lock on every read",
    "vd::modStockData::(anonymous namespace)::t_priceFileBytes":
        "the calling thread's reusable price file buffer; sharing it would need a lock on every read",
    "arkbel::(anonymous namespace)::WorkspaceLease::WorkspaceLease()::shared":
        "the calling thread's compression workspace; sharing it would need a lock on every stream",
    "dravent::(anonymous namespace)::t_host":
        "the calling thread's hidden transfer host, as the component keeps one per thread",
    "pullwick::(anonymous namespace)::s_cut":
        "what the signal left undone, told after the reset that ends the run has cleared the state",
    "platform::com::(anonymous namespace)::t_currentErrorInfo":
        "the error object of the calling thread, as the component model keeps one per thread",
    # The platform libraries hold no subsystem state: what they keep is the
    # one instance of a facility of the process, made on first use.
    "platform::browser::registerAnchorScheme()::registered":
        "the scheme is registered with the toolkit once per process, before the application starts",
    "platform::com::(anonymous namespace)::s_serversLock":
        "guards the table of loaded server libraries, which the process shares with every library it loads",
    "platform::com::(anonymous namespace)::loadedServers()::servers":
        "the server libraries the process has loaded; they stay loaded until it ends",
    "platform::com::(anonymous namespace)::s_liveObjectsAndLocks":
        "the live objects and locks of the process, which decide whether a loaded server may be unloaded",
    "platform::grid::(anonymous namespace)::g_formats":
        "the number formats the program installs at start-up and tests replace through their setter",
    "platform::registry::(anonymous namespace)::localMachineRoot":
        "a predefined root key: its address is the HKEY_LOCAL_MACHINE handle, never changed",
    "platform::registry::(anonymous namespace)::classesRoot":
        "a predefined root key: its address is the HKEY_CLASSES_ROOT handle, never changed",
    "platform::registry::(anonymous namespace)::openHandles()::handles":
        "the handles the process holds open, so that a stale or doubly closed handle is refused",
    "platform::registry::detail::RegistryStore::instance()::store":
        "the one store of the registry file the process reads and writes",
    "platform::shell::(anonymous namespace)::heldMarkers()::held":
        "the lock descriptors this process holds; forgetting one would leak its lock",
    "platform::shell::(anonymous namespace)::g_wakeUp":
        "the pipe the ending signals' handler writes to; a handler may touch nothing a reset could be changing",
    "platform::shell::(anonymous namespace)::g_endingRequested":
        "the end asked for, set by the ending signals' handler, which may touch nothing a reset could be changing",
    "platform::shell::(anonymous namespace)::watch()::state":
        "the watch on the display's connection, set once the application exists; the process ends when it fires",
    "platform::shell::(anonymous namespace)::g_toolkitsBrokenConnectionHandler":
        "the X library's handler of a broken connection before the program's, which the library keeps one of per process",
    "platform::shell::(anonymous namespace)::maker()::made":
        "the tray icon's maker, which tests replace through its setter",
    "platform::ui::FormEventFilter::install()::filter":
        "the event filter installed on the application once",
    "platform::ui::(anonymous namespace)::context()::instances":
        "the forms' single instances, which the program's reset ends",
    "platform::ui::loadedForms()::list":
        "the forms alive in the process, each entering and leaving as it is made and destroyed",
    "platform::ui::(anonymous namespace)::g_current":
        "the main window alive, set and cleared by the window itself",
    "platform::ui::(anonymous namespace)::nestedLoops()::loops":
        "the nested loops running now, each entering and leaving as it runs; the end without a display must know them",
    "vd::(anonymous namespace)::shownPaths()::paths":
        "the paths the open guarded folders are shown by, each entering and leaving with its folder's descriptor",
    "platform::ui::modalSeam()::seam":
        "the seam every modal box goes through, which tests reset",
    "platform::ui::(anonymous namespace)::catalogue()::pictures":
        "the catalogue of the skin's pictures, filled as the libraries that draw them start",
    "platform::ui::skinPicture(QString const&)::drawn":
        "the skin's pictures once drawn; each is drawn the same from the catalogue",
}


class Judgement:
    """What the check made of the symbols: how many it read, counts per
    category that passes, the allowed symbols and the toolkit's with their
    reasons, and the faults."""

    def __init__(self, symbols):
        self.symbols, self.counts, self.faults = symbols, Counter(), []
        self.allowed, self.toolkit = {}, {}


def split_scopes(name):
    """A demangled name split at its "::" outside parentheses, brackets
    and template arguments (fx::f(int)::n -> fx, f(int), n)."""
    parts, depth, start, k = [], 0, 0, 0
    while k < len(name):
        if name.startswith("operator", k) and not re.match(r"\w", name[k + 8:k + 9]):
            k = skip_operator(name, k)
            continue
        char = name[k]
        if char in "(<[{":
            depth += 1
        elif char in ")>]}":
            depth -= 1
        elif depth == 0 and name.startswith("::", k):
            parts.append(name[start:k])
            start, k = k + 2, k + 2
            continue
        k += 1
    parts.append(name[start:])
    return [ABI_TAG_RE.sub("", part) for part in parts]


def skip_operator(name, k):
    """The index after the name of the operator at name[k] (operator(),
    operator<<, operator bool), whose signs are no brackets."""
    k += len("operator")
    if name.startswith("()", k):
        return k + 2
    opening = name.find("(", k)
    return len(name) if opening < 0 else opening


def is_function(part):
    return "(" in part and not part.startswith(("(", "{"))


def function_name(part):
    """The bare name of a function scope: one<int>(int) const -> one."""
    plain = without_angle_groups(part)
    start = plain.rfind("operator")
    if start >= 0:
        return plain[:skip_operator(plain, start)].replace(" ", "")
    return plain[:plain.find("(")].strip()


def symbol_key(demangled):
    """(path, name) of a symbol as the declaration reader keys them: the
    namespaces, classes and functions around the variable, each function by
    its bare name, a lambda's static belonging to what holds the lambda
    (fx::f(int)::{lambda()#1}::operator()() const::n -> (fx, f), n), and a
    variable template's instance by the template's name (fx::n<int> ->
    (fx,), n)."""
    parts = split_scopes(demangled)
    parts[-1] = without_angle_groups(parts[-1]).strip()
    scopes, path, k = parts[:-1], [], 0
    while k < len(scopes):
        part = scopes[k]
        if part.startswith("{lambda"):
            k += 2  # the lambda and its operator()
            continue
        if k == 0 and not part.startswith("("):
            part = part.split(" ")[-1]  # a function template's return type
        path.append(function_name(part) if is_function(part) else without_angle_groups(part).strip())
        k += 1
    return tuple(path), parts[-1]


def included_files(root, rel, cache):
    """The files of the tree that a file includes, directly or not;
    ``cache`` keeps what each file includes between calls."""
    if rel not in cache:
        cache[rel] = found = []  # an include cycle ends here
        # Every product target has the root on its include path.
        for header, _ in includes_of(root, rel, [""])[0]:
            found.extend(h for h in [header] + included_files(root, header, cache) if h not in found)
    return cache[rel]


class SymbolJudge:
    """Judges the symbols of one tree against the declarations its text
    holds."""

    def __init__(self, root, symbols, allowed=None):
        self.root, self.symbols = root, symbols
        self.allowed = ALLOWED if allowed is None else allowed
        rels = [os.path.relpath(p, root) for f in product_folders(root) for p in source_files(os.path.join(root, f))]
        self.by_key = defaultdict(list)
        declarations, self.functions = read_declarations(read_texts(root, rels))
        for declaration in declarations:
            self.by_key[(declaration.rel,) + declaration.key].append(declaration)
        self.includes = {}

    def run(self):
        unique = {}
        for symbol in self.symbols:
            unique.setdefault(symbol.identity, symbol)
        judgement = Judgement(len(unique))
        hits, names = defaultdict(list), defaultdict(list)
        named = {(s.source, s.demangled) for s in unique.values()} | {(None, s.demangled) for s in unique.values()}
        for symbol in unique.values():
            if symbol.temporary_for and ((symbol.source, symbol.temporary_for) in named
                                         or (None, symbol.temporary_for) in named):
                continue  # its reference, judged as state, names the line
            if symbol.demangled in self.allowed:
                hits[symbol.demangled].append(symbol)
            else:
                names[(symbol.source, symbol.demangled)].append(symbol)
        for entry, reason in sorted(self.allowed.items()):
            matched = hits.get(entry, [])
            if len(matched) == 1:
                judgement.counts["allowed"] += 1
                judgement.allowed[entry] = reason
                continue
            judgement.faults.append("allow-list entry %s matches %d symbols" % (entry, len(matched)))
            for symbol in matched:
                names[(symbol.source, symbol.demangled)].append(symbol)
        for group in names.values():
            self.judge(group, judgement)
        judgement.faults.sort()
        return judgement

    def judge(self, group, judgement):
        """Judges the symbols of one demangled name in one object: two
        statics of a function that share a name (one in a nested block) need
        a declaration each."""
        symbol = group[0]
        toolkit = next((reason for pattern, reason in TOOLKIT if pattern.search(symbol.demangled)), None)
        if toolkit:
            judgement.counts["toolkit"] += len(group)
            judgement.toolkit[symbol.demangled] = toolkit
            return
        declarations = self.declarations_of(symbol)
        if len(declarations) < len(group):
            found = "no declaration" if not declarations else "%d declarations" % len(declarations)
            judgement.faults.append("%s: %s: %s found for %d symbols of this name in its object" %
                                    (symbol.source, symbol.demangled, found, len(group)))
            return
        kinds = [kind_for(d, symbol) for d in declarations]
        if set(kinds) <= {"constant", "context"}:
            judgement.counts["context" if "context" in kinds else "constant"] += len(group)
            return
        for declaration, kind in zip(declarations, kinds):
            if kind in ("constant", "context"):
                continue
            state = "thread-local variable" if symbol.thread_local else "mutable static"
            what = FAULT_NAMES.get(kind, state)
            held = "" if declaration.rel == symbol.source else " in the object of " + symbol.source
            judgement.faults.append("%s:%d: %s: %s [%s%s]" % (declaration.rel, declaration.line, what,
                                                              declaration.text, symbol.demangled, held))

    def declarations_of(self, symbol):
        """The declarations that fit a symbol: in its object's source, or
        else in the tree's headers that source includes. A static of a
        function the source defines is the source's own: a header's never
        speaks for it."""
        key = symbol_key(symbol.temporary_for or symbol.demangled)
        found = self.by_key.get((symbol.source,) + key, [])
        if found or (symbol.source, key[0]) in self.functions:
            return found
        headers = included_files(self.root, symbol.source, self.includes)
        return [d for header in headers for d in self.by_key.get((header,) + key, [])]


def kind_for(declaration, symbol):
    """What a declaration makes of a symbol, or of the temporary bound to
    it when the symbol is that temporary: a const whose type auto and its
    initializer hide is a constant unless the object holds it in the size
    of a pointer."""
    kind = (symbol.temporary_for and declaration.temporary_kind) or declaration.kind
    if kind == "auto":
        return "unreadable" if symbol.size == POINTER_SIZE else "constant"
    return kind


def check(root, build, allowed=None):
    return SymbolJudge(root, writable_symbols(root, build), allowed).run()


def summary(judgement):
    lines = ["%d symbols in writable storage, passed: %s" % (
        judgement.symbols, ", ".join("%d %s" % (n, category) for category, n in sorted(judgement.counts.items())))]
    lines += ["allowed %s: %s" % item for item in sorted(judgement.allowed.items())]
    lines += ["toolkit %s: %s" % item for item in sorted(judgement.toolkit.items())]
    return lines


def main(argv):
    if len(argv) != 3:
        print(__doc__.strip().split("\n\n")[-1], file=sys.stderr)
        return 2
    judgement = check(argv[1], argv[2])
    for fault in judgement.faults:
        print(fault)
    print("\n".join(summary(judgement)))
    if judgement.faults:
        return 1
    print("no mutable program-wide state outside the contexts")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
