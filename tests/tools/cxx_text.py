"""C and C++ text as the compiler reads it, for what only the text shows:
the includes of a file, and the using-directives at namespace scope with
the namespaces a file opens.

Lines that a backslash continues are joined first; comments become a
space; a raw string's text is none of the file's directives."""
import os
import re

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
PREPROCESSOR_LINE_RE = re.compile(r'^' + SPACE + r'(?:#|%:)[^\n]*', re.M)
# What opens, closes or ends a scope or a declaration, and the words that
# say which scope a brace opens.
SCOPE_TOKEN_RE = re.compile(
    r'[{};]|\busing\s+namespace\b|\bnamespace\b\s*(?P<name>[\w:]*)|\bextern\s*""')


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


def blank_lexeme(m, keep_literals=True):
    """A comment becomes a space, a raw string its newlines; other literals
    stay, or become empty ones."""
    kept = m.group(0)
    if kept.startswith(("//", "/*")):
        return " " + "\n" * kept.count("\n")
    if not kept.startswith(("'", '"')) and '"' in kept:   # a raw string
        return "\n" * kept.count("\n")
    return kept if keep_literals else kept[0] * 2


def read_text(path, keep_literals=True):
    with open(path, encoding="utf-8", errors="replace") as f:
        return CXX_LEXEME_RE.sub(lambda m: blank_lexeme(m, keep_literals), splice_lines(f.read()))


def line_at(text, offset):
    return text.count("\n", 0, offset) + 1


def resolve_include(root, source, directive, quoted, angled, include_folders):
    """The file under the root that an include names, as the compiler finds
    it: a quoted name beside the including file first, then in the include
    folders in their order; None for a name found in none of them (<QString>,
    <vector>)."""
    name = quoted or angled
    places = [os.path.join(folder, name) for folder in include_folders]
    if quoted and directive != "include_next":
        places.insert(0, os.path.join(os.path.dirname(source), name))
    for place in places:
        path = os.path.normpath(os.path.join(root, place))
        if os.path.isfile(path):
            return os.path.relpath(path, root)
    return None


def includes_of(root, source, include_folders):
    """(file, line) of each include of a file found under the root, and
    (line, text) of each include whose name no text shows (a macro)."""
    path = os.path.join(root, source)
    if not os.path.isfile(path):
        return [], []
    text = read_text(path)
    headers, unread = [], []
    for m in DIRECTIVE_RE.finditer(text):
        directive, quoted, angled, other = m.groups()
        if other is not None:
            unread.append((line_at(text, m.start()), other.strip()))
            continue
        header = resolve_include(root, source, directive, quoted, angled, include_folders)
        if header:
            headers.append((header, line_at(text, m.start())))
    return headers, unread


class NamespaceUse:
    """The using-directives of a file that stand at namespace scope, each
    with the path of the named namespaces around it, and the paths of the
    namespaces the file opens. An anonymous namespace and an extern "C"
    block add nothing to the path: what is declared in them is found from
    the scope around them."""

    def __init__(self, directives, opened):
        self.directives = directives    # [(line, ("vd", "tests"))]
        self.opened = opened            # {("vd",), ("vd", "tests")}


def namespace_use(path):
    text = PREPROCESSOR_LINE_RE.sub("", read_text(path, keep_literals=False))
    scopes, opening, directives, opened = [], None, [], set()
    for m in SCOPE_TOKEN_RE.finditer(text):
        token = m.group(0)
        if token == "{":
            if opening is None:
                scopes.append(None)
            else:
                outer = scopes[-1] if scopes else ()
                scopes.append(outer + opening if outer is not None else None)
                opened.add(scopes[-1])
            opening = None
        elif token in ("}", ";"):
            if token == "}" and scopes:
                scopes.pop()
            opening = None
        elif token.startswith("using"):
            if all(scope is not None for scope in scopes):
                directives.append((line_at(text, m.start()), scopes[-1] if scopes else ()))
        else:     # a namespace, named or not, or an extern "C" block
            opening = tuple(part for part in (m.group("name") or "").split("::") if part)
    return NamespaceUse(directives, opened)
