#!/usr/bin/env python3
"""Checks that the program keeps no mutable program-wide state outside its
contexts.

Program-wide state lives in one context object per library (the
*_context.cpp files), which tests reset as a whole; any other variable that
lives as long as the program would be state that no reset reaches. Reads
every .cpp and .h file below the checked folders and fails, naming file and
line, on each variable of static or thread storage that is not a constant:

- a static declared inside a function body (member functions and lambdas
  included);
- a variable at namespace scope (named, anonymous or global), a pointer to a
  function included;
- a class's static data member, defined in a source file (Class::member) or
  inline in its class;
- a thread_local variable, wherever it is declared.

A constant is const or constexpr; a pointer is const only when the pointer
itself is (const char* const, const T& (* const f)()), not when only what it
points to is (const char*), since it can be pointed elsewhere. A context
accessor (XContext& name() in a *_context.cpp file, holding its one static
XContext) is the one place such a static belongs. The few variables that must
stay where they are (a cache of the calling thread, a flag a signal handler
sets) are listed in ALLOWED with the reason; an entry that no longer matches
a variable is a fault too, so the list cannot outlive its cases.

Usage: check_statics.py <root> [folder ...]   (folders default to vd platform)
Exit status 0 when the tree is clean, 1 with one line per fault otherwise.
"""
import os
import re
import sys

