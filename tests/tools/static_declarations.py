"""Reads the variables of static or thread storage that C and C++ sources
declare, for the statics check to judge the symbols it finds in the objects:
which of them are constants, which is a context's one static, and where each
is declared.

Reads a file's code scope by scope and statement by statement, and names each
variable with its line, its path and whether it is a constant:

- a static declared inside a function body (member functions and lambdas
  included), initialized by "=", braces or a constructor call, in a nested
  block too;
- a variable at namespace scope (named, anonymous or global), a pointer to a
  function included, initialized by "=", braces or a constructor call, behind
  attributes, alignas or a decltype type too;
- a class's static data member, defined in a source file (Class::member) or
  inline in its class;
- a static of a member function of a class declared in a function body;
- a variable template, named by the template's name;
- a structured binding, named as the compiler names the object it binds
  ("[a, b]");
- a thread_local variable, wherever it is declared;
- every name of a declaration of several (int a = 1, b = 2;), each read with
  the words in front of the first;
- a variable made by a macro: a #define (in any file read) whose body, read
  alone, declares such a variable is expanded where it is used, and the
  variable is named at the line of that use.

The path of a variable is the namespaces, classes and function it lives in
(a lambda's static belongs to the function around the lambda, or to the
variable the lambda initializes), named as the compiler names its symbol:
fixture::(anonymous namespace)::Widget::instance for a static of
Widget::instance() in an anonymous namespace inside namespace fixture.

A constant is a const or constexpr object of class or arithmetic type that
holds nothing that can change. A pointer or a reference is never one: even a
const pointer (T* const) leads to an object that can change. What a const
object holds is read from its type, or, when auto hides that, from its
initializer, with what the files say of their classes and aliases
(held_types.py): an owning or shared pointer is named "pointer", a closure
with captures "closure", an object of a class with a mutable member "mutable
member", one of a class with an owning pointer member "owning member"; a
const auto whose initializer hides its type too is named "auto". A reference
also names the kind of the temporary it may keep alive.

"T name(...);" at namespace scope declares a variable when what is inside the
parentheses are values (a literal, &x, x.y, a call, an operator, or a name
declared as a variable earlier in the file) and a function when they are
parameters (a builtin or const, "*" or "&" after a name, two names in a row,
a default value, a name used as a type in the file, or void before the
name). In a function body a static is always a variable (a block holds no
static functions), unless a local class declares it with parameters. A list
of names the file does not say are values or types cannot be read from its
text alone: such a declaration is named "unreadable".

A context accessor (T& name() holding its one static T, in the file named
after T: lib_context.cpp for LibContext, downloader_state.cpp for
DownloaderState) is the one place such a static belongs; its static is named
"context".

Not read: a macro defined outside the files read, or one used only inside
another macro's body; a declaration whose pieces differ between the branches
of a preprocessor condition is read as both branches one after the other.
"""
import os
import re

from held_types import TypeFacts, judge_held

