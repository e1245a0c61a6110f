"""What a const object holds, judged from the types and initializers the
sources write, for the statics check: a const name says nothing of the
objects behind it.

A const object is state when what it holds can change:

- an owning, shared or guarded pointer (std::unique_ptr, std::shared_ptr,
  std::weak_ptr, QSharedPointer, QScopedPointer, QPointer and the like),
  also as the element of a container or wrapper (a list of them): the
  object it leads to is not const ("pointer");
- a closure with captures that its initializer stores, as the object itself
  (const auto f = [p] {...}) or inside it (a std::function, a table of
  them): a captured pointer leads to an object that is not const; a lambda
  called on the spot stores nothing ("closure");
- an object of a class with a mutable member ("mutable member"), or with an
  owning pointer member ("owning member"), itself or through a base or a
  data member of such a class, or as an element of a container or wrapper
  (std::vector, std::optional, QList, QMap and the like), whatever the name
  it is written by: an alias (using Cache = Memo; typedef) stands for the
  type it names. The arguments of other templates are no part of what
  their objects hold (a table of functions that take a Memo holds none).

A const whose type auto hides is judged by its initializer: a lambda, new or
an address, a make_unique or make_shared, or a class named with its
arguments (Memo{}, Memo(1)); any other initializer (a function's result)
hides the type ("auto").

Classes and aliases are known by their names as a use inside a scope finds
them: those declared in the innermost scope around it that declares one, or,
when there is none (a qualified name, a name brought in by using), every one
of that name. An anonymous namespace is its file's own."""
import re
from collections import defaultdict

WORD_RE = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")
TOKEN_RE = re.compile(r"[A-Za-z_]\w*|\d[\w.]*|::|->|\S")
# Owning, shared and guarded pointers, and the functions that make them.
POINTERS = {"unique_ptr", "shared_ptr", "weak_ptr", "auto_ptr", "QSharedPointer", "QScopedPointer",
            "QScopedArrayPointer", "QWeakPointer", "QPointer", "make_unique", "make_unique_for_overwrite",
            "make_shared", "make_shared_for_overwrite", "allocate_shared"}
# The templates whose objects hold objects of their arguments.
HOLDING_TEMPLATES = {
    "array", "vector", "deque", "list", "forward_list", "map", "multimap", "set", "multiset", "unordered_map",
    "unordered_multimap", "unordered_set", "unordered_multiset", "optional", "variant", "pair", "tuple",
    "QList", "QVector", "QMap", "QMultiMap", "QHash", "QMultiHash", "QSet", "QPair", "QVarLengthArray", "QCache",
    "QQueue", "QStack",
}
# What a class that has a member of a kind holds.
AS_MEMBER = {"pointer": "owning member", "mutable member": "mutable member", "owning member": "owning member"}
# What "[" follows when it opens a subscript, not a lambda: a name, a
# literal or a closing bracket (but a word that ends a statement's start).
SUBSCRIPTED = re.compile(r"[\w)\]]+")
NOT_SUBSCRIPTED = {"return", "co_return", "co_yield", "throw"}


class TypeFacts:
    """What the files read say of their classes and aliases: each by its
    key (its scopes and name), the words it is built of with the scope they
    are looked up from (a class's bases and data members' types, an alias's
    type), and what a class's own members hold."""

    def __init__(self):
        self.by_name, self.uses = defaultdict(set), defaultdict(list)
        self.held, self.aliases = {}, set()
        self._holding = None

    def note_class(self, key, base_text):
        self.by_name[key[-1]].add(key)
        self.uses[key].append((key[:-1], held_words(base_text)))

    def note_member(self, key, type_text, mutable):
        """A data member of the class, by the text of its type (its name
        left out) and whether it is mutable."""
        self.note_class(key, "")
        words = held_words(type_text)
        self.uses[key].append((key, words))
        held = "mutable member" if mutable else ("pointer" if words & POINTERS else None)
        if held and self.held.get(key) != "mutable member":
            self.held[key] = AS_MEMBER[held]

    def note_alias(self, key, type_text):
        self.by_name[key[-1]].add(key)
        self.aliases.add(key)
        words = held_words(type_text)
        self.uses[key].append((key[:-1], words))
        if words & POINTERS:
            self.held.setdefault(key, "pointer")

    def known(self, name):
        return name in self.by_name

    def found(self, word, scope):
        """The classes and aliases a use of the word in the scope finds: in
        the innermost scope around the use that declares one."""
        keys = self.by_name.get(word, ())
        around = [k for k in keys if scope[:len(k) - 1] == k[:-1]]
        innermost = max((len(k) for k in around), default=0)
        return [k for k in around if len(k) == innermost] or keys

    def held_by_words(self, words, scope, holding):
        held = sorted(holding[k] for w in words for k in self.found(w, scope) if k in holding)
        return held[0] if held else None

    def holding(self):
        """Every class or alias that holds something that can change, by
        key -> what it holds, through bases, members and aliases."""
        if self._holding is None:
            holding, grown = dict(self.held), True
            while grown:
                grown = False
                for key, uses in self.uses.items():
                    if key in holding:
                        continue
                    held = next(filter(None, (self.held_by_words(words, scope, holding) for scope, words in uses)),
                                None)
                    if held:
                        holding[key] = held if key in self.aliases else AS_MEMBER[held]
                        grown = True
            self._holding = holding
        return self._holding

    def held_by_type(self, type_text, scope):
        """What a const object of the type written in the scope holds:
        "pointer", "mutable member", "owning member", or None."""
        words = held_words(type_text)
        if words & POINTERS:
            return "pointer"
        return self.held_by_words(words, scope, self.holding())