SOURCE_SUFFIXES = (".cpp", ".h")
CONTEXT_SUFFIX = "_context.cpp"
DEFAULT_FOLDERS = ["vd", "platform"]
WORD_RE = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")
TOKEN_RE = re.compile(r"[A-Za-z_]\w*|\d[\w.]*|::|->|==|!=|<=|>=|&&|\|\||\S")
RAW_STRING_RE = re.compile(r'R"([^(\s]*)\((?:.|\n)*?\)\1"')
QUOTED_RE = re.compile(r'"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'')
MACRO_RE = re.compile(r"[A-Z][A-Z0-9_]*$")
NOT_VARIABLES = {"using", "typedef", "namespace", "static_assert", "friend", "return", "asm"}
CLASS_KEYS = {"class", "struct", "union", "enum"}
ACCESS_WORDS = {"public", "private", "protected", "signals", "slots", "Q_SIGNALS", "Q_SLOTS"}
BUILTIN_TYPES = {"void", "bool", "char", "short", "int", "long", "float", "double", "unsigned", "signed", "auto"}

# (file, variable) -> why the variable stays outside a context.
ALLOWED = {
    ("vd/market_data/data_file_io.cpp", "t_innermostHeld"):
        "the file hold the calling thread is inside; a hold belongs to the thread that took it",
    ("vd/market_data/data_file_io.cpp", "t_spareBuffers"):
        "the calling thread's reusable read buffers; sharing them would need a lock on every read",
    ("vd/market_data/modStockData.cpp", "t_priceFileBytes"):
        "the calling thread's reusable price file buffer; sharing it would need a lock on every read",
    ("platform/com/error_info.cpp", "t_currentErrorInfo"):
        "the error object of the calling thread, as the component model keeps one per thread",
    # The platform libraries hold no subsystem state: what they keep is the
    # one instance of a facility of the process, made on first use.
    ("platform/browser/anchor_bridge.cpp", "registered"):
        "the scheme is registered with the toolkit once per process, before the application starts",
    ("platform/com/class_registry.cpp", "s_serversLock"):
        "guards the table of loaded server libraries, which the process shares with every library it loads",
    ("platform/com/class_registry.cpp", "servers"):
        "the server libraries the process has loaded; they stay loaded until it ends",
    ("platform/com/module_count.cpp", "s_liveObjectsAndLocks"):
        "the live objects and locks of the process, which decide whether a loaded server may be unloaded",
    ("platform/grid/cell_formats.cpp", "g_formats"):
        "the number formats the program installs at start-up and tests replace through their setter",
    ("platform/registry/registry.cpp", "localMachineRoot"):
        "a predefined root key: its address is the HKEY_LOCAL_MACHINE handle, never changed",
    ("platform/registry/registry.cpp", "classesRoot"):
        "a predefined root key: its address is the HKEY_CLASSES_ROOT handle, never changed",
    ("platform/registry/registry.cpp", "handles"):
        "the handles the process holds open, so that a stale or doubly closed handle is refused",
    ("platform/registry/registry_store.cpp", "store"):
        "the one store of the registry file the process reads and writes",
    ("platform/shell/instance_marker.cpp", "held"):
        "the lock descriptors this process holds; forgetting one would leak its lock",
    ("platform/shell/tray_icon.cpp", "made"):
        "the tray icon's maker, which tests replace through its setter",
    ("platform/ui/form.cpp", "filter"):
        "the event filter installed on the application once",
    ("platform/ui/form_instances.cpp", "instances"):
        "the forms' single instances, which the program's reset ends",
    ("platform/ui/loaded_forms.cpp", "list"):
        "the forms alive in the process, each entering and leaving as it is made and destroyed",
    ("platform/ui/main_window.cpp", "g_current"):
        "the main window alive, set and cleared by the window itself",
    ("platform/ui/modal_seam.cpp", "seam"):
        "the seam every modal box goes through, which tests reset",
    ("platform/ui/skin.cpp", "pictures"):
        "the catalogue of the skin's pictures, filled as the libraries that draw them start",
    ("platform/ui/skin.cpp", "drawn"):
        "the skin's pictures once drawn; each is drawn the same from the catalogue",
}


def literal_as_number(match):
    """The literal turned into a number token followed by spaces, keeping
    newlines, so that offsets and line numbers stay as they were."""
    return "0" + re.sub(r"[^\n]", " ", match.group(0)[1:])


def code_only(text):
    """The text with comments and preprocessor lines blanked out and each
    literal turned into a number, so that offsets and line numbers stay as
    they were."""
    out, i, n = [], 0, len(text)
    while i < n:
        if text.startswith("//", i):
            end = text.find("\n", i)
            end = n if end < 0 else end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
        else:
            nxt = [p for p in (text.find("//", i), text.find("/*", i)) if p >= 0]
            end = min(nxt) if nxt else n
            out.append(text[i:end])
            i = end
            continue
        out.append(re.sub(r"[^\n]", " ", text[i:end]))
        i = end
    text = "".join(out)
    text = RAW_STRING_RE.sub(literal_as_number, text)
    text = QUOTED_RE.sub(literal_as_number, text)
    lines = text.split("\n")
    continued = False
    for k, line in enumerate(lines):
        if continued or line.lstrip().startswith("#"):
            continued = line.rstrip().endswith("\\")
            lines[k] = ""
    return "\n".join(lines)


class Token:
    def __init__(self, text, start, end):
        self.text, self.start, self.end = text, start, end


class Scope:
    def __init__(self, kind, head=""):
        self.kind, self.head, self.statement = kind, head, []


def joined(tokens):
    return " ".join(t.text for t in tokens)


def kind_of_scope(before, enclosing):
    """What a "{" opens, from the statement text before it: a namespace, a
    class, a function body, an initializer, or a block inside a function."""
    if "function" in enclosing and enclosing[-1] != "class":
        return "block"
    if enclosing and enclosing[-1] == "initializer":
        return "initializer"
    words = set(WORD_RE.findall(before))
    if "namespace" in words or re.search(r"\bextern\s*(0\s*)?$", before):
        return "namespace"
    head = before.strip()
    outside = without_angle_groups(head)
    if re.match(r"(template\s*)?(class|struct|union|enum)\b", outside) and "(" not in outside:
        return "class"
    if head.count("(") > head.count(")"):
        # Inside a call's arguments: a lambda's body or a braced value.
        lambda_body = re.search(r"\]\s*(\([^()]*\))?\s*(mutable\s*)?(->[^()]*)?$", head)
        return "function" if lambda_body else "initializer"
    if re.search(r"\)\s*(noexcept\s*)?:(?!:)", head) and re.search(r"[\w>]$", head):
        return "initializer"  # a member's braces in a constructor's initializer list
    if re.search(r"[)\]]", head) and not head.endswith("="):
        return "function"
    return "initializer"


def has_initializer(tokens):
    """True when the statement assigns at its own level (x = ...), so a
    brace block that follows belongs to its initializer (a lambda)."""
    depth = 0
    for k, token in enumerate(tokens):
        if token.text in "([":
            depth += 1
        elif token.text in ")]":
            depth -= 1
        elif token.text == "=" and depth == 0 and (k == 0 or tokens[k - 1].text != "operator"):
            return True
    return False


def inside_parentheses(tokens):
    """True when the tokens leave a parenthesis open (a call's arguments)."""
    texts = [t.text for t in tokens]
    return texts.count("(") > texts.count(")")


def skip_group(tokens, k, opening, closing):
    """The index after the group that opens at tokens[k]."""
    depth = 0
    while k < len(tokens):
        if tokens[k].text == opening:
            depth += 1
        elif tokens[k].text == closing:
            depth -= 1
            if depth == 0:
                return k + 1
        k += 1
    return k


def without_prefixes(tokens):
    """The declaration without its attributes, template heads and macro
    calls in front (Q_DECLARE_METATYPE(T) needs no semicolon)."""
    k = 0
    while k < len(tokens):
        text = tokens[k].text
        following = tokens[k + 1].text if k + 1 < len(tokens) else ""
        if text == "[" and following == "[":
            k = skip_group(tokens, k, "[", "]")
        elif text == "template" and following == "<":
            k = skip_group(tokens, k + 1, "<", ">")
        elif MACRO_RE.match(text) and following == "(":
            k = skip_group(tokens, k + 1, "(", ")")
        elif text == "__extension__":
            k += 1
        elif text in ACCESS_WORDS and ":" in (t.text for t in tokens[k + 1:k + 3]):
            k = next(j for j in range(k + 1, len(tokens)) if tokens[j].text == ":") + 1
        else:
            break
    return tokens[k:]


def declarator(tokens):
    """(name token, declaration tokens) of the variable a declaration
    statement declares, or None when it declares none (a function, a type,
    an alias). The declaration tokens end before the initializer; for a
    pointer to a function they are the return type and the parenthesized
    declarator, which alone say whether the pointer is const."""
    tokens = without_prefixes(tokens)
    if not tokens or tokens[0].text in NOT_VARIABLES:
        return None
    if tokens[0].text in CLASS_KEYS:
        braces = [k for k, t in enumerate(tokens) if t.text == "{}"]
        if braces:
            tokens = tokens[braces[0] + 1:]
        elif len([t for t in tokens if t.text != "::"]) <= 3:
            return None  # a forward declaration: class Name; enum class Name;
    depth, head = 0, tokens
    for k, token in enumerate(tokens):
        if token.text in "([":
            depth += 1
        elif token.text in ")]":
            depth -= 1
        elif depth == 0 and (token.text == "{}" or (token.text == "=" and (k == 0 or tokens[k - 1].text != "operator"))):
            if token.text == "=" and k + 1 < len(tokens) and tokens[k + 1].text in ("default", "delete"):
                return None
            head = tokens[:k]
            break
    if not head or "operator" in (t.text for t in head):
        return None
    if tokens[0].text == "extern" and head is tokens:
        return None  # declared here, defined (and checked) where it is defined
    opening = next((k for k, t in enumerate(head) if t.text == "("), None)
    if opening is None:
        return last_name(head), head
    inner = head[opening + 1:skip_group(head, opening, "(", ")") - 1]
    if inner and (inner[0].text in ("*", "&", "^") or
                  (len(inner) > 2 and inner[1].text == "::" and "*" in (t.text for t in inner[:4]))):
        closing = skip_group(head, opening, "(", ")")
        parenthesized = head[opening + 1:closing - 1]
        if "(" in (t.text for t in parenthesized):
            return None  # a function returning a pointer to a function
        return last_name(parenthesized), head[:closing]
    if any(t.text[0].isdigit() for t in inner) and not looks_like_parameters(inner):
        return last_name(head[:opening]), head[:opening]  # initialized by a constructor call
    return None  # a function


def looks_like_parameters(tokens):
    """True when the tokens inside a declaration's parentheses read as
    parameters (int flags, const char* path, mode_t mode = 0, int) rather
    than as a constructor's arguments (0, "name", &other)."""
    parts, depth, part = [], 0, []
    for token in tokens:
        depth += token.text in "([<{" and token.text != "{}"
        depth -= token.text in ")]>"
        if token.text == "," and depth == 0:
            parts.append(part)
            part = []
        else:
            part.append(token)
    parts.append(part)
    for part in parts:
        texts = [t.text for t in part]
        if "=" in texts:
            texts = texts[:texts.index("=")]
        texts = [t for t in texts if t not in ("const", "volatile")]
        if texts in (["..."], ["."]) or (len(texts) == 1 and texts[0] in BUILTIN_TYPES) or \
                (texts and texts[-1] in ("*", "&", "&&")):
            return True
        for first, second in zip(texts, texts[1:]):
            if WORD_RE.fullmatch(first) and WORD_RE.fullmatch(second):
                return True
        for first, middle, last in zip(texts, texts[1:], texts[2:]):
            if WORD_RE.fullmatch(first) and middle in ("*", "&", "&&", ">") and WORD_RE.fullmatch(last):
                return True
    return False


def last_name(tokens):
    names = [t for t in tokens if WORD_RE.fullmatch(t.text) and t.text not in ("const", "volatile")]
    return names[-1] if names else None


def without_angle_groups(text):
    """The text with every <...> group, nested ones included, blanked."""
    while True:
        shorter = re.sub(r"<[^<>]*>", " ", text)
        if shorter == text:
            return text
        text = shorter


def is_constant(declaration):
    """True for the words of a declaration (up to its declarator's end) that
    declare a constant: constexpr, or const where it binds the variable. A
    const inside template arguments (std::map<const Key*, T>) does not make
    the variable const, and neither does a const before a pointer's "*"
    (const char* last): such a pointer can be pointed elsewhere, so only a
    const after the last "*" (const char* const name) makes it const. A
    reference is const when what it refers to is: it cannot be reseated."""
    outside = without_angle_groups(declaration)
    if "constexpr" in WORD_RE.findall(outside):
        return True
    own = outside[outside.rfind("*") + 1:]
    return "const" in WORD_RE.findall(own)


class FileCheck:
    """Walks one file's code scope by scope and statement by statement."""

    def __init__(self, text, rel, allowed):
        self.text, self.rel, self.allowed = text, rel, allowed
        self.faults, self.allowed_seen = [], set()
        self.scopes = [Scope("namespace")]

    def run(self):
        for match in TOKEN_RE.finditer(self.text):
            token = Token(match.group(0), match.start(), match.end())
            if token.text == "{":
                self.open_scope(token)
            elif token.text == "}":
                self.close_scope(token)
            elif token.text == ";":
                self.end_statement()
            else:
                self.scopes[-1].statement.append(token)
        return self.faults

    def open_scope(self, token):
        statement = self.scopes[-1].statement
        kind = kind_of_scope(joined(statement), [s.kind for s in self.scopes[1:]])
        self.scopes.append(Scope(kind, joined(statement)))
        self.scopes[-1].opening = token

    def close_scope(self, token):
        if len(self.scopes) == 1:
            return
        closed = self.scopes.pop()
        outer = self.scopes[-1]
        if closed.kind in ("class", "initializer") or has_initializer(outer.statement) or \
                inside_parentheses(outer.statement):
            outer.statement.append(Token("{}", closed.opening.start, token.end))
        elif closed.kind in ("function", "block"):
            outer.statement = []  # a function's body or a statement's block ends the statement
        else:
            self.end_statement()

    def end_statement(self):
        scope = self.scopes[-1]
        statement, scope.statement = scope.statement, []
        if scope.kind == "namespace":
            self.check_declaration(statement, "namespace")
        elif scope.kind == "class":
            words = {t.text for t in statement}
            if "thread_local" in words or ("static" in words and "inline" in words):
                self.check_declaration(statement, "class")
        elif scope.kind in ("function", "block"):
            starts = [k for k, t in enumerate(statement) if t.text in ("static", "thread_local")]
            if starts:
                self.check_declaration(statement[starts[0]:], "function")

    def check_declaration(self, statement, where):
        found = declarator(statement)
        if not found or not found[0]:
            return
        name, head = found
        declaration = " ".join(self.text[head[0].start:head[-1].end].split())
        words = set(WORD_RE.findall(declaration))
        if "thread_local" not in words and is_constant(declaration):
            return
        if where == "function" and self.is_context_accessor(head):
            return
        if (self.rel, name.text) in self.allowed:
            self.allowed_seen.add((self.rel, name.text))
            return
        if "thread_local" in words:
            what = "thread_local variable outside the allow-list"
        elif where == "function":
            what = "mutable function-local static"
        elif where == "class" or self.text[head[0].start:name.start].rstrip().endswith("::"):
            what = "mutable static class member"
        else:
            what = "mutable namespace-scope variable"
        line = self.text.count("\n", 0, name.start) + 1
        self.faults.append("%s:%d: %s: %s" % (self.rel, line, what, declaration))

    def is_context_accessor(self, head):
        """True for "static XContext context" in "XContext& name()" of a
        context file: the one static each context keeps."""
        if not self.rel.endswith(CONTEXT_SUFFIX):
            return False
        function = next((s for s in reversed(self.scopes) if s.kind == "function"), None)
        if function is None or function is not self.scopes[-1]:
            return False
        accessor = re.fullmatch(r"(\w+Context) & \w+ \( \)", function.head.strip())
        return bool(accessor) and [t.text for t in head[:2]] == ["static", accessor.group(1)] and len(head) == 3


def faults_in(path, rel, allowed=None):
    """The faults of one file and the allow-list entries it used."""
    with open(path, encoding="utf-8", errors="replace") as f:
        checker = FileCheck(code_only(f.read()), rel, ALLOWED if allowed is None else allowed)
    return checker.run(), checker.allowed_seen


def check(root, folders, allowed=None):
    allowed = ALLOWED if allowed is None else allowed
    faults, seen = [], set()
    for folder in folders:
        for here, dirs, files in os.walk(os.path.join(root, folder)):
            dirs.sort()
            for name in sorted(files):
                if not name.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.join(here, name)
                found, used = faults_in(path, os.path.relpath(path, root).replace(os.sep, "/"), allowed)
                faults += found
                seen |= used
    for rel, name in sorted(set(allowed) - seen):
        if any(rel.startswith(folder.rstrip("/") + "/") for folder in folders):
            faults.append("%s: allow-list entry %s matches no variable" % (rel, name))
    return faults


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip().split("\n\n")[-1], file=sys.stderr)
        return 2
    faults = check(argv[1], argv[2:] or DEFAULT_FOLDERS)
    for fault in faults:
        print(fault)
    if faults:
        return 1
    print("no mutable program-wide state outside the contexts")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