WORD_RE = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")
TOKEN_RE = re.compile(r"[A-Za-z_]\w*|\d[\w.]*|::|->|==|!=|<=|>=|&&|\|\||\S")
# Comments and literals, read in one pass from the left so that "//" in a
# string is no comment and a quote in a comment opens no string.
LEXEME_RE = re.compile(r'(?P<comment>//[^\n]*|/\*(?:.|\n)*?(?:\*/|\Z))|R"(?P<delimiter>[^(\s]*)\((?:.|\n)*?\)'
                       r'(?P=delimiter)"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'')
DEFINE_RE = re.compile(r"[ \t]*#[ \t]*define[ \t]+([A-Za-z_]\w*)(\([^)]*\))?(.*)", re.S)
OPENING_RE = re.compile(r"\s*\(")
MACRO_RE = re.compile(r"[A-Z][A-Z0-9_]*$")
# The head of a class declared in a function body: its key, its name, and
# its bases (struct Local final : Base); a head with more words declares a
# variable (struct timespec now{}).
LOCAL_CLASS_RE = re.compile(r"(?:class|struct|union) \w+(?: final)?(?: :(?!:).*)?")
NOT_VARIABLES = {"using", "typedef", "namespace", "static_assert", "friend", "return", "asm", "template"}
CLASS_KEYS = {"class", "struct", "union", "enum"}
ACCESS_WORDS = {"public", "private", "protected", "signals", "slots", "Q_SIGNALS", "Q_SLOTS"}
BUILTIN_TYPES = {"void", "bool", "char", "short", "int", "long", "float", "double", "unsigned", "signed", "auto"}
VALUE_WORDS = {"nullptr", "true", "false", "this", "NULL"}
# Words in front of a name that do not make the word a type (return x, new T).
NOT_TYPES = {"return", "new", "delete", "throw", "case", "goto", "else", "do", "co_return", "co_yield", "co_await",
             "typedef", "using", "namespace", "template", "typename", "class", "struct", "union", "enum", "const",
             "constexpr", "consteval", "constinit", "static", "inline", "extern", "virtual", "explicit", "friend",
             "thread_local", "volatile", "mutable", "operator", "sizeof", "alignof", "noexcept", "emit", "Q_EMIT",
             "and", "or", "not", "public", "private", "protected", "signals", "slots"}
# A word used as a type: declared as one (struct Frame, using Names), or
# written in front of a name (Frame frame, Frame* frame, vector<Frame> list).
TYPE_WORD_RE = re.compile(r"\b(?:class|struct|union|enum|typename|using)\s+([A-Za-z_]\w*)|"
                          r"\b([A-Za-z_]\w*)\s*(?:>\s*)?[*&]*\s*(?<!\w)(?=[A-Za-z_])")



def blanked(match):
    """A comment turned into spaces and a literal into a number token
    followed by spaces, keeping newlines, so that offsets and line numbers
    stay as they were."""
    text = match.group(0)
    first = " " if match.group("comment") else "0"
    return first + re.sub(r"[^\n]", " ", text[1:])


def without_comments(text):
    """The text with comments blanked out and each literal turned into a
    number."""
    return LEXEME_RE.sub(blanked, text)


def without_directives(text):
    """The text with its preprocessor lines, continued ones included,
    blanked out."""
    lines = text.split("\n")
    continued = False
    for k, line in enumerate(lines):
        if continued or line.lstrip().startswith("#"):
            continued = line.rstrip().endswith("\\")
            lines[k] = ""
    return "\n".join(lines)


def call_arguments(text, opening):
    """The arguments of the call whose "(" is at text[opening], split at its
    own commas as the preprocessor splits them, and the offset after its
    ")"; None when the text ends first."""
    depth, start, arguments = 0, opening + 1, []
    for k in range(opening, len(text)):
        if text[k] == "(":
            depth += 1
        elif text[k] == ")":
            depth -= 1
            if depth == 0:
                arguments.append(text[start:k].strip())
                return arguments, k + 1
        elif text[k] == "," and depth == 1:
            arguments.append(text[start:k].strip())
            start = k + 1
    return None


def macro_definitions(text):
    """(name, parameters or None, body) of each #define of a text whose
    comments are blanked, with its continued lines joined."""
    found, lines, k = [], text.split("\n"), 0
    while k < len(lines):
        line = lines[k]
        while line.rstrip().endswith("\\") and k + 1 < len(lines):
            k += 1
            line = line.rstrip()[:-1] + " " + lines[k]
        k += 1
        match = DEFINE_RE.fullmatch(line)
        if match:
            parameters = [p.strip() for p in match.group(2)[1:-1].split(",")] if match.group(2) else None
            found.append((match.group(1), parameters, match.group(3).strip()))
    return found


def makes_state(body):
    """True when a macro's body, read alone, declares a variable of static
    or thread storage."""
    if ";" not in body and not re.search(r"\b(static|thread_local)\b", body):
        return False  # an expression or a word: no declaration
    return bool(FileReader(body, "").run())


def expansion(body, parameters, arguments):
    """A macro's body with its parameters replaced by the arguments of a
    use and its pasted words joined."""
    if parameters:
        values = dict(zip(parameters, arguments))
        values["__VA_ARGS__"] = ", ".join(arguments[len(parameters) - 1:]) if "..." in parameters else ""
        body = re.sub(r"[A-Za-z_]\w*", lambda m: values.get(m.group(0), m.group(0)), body)
    return re.sub(r"\s*##\s*", "", body)


def with_macros_expanded(code, macros):
    """The code with each use of a macro that makes state replaced by its
    expansion on the line of the use, and the (start, end, macro) spans of
    the expansions. Later lines keep their numbers."""
    if not macros:
        return code, []
    out, spans, done, size = [], [], 0, 0
    for use in re.finditer(r"\b(%s)\b" % "|".join(map(re.escape, macros)), code):
        if use.start() < done:
            continue
        parameters, body = macros[use.group(1)]
        end, arguments = use.end(), []
        if parameters is not None:
            opening = OPENING_RE.match(code, end)
            called = opening and call_arguments(code, opening.end() - 1)
            if not called:
                continue  # the name alone: no use of a function-like macro
            arguments, end = called
        text = expansion(body, parameters, arguments)
        out.append(code[done:use.start()])
        size += use.start() - done
        spans.append((size, size + len(text), use.group(1)))
        out.append(text + "\n" * code.count("\n", use.start(), end))
        size += len(out[-1])
        done = end
    out.append(code[done:])
    return "".join(out), spans


def known_types(code):
    """The words the code uses as types: declared as one, or written in
    front of a name."""
    types = set(BUILTIN_TYPES)
    for match in TYPE_WORD_RE.finditer(code):
        word = match.group(1) or match.group(2)
        if word not in NOT_TYPES:
            types.add(word)
    return types


class Token:
    def __init__(self, text, start, end):
        self.text, self.start, self.end = text, start, end


class Scope:
    def __init__(self, kind, head="", path=()):
        self.kind, self.head, self.path, self.statement = kind, head, path, []


def joined(tokens):
    return " ".join(t.text for t in tokens)


def kind_of_scope(before, enclosing, statement):
    """What a "{" opens, from the statement before it (as text and as
    words): a namespace, a class, a function body, an initializer, or a
    block inside a function."""
    if enclosing and enclosing[-1] == "initializer":
        return "initializer"
    if "function" in enclosing and enclosing[-1] != "class":
        if LOCAL_CLASS_RE.fullmatch(without_angle_groups(before).strip()):
            return "class"  # a local class, whose member functions may keep statics
        return "initializer" if braces_initialize_static(statement) else "block"
    words = set(WORD_RE.findall(before))
    if "namespace" in words or re.search(r"\bextern\s*(0\s*)?$", before):
        return "namespace"
    head = before.strip()
    outside = without_angle_groups(head)
    if re.match(r"(template\s*)?(class|struct|union|enum)\b", outside) and "(" not in outside:
        return "class"
    if head.count("(") > head.count(")"):
        # Inside a call's arguments: a lambda's body or a braced value.
        lambda_body = re.search(r"\]\s*(\([^()]*\))?\s*((mutable|constexpr|noexcept)\s*)*(->[^()]*)?$", head)
        return "function" if lambda_body else "initializer"
    if re.search(r"\)\s*(noexcept\s*)?:(?!:)", head) and re.search(r"[\w>]$", head):
        return "initializer"  # a member's braces in a constructor's initializer list
    if re.search(r"[)\]]", head) and not head.endswith("="):
        return "function"
    return "initializer"


def braces_initialize_static(statement):
    """True when a "{" in a function body opens the braced initializer of
    a static (static int n{0}; static thread_local T t{...}) rather than a
    block: the statement declares one and has no "=" or open parenthesis
    that would make the braces a lambda's body."""
    words = [w for w in statement if w not in ("[", "]") and not w.startswith("[[")]
    return bool(words) and words[0] in ("static", "thread_local", "constinit") and "=" not in statement and \
        statement.count("(") == statement.count(")")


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


def without_attributes(tokens):
    """The tokens without attributes and alignment ([[...]], alignas(...),
    __attribute__((...))), wherever they stand, and with each decltype(...)
    read as one word that keeps its source text."""
    kept, k = [], 0
    while k < len(tokens):
        text = tokens[k].text
        following = tokens[k + 1].text if k + 1 < len(tokens) else ""
        if text == "[" and following == "[":
            k = skip_group(tokens, k, "[", "]")
        elif text in ("alignas", "__attribute__") and following == "(":
            k = skip_group(tokens, k + 1, "(", ")")
        elif text == "decltype" and following == "(":
            end = skip_group(tokens, k + 1, "(", ")")
            kept.append(Token("decltype", tokens[k].start, tokens[end - 1].end))
            k = end
        else:
            kept.append(tokens[k])
            k += 1
    return kept


def without_prefixes(tokens):
    """The declaration without the template heads, macro calls and access
    labels in front (Q_DECLARE_METATYPE(T) needs no semicolon)."""
    k = 0
    while k < len(tokens):
        text = tokens[k].text
        following = tokens[k + 1].text if k + 1 < len(tokens) else ""
        if text == "template" and following == "<":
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


class Declared:
    """A name a declaration declares, with the words that declare it. Its
    form is "variable", "extern" (declared here, defined and read where
    it is defined) or "unsure" (a variable or a function: the text cannot
    tell); the arguments are what an unsure one has in parentheses."""

    def __init__(self, name, head, form, arguments=(), initializer=()):
        self.name, self.head, self.form, self.arguments = name, head, form, arguments
        self.initializer = initializer


def declarations(tokens, where, names):
    """What a declaration statement in a scope of the kind ``where``
    declares, one Declared per name; none for a function, a type or an
    alias. ``names`` are the file's variables and a function giving its
    types. A later declarator (int a = 1, *b;) is read with the words in
    front of the first."""
    tokens = without_prefixes(without_attributes(tokens))
    if not tokens or tokens[0].text in NOT_VARIABLES:
        return []
    if tokens[0].text in CLASS_KEYS:
        braces = [k for k, t in enumerate(tokens) if t.text == "{}"]
        if braces:
            tokens = tokens[braces[0] + 1:]
        elif len([t for t in tokens if t.text != "::"]) <= 3:
            return []  # a forward declaration: class Name; enum class Name;
    parts = split_at_commas(tokens)
    first = declarator(parts[0], where, names)
    if first is None or first.name is None:
        return []
    specifiers = parts[0][:declarator_start(first.head, first.name)]
    found = [first]
    for part in parts[1:]:
        later = declarator(specifiers + part, where, names)
        if later and later.name in part:
            found.append(later)
    return found


def split_at_commas(tokens):
    """The tokens split at their commas outside parentheses, brackets and
    template arguments (a "<" after "=" is taken as a comparison)."""
    parts, part, depth, angles, assigned = [], [], 0, 0, False
    for token in tokens:
        text = token.text
        if text in ("(", "["):
            depth += 1
        elif text in (")", "]"):
            depth -= 1
        elif depth == 0 and text == "=":
            assigned = True
        elif depth == 0 and text == "<" and not assigned:
            angles += 1
        elif depth == 0 and text == ">" and angles:
            angles -= 1
        elif depth == 0 and angles == 0 and text == ",":
            parts.append(part)
            part, assigned = [], False
            continue
        part.append(token)
    parts.append(part)
    return parts


def declarator_start(head, name):
    """Where the declarator in a declaration's head begins: at its first
    "*", "&" or "(" outside template arguments, or else at its name,
    qualified or not."""
    k = next(i for i, t in enumerate(head) if t is name)
    while k >= 2 and head[k - 1].text == "::" and WORD_RE.fullmatch(head[k - 2].text):
        k -= 2
    angles = 0
    for j, token in enumerate(head[:k]):
        if token.text == "<":
            angles += 1
        elif token.text == ">":
            angles -= 1
        elif angles == 0 and token.text in ("*", "&", "&&", "^", "("):
            return j
    return k


def declarator(tokens, where, names):
    """The Declared of a declaration with one declarator, or None when it
    declares no variable (a function, an operator, a defaulted or deleted
    member). The head ends before the initializer; for a pointer to a
    function it is the return type and the parenthesized declarator, which
    alone say whether the pointer is const."""
    start = initializer_start(tokens)
    if start is not None and [t.text for t in tokens[start:start + 2]] in (["=", "default"], ["=", "delete"]):
        return None
    head = tokens if start is None else tokens[:start]
    if not head or "operator" in (t.text for t in head):
        return None
    extern = tokens[0].text == "extern" and head is tokens
    initializer = [] if start is None else tokens[start:]
    binding = structured_binding(head)
    if binding:
        return Declared(binding[-1], binding, "extern" if extern else "variable", initializer=initializer)
    opening = first_parenthesis(head)
    if opening is None:
        return Declared(last_name(head), head, "extern" if extern else "variable", initializer=initializer)
    closing = skip_group(head, opening, "(", ")")
    inner = head[opening + 1:closing - 1]
    if is_parenthesized_declarator(head, opening, closing):
        if "(" in (t.text for t in inner):
            return None  # a function returning a pointer to a function
        return Declared(last_name(inner), head[:closing], "extern" if extern else "variable")
    before = head[:opening]
    if extern or len(before) < 2:
        return None  # a function declared extern "C", or a macro's call
    form = form_of(before, inner, head[closing:], where, names)
    return None if form == "function" else Declared(last_name(before), before, form, inner)


def first_parenthesis(head):
    """The index of the first "(" of a declaration's head outside template
    arguments (std::function<int()> next), or None."""
    angles = 0
    for k, token in enumerate(head):
        if token.text == "(" and angles == 0:
            return k
        angles += {"<": 1, ">": -1}.get(token.text, 0)
    return None


def structured_binding(head):
    """The head of a structured binding (auto [a, b], const auto& [a, b])
    with its names in brackets made one name, written as the compiler
    names the object they bind ("[a, b]"); None for any other head."""
    opening = next((k for k, t in enumerate(head) if t.text == "["), None)
    if opening is None or "auto" not in (t.text for t in head[:opening]) or head[-1].text != "]":
        return None
    names = [t.text for t in head[opening + 1:-1] if t.text != ","]
    return head[:opening] + [Token("[%s]" % ", ".join(names), head[opening].start, head[-1].end)]


def initializer_start(tokens):
    """Where the initializer of a declaration starts: its "=" or braces
    outside parentheses and brackets; None when it has none."""
    depth = 0
    for k, token in enumerate(tokens):
        if token.text in ("(", "["):
            depth += 1
        elif token.text in (")", "]"):
            depth -= 1
        elif depth == 0 and token.text == "{}":
            return k
        elif depth == 0 and token.text == "=" and (k == 0 or tokens[k - 1].text != "operator"):
            return k
    return None


def is_parenthesized_declarator(head, opening, closing):
    """True when the parentheses at head[opening] hold the declarator of a
    pointer or reference, (*name)(...) or (&name)[...], rather than a
    list after a name, name(&other)."""
    inner = [t.text for t in head[opening + 1:closing - 1]]
    if not inner or not (inner[0] in ("*", "&", "^") or (len(inner) > 2 and inner[1] == "::" and "*" in inner[:4])):
        return False
    after = head[closing].text if closing < len(head) else ""
    before = head[opening - 1].text if opening else ""
    return after in ("(", "[") or not WORD_RE.fullmatch(before) or before in BUILTIN_TYPES


def form_of(before, inner, after, where, names):
    """Whether "before(inner)after" declares a "variable" initialized by a
    constructor call, a "function", or is "unsure". A class member with
    parentheses is a function (a member is initialized by "=" or braces);
    a static in a block is a variable, unless a local class declares it
    with parameters."""
    words = {t.text for t in before}
    if after or where == "class" or not inner or words & {"virtual", "explicit", "friend"} or \
            ("void" in words and "*" not in words):
        return "function"
    kinds = {argument_kind(part, names) for part in split_at_commas(inner)}
    if "type" in kinds:
        return "unsure" if "value" in kinds else "function"
    if "value" in kinds or where == "function":
        return "variable"
    return "unsure"


def argument_kind(part, names):
    """"type" when one part of a parenthesized list reads as a parameter
    (int flags, const Frame&, Frame frame, std::vector<int>, a default
    value), "value" when it reads as a constructor's argument (0, &x, x.y,
    f(x), a + b, nullptr, a variable of the file) and "unknown" for a name
    the file does not say is either. ``names`` are the file's variables
    and a function giving its types."""
    variables, types = names
    texts = [t.text for t in part]
    if not texts:
        return "unknown"
    if "=" in texts or texts[0] in BUILTIN_TYPES or {"const", "volatile"} & set(texts) or \
            texts[-1] in ("*", "&", "&&") or texts[-2:] == [".", "."]:
        return "type"
    spaced = " ".join(texts)
    if re.search(r"\w \( [*&^] \w+ \) [(\[]", spaced):
        return "type"  # a pointer to a function or an array: T (*name)(...)
    plain = [is_name(t) for t in texts]
    for k in range(len(texts) - 1):
        following = next((j for j in range(k + 1, len(texts)) if texts[j] not in ("*", "&", "&&", ">")), None)
        if plain[k] and following is not None and plain[following]:
            return "type"  # Frame frame, Frame* frame, Frame** frame, std::vector<T> list
    template = next((k for k in range(1, len(texts)) if texts[k] == "<" and plain[k - 1]), None)
    if template is not None and ">" in texts[template:]:
        closing = skip_group(part, template, "<", ">")
        return "value" if closing < len(texts) and texts[closing] in ("(", "{}") else "type"
    if not all(plain[k] or texts[k] == "::" for k in range(len(texts))):
        return "value"  # a literal, an operator, a member, a call, a braced value
    if texts[-1] in variables:
        return "value"
    return "type" if texts[-1] in types() else "unknown"


def is_name(text):
    return bool(WORD_RE.fullmatch(text)) and text not in VALUE_WORDS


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


def binds_const(outside):
    """True when const or constexpr binds the variable of a declaration
    whose template arguments are blanked: a const before a pointer's "*"
    (const char* last) binds what it points to, not the variable."""
    if "constexpr" in WORD_RE.findall(outside):
        return True
    return "const" in WORD_RE.findall(outside[outside.rfind("*") + 1:])


def kind_of_declaration(declaration):
    """"constant" for the words of a declaration (up to its declarator's
    end) that declare a const or constexpr object of class or arithmetic
    type; "auto" for a const whose type auto hides, which may be a pointer;
    "state" for anything else. A const inside template arguments
    (std::map<const Key*, T>) does not make the variable const, and a
    pointer or reference is state even when it is const itself: what it
    leads to can change."""
    outside = without_angle_groups(declaration)
    if not binds_const(outside) or re.search(r"[*&]", outside):
        return "state"
    return "auto" if "auto" in WORD_RE.findall(outside) else "constant"


def snake_case(name):
    return re.sub(r"(?<!^)(?=[A-Z])", "_", name).lower()


class Declaration:
    """A variable of static or thread storage as the text declares it: its
    kind, its text up to the initializer, the text of its type (the words
    in front of its declarator), the text of its initializer and the scope
    its type's names are looked up from. A reference also has the kind of
    the temporary it may be bound to, which lives as long as the reference:
    the object its type names without the reference."""

    def __init__(self, rel, line, path, name, kind, text, type_text="", initializer="", scope=()):
        self.rel, self.line, self.path, self.name, self.kind, self.text = rel, line, path, name, kind, text
        self.type_text, self.initializer, self.scope = type_text, initializer, scope
        self.temporary_kind = kind_of_declaration(text.replace("&", " ")) if "&" in text else None

    @property
    def key(self):
        return (self.path, self.name)


class FileReader:
    """Walks one file's code scope by scope and statement by statement,
    collecting its Declarations. The spans are (start, end, macro) of the
    expansions of macros in the code."""

    def __init__(self, text, rel, spans=(), facts=None):
        self.text, self.rel, self.spans = text, rel, spans
        self.found, self.functions = [], set()
        self.scopes = [Scope("namespace")]
        self.variables, self.known_types = set(), None
        # What the file says of its classes and aliases.
        self.facts = TypeFacts() if facts is None else facts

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
        return self.found

    def open_scope(self, token):
        outer = self.scopes[-1]
        before = joined(outer.statement)
        kind = kind_of_scope(before, [s.kind for s in self.scopes[1:]], [t.text for t in outer.statement])
        path = outer.path
        if kind == "namespace":
            path += namespace_names(before)
        elif kind == "class":
            path += (class_name(before),)
            bases = re.split(r"(?<!:):(?!:)", before, maxsplit=1)[1:]
            self.facts.note_class(self.type_scope(path), " ".join(bases))
        elif kind == "function":
            in_function = any(s.kind == "function" for s in self.scopes)
            path = function_path(before, outer.path, in_function)
            self.functions.add(path)
        self.scopes.append(Scope(kind, before, path))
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
        self.note_alias(statement)
        if scope.kind == "namespace":
            self.read_declaration(statement, "namespace")
        elif scope.kind == "class":
            words = {t.text for t in statement}
            if "thread_local" in words or ("static" in words and "inline" in words):
                self.read_declaration(statement, "class")
            elif is_data_member(statement):
                self.note_member(self.type_scope(scope.path), statement)
        elif scope.kind in ("function", "block"):
            starts = [k for k, t in enumerate(statement) if t.text in ("static", "thread_local")]
            if starts:
                self.read_declaration(statement[starts[0]:], "function")

    def read_declaration(self, statement, where):
        for declared in declarations(statement, where, (self.variables, self.types)):
            self.variables.add(declared.name.text)
            if declared.form != "extern":
                self.found.append(self.declaration(declared, where))

    def note_member(self, class_key, statement):
        """Notes the type of a data member of the class (the words in front
        of its names, a bit-field's width and initializers left out), and
        whether it is mutable."""
        tokens = split_at_commas(without_prefixes(without_attributes(statement)))[0]
        start = initializer_start(tokens)
        head = tokens if start is None else tokens[:start]
        name = last_name(head)
        if name is None:
            return
        type_tokens = head[:declarator_start(head, name)]
        self.facts.note_member(class_key, self.text_of(type_tokens) if type_tokens else "",
                               "mutable" in (t.text for t in type_tokens))

    def note_alias(self, statement):
        """Notes an alias of a type (using Name = Type; typedef Type Name;)
        in any scope, with the text of the type it names."""
        tokens = without_prefixes(without_attributes(statement))
        texts = [t.text for t in tokens]
        scope = self.type_scope(self.scopes[-1].path)
        if texts[:1] == ["using"] and len(texts) > 3 and texts[2] == "=" and WORD_RE.fullmatch(texts[1]):
            self.facts.note_alias(scope + (texts[1],), self.text_of(tokens[3:]))
        elif texts[:1] == ["typedef"] and len(texts) > 2:
            name = last_name(tokens)
            self.facts.note_alias(scope + (name.text,), self.text_of([t for t in tokens[1:] if t is not name]))

    def types(self):
        """The words the file uses as types, read when first asked."""
        if self.known_types is None:
            self.known_types = known_types(self.text)
        return self.known_types

    def declaration(self, declared, where):
        name, text = declared.name, self.text_of(declared.head)
        kind = kind_of_declaration(text)
        if where == "function" and self.is_context_accessor(declared.head):
            kind = "context"
        elif declared.form == "unsure":
            kind = "unreadable"
            text += "(%s)" % self.text_of(declared.arguments)
        macro = next((m for start, end, m in self.spans if start <= name.start < end), None)
        if macro:
            text += " (made by macro %s)" % macro
        path = self.scopes[-1].path
        if where != "function":
            path += qualifiers_of(declared.head, name)
        line = self.text.count("\n", 0, name.start) + 1
        type_text = self.text_of(declared.head[:declarator_start(declared.head, name)])
        initializer = declared.initializer
        initializer_text = self.text[initializer[0].start:initializer[-1].end] if initializer else ""
        return Declaration(self.rel, line, path, name.text, kind, text, type_text, initializer_text,
                           self.type_scope(path))

    def type_scope(self, path):
        """The scope a path names as the types' lookup keys it, an
        anonymous namespace being the file's own."""
        return tuple("(anonymous namespace) of " + self.rel if part == "(anonymous namespace)" else part
                     for part in path)

    def text_of(self, tokens):
        """The source text of the tokens, each stretch of neighbouring ones
        as written, on one line."""
        runs, start = [], 0
        for k in range(1, len(tokens) + 1):
            if k == len(tokens) or self.text[tokens[k - 1].end:tokens[k].start].strip():
                runs.append(self.text[tokens[start].start:tokens[k - 1].end])
                start = k
        return " ".join(" ".join(runs).split())

    def is_context_accessor(self, head):
        """True for "static T state" in "T& name()" of the file named after
        T, a context or a program's state: the one static each keeps."""
        function = next((s for s in reversed(self.scopes) if s.kind == "function"), None)
        if function is None or function is not self.scopes[-1]:
            return False
        accessor = re.fullmatch(r"(\w+(?:Context|State)) & \w+ \( \)", function.head.strip())
        stem = os.path.splitext(os.path.basename(self.rel))[0]
        return bool(accessor) and snake_case(accessor.group(1)) == stem and \
            [t.text for t in head[:2]] == ["static", accessor.group(1)] and len(head) == 3


def is_data_member(statement):
    """True when a statement in a class body declares a data member of its
    objects: not a static, a friend, an alias or a member function (whose
    parentheses come before any initializer)."""
    texts = [t.text for t in statement]
    if not texts or {"static", "friend", "using", "typedef", "template"} & set(texts):
        return False
    angles = 0
    for text in texts:
        if text in ("=", "{}"):
            return True
        if text == "(" and angles == 0:
            return False
        angles += {"<": 1, ">": -1}.get(text, 0)
    return True


def namespace_names(head):
    """The names a namespace's head adds to the path (namespace a::b),
    as the compiler writes an anonymous one; none for extern "C"."""
    if "namespace" not in WORD_RE.findall(head):
        return ()
    names = WORD_RE.findall(head[head.index("namespace") + len("namespace"):])
    return tuple(names) or ("(anonymous namespace)",)


def class_name(head):
    """The name of the class whose body follows ``head`` (class VD_EXPORT
    Form final : public QWidget -> Form)."""
    outside = re.split(r"(?<!:):(?!:)", without_angle_groups(head))[0]
    names = [w for w in WORD_RE.findall(outside) if w not in CLASS_KEYS | {"template", "final", "alignas"}]
    return names[-1] if names else "{unnamed}"


def is_lambda_head(head):
    """True when the body that follows ``head`` is a lambda's: after its
    captures and parameters, or inside a call's open parentheses."""
    return bool(re.search(r"\]\s*(\([^()]*\))?[^()\[\]]*$", head)) or head.count("(") > head.count(")")


def function_path(head, outer, in_function):
    """The path of the function whose body follows ``head``, as the
    compiler names its statics: the path around it with the function's own
    qualified name (Widget::instance, ~Widget, operator==). A lambda's
    statics belong to the function around it, or at namespace scope to the
    variable its statement initializes."""
    if is_lambda_head(head):
        if in_function:
            return outer
        initialized = re.match(r"(.*?)(?<![=!<>])=(?!=)", head)
        names = WORD_RE.findall(initialized.group(1)) if initialized else []
        return outer + tuple(names[-1:])
    outside = without_angle_groups(head)
    function = re.search(r"((?:\w+\s*::\s*)*)(~\s*)?(operator\s*\(\s*\)|operator\s*[^\s\w(]+|\w+)\s*\(", outside)
    if not function:
        return outer
    qualifiers = tuple(WORD_RE.findall(function.group(1)))
    name = ((function.group(2) or "") + function.group(3)).replace(" ", "")
    return outer + qualifiers + (name,)


def qualifiers_of(head, name):
    """The classes or namespaces written before a declared name
    (int Widget::s_total -> Widget)."""
    k = next(i for i, t in enumerate(head) if t is name)
    found = []
    while k >= 2 and head[k - 1].text == "::" and WORD_RE.fullmatch(head[k - 2].text):
        found.insert(0, head[k - 2].text)
        k -= 2
    return tuple(found)


def state_macros(texts):
    """The macros of the texts whose bodies declare variables, by name:
    (parameters, body)."""
    macros = {}
    for text in texts:
        if "define" not in text:
            continue
        for name, parameters, body in macro_definitions(text):
            if name not in macros and makes_state(body):
                macros[name] = (parameters, body)
    return macros


def read_texts(root, rels):
    """{file relative to the root: its text, comments blanked} of the files."""
    texts = {}
    for rel in rels:
        with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
            texts[rel] = without_comments(f.read())
    return texts


def read_declarations(texts):
    """Every Declaration of the texts ({file: text with comments blanked}),
    macros defined in any of them expanded, and the (file, path) of every
    function body they hold."""
    macros = state_macros(texts.values())
    found, functions, facts = [], set(), TypeFacts()
    for rel, text in texts.items():
        code, spans = with_macros_expanded(without_directives(text), macros)
        reader = FileReader(code, rel, spans, facts)
        found += reader.run()
        functions |= {(rel, path) for path in reader.functions}
    for declaration in found:
        declaration.kind = judge_held(declaration.kind, declaration, facts)
        declaration.temporary_kind = judge_held(declaration.temporary_kind, declaration, facts)
    return found, functions