def held_words(type_text):
    """The words of a type's text that name what its objects hold: the
    names outside template arguments, and those inside the arguments of the
    templates that hold their arguments' objects; not the qualifiers in
    front of a name (Widget in Widget::Options)."""
    tokens = TOKEN_RE.findall(type_text)
    found, holding = set(), [True]
    for k, token in enumerate(tokens):
        if token == "<":
            holding.append(holding[-1] and k > 0 and tokens[k - 1] in HOLDING_TEMPLATES)
        elif token == ">" and len(holding) > 1:
            holding.pop()
        elif WORD_RE.fullmatch(token) and holding[-1] and tokens[k + 1:k + 2] != ["::"]:
            found.add(token)
    return found


def group_end(tokens, k):
    """The index after the bracket group that opens at tokens[k]."""
    pairs, depth = {"[": "]", "(": ")", "{": "}"}, 0
    opening, closing = tokens[k], pairs[tokens[k]]
    for j in range(k, len(tokens)):
        if tokens[j] == opening:
            depth += 1
        elif tokens[j] == closing:
            depth -= 1
            if depth == 0:
                return j + 1
    return len(tokens)


def opens_lambda(tokens, k):
    """True when the "[" at tokens[k] opens a lambda's captures: not a
    subscript, not an attribute's brackets."""
    before = tokens[k - 1] if k else ""
    if "[" in (before, tokens[k + 1] if k + 1 < len(tokens) else ""):
        return False
    return not SUBSCRIPTED.fullmatch(before) or before in NOT_SUBSCRIPTED


def lambdas(tokens):
    """(has captures, called on the spot) of every lambda in the tokens,
    with its body's braces after its parameters, specifiers and return
    type."""
    found = []
    for k, token in enumerate(tokens):
        if token != "[" or not opens_lambda(tokens, k):
            continue
        end = group_end(tokens, k)
        if tokens[end:end + 1] == ["("]:
            end = group_end(tokens, end)
        body = next((j for j in range(end, len(tokens)) if tokens[j] in ("{", ";", ",", ")", "}")), len(tokens))
        if tokens[body:body + 1] != ["{"]:
            continue
        after = group_end(tokens, body)
        found.append((tokens[k + 1] != "]", tokens[after:after + 1] == ["("]))
    return found


def stores_capturing_lambda(initializer):
    return any(captures and not called for captures, called in lambdas(initializer))


def held_by_initializer(initializer, facts, scope):
    """What the initializer of a const auto makes it: "closure" for a
    lambda with captures, "constant" for one without, "state" for a pointer
    (new, an address), what a named class holds, "constant" for a class of
    the files read that holds nothing that changes, or None when the text
    hides the type (a function's result)."""
    tokens = initializer[1:] if initializer[:1] == ["="] else initializer
    if not tokens:
        return None
    if tokens[0] == "[":
        first = lambdas(tokens)[:1]
        return "constant" if first and not first[0][1] else None  # a closure, or the result of a call
    if tokens[0] in ("new", "&"):
        return "state"
    named = callee(tokens)
    held = facts.held_by_type(" ".join(named), scope)
    if held:
        return held
    plain = WORD_RE.findall(re.sub(r"<.*>", " ", " ".join(named)))
    return "constant" if plain and facts.known(plain[-1]) and len(named) < len(tokens) else None


def callee(tokens):
    """The tokens of an initializer before its first call or braces at its
    own level: the class or function it names (std :: make_unique < T >)."""
    angles = 0
    for k, token in enumerate(tokens):
        if angles == 0 and token in ("(", "{"):
            return tokens[:k]
        angles += {"<": 1, ">": -1}.get(token, 0)
    return tokens


def judge_held(kind, declaration, facts):
    """The kind of what a constant, or a const whose type auto hides, of
    the declaration holds; a const auto whose initializer hides its type
    stays "auto". Other kinds stay as they are."""
    if kind not in ("constant", "auto"):
        return kind
    initializer = TOKEN_RE.findall(declaration.initializer)
    if stores_capturing_lambda(initializer):
        return "closure"
    if kind == "constant":
        return facts.held_by_type(declaration.type_text, declaration.scope) or "constant"
    return held_by_initializer(initializer, facts, declaration.scope) or "auto"
