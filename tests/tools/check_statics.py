#!/usr/bin/env python3
"""Checks that the program keeps no state in function-local statics.

Program-wide state lives in one context object per library (the
*_context.cpp files), which tests reset as a whole; a mutable static inside
a function would be state that no reset reaches. Reads every .cpp and .h file
below the checked folders and fails, naming file and line, on a static
declared inside a function body (member functions and lambdas included) that
is neither const, constexpr nor thread_local; a pointer is const only when the
pointer itself is (const char* const), not when only what it points to is
(const char*), since it can be pointed elsewhere. The context accessors in the
*_context.cpp files are the one place such statics belong.

Usage: check_statics.py <root> [folder ...]   (folders default to vd)
Exit status 0 when the tree is clean, 1 with one line per fault otherwise.
"""
import os
import re
import sys

SOURCE_SUFFIXES = (".cpp", ".h")
CONTEXT_SUFFIX = "_context.cpp"
WORD_RE = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")
RAW_STRING_RE = re.compile(r'R"([^(\s]*)\((?:.|\n)*?\)\1"')
QUOTED_RE = re.compile(r'"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'')


def blank(match):
    """The match with every character but newlines turned into a space."""
    return re.sub(r"[^\n]", " ", match.group(0))


def code_only(text):
    """The text with comments, literals and preprocessor lines blanked out,
    so that offsets and line numbers stay as they were."""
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
    text = RAW_STRING_RE.sub(blank, text)
    text = QUOTED_RE.sub(blank, text)
    lines = text.split("\n")
    continued = False
    for k, line in enumerate(lines):
        if continued or line.lstrip().startswith("#"):
            continued = line.rstrip().endswith("\\")
            lines[k] = ""
    return "\n".join(lines)


def kind_of_scope(before, enclosing):
    """What a "{" opens, from the statement text before it: a namespace, a
    class, a function body, an initializer, or a block inside a function."""
    if "function" in enclosing and enclosing[-1] != "class":
        return "block"
    if enclosing and enclosing[-1] == "initializer":
        return "initializer"
    words = set(WORD_RE.findall(before))
    if "namespace" in words or re.search(r'\bextern\s*$', before):
        return "namespace"
    head = before.strip()
    if re.match(r"(template\s*<.*>\s*)?(class|struct|union|enum)\b", head, re.S) and "(" not in head:
        return "class"
    if re.search(r"\)\s*(noexcept\s*)?:(?!:)", head) and re.search(r"[\w>]$", head):
        return "initializer"  # a member's braces in a constructor's initializer list
    if re.search(r"[)\]]", head) and not head.endswith("="):
        return "function"
    return "initializer"


def mutable_static(declaration):
    """True for the words of a static declaration (up to its declarator's
    end) that declare a variable neither const, constexpr nor thread_local.
    A const inside template arguments (std::map<const Key*, T>) does not
    make the variable const, and neither does a const before a pointer's
    "*" (const char* last): such a pointer can be pointed elsewhere, so only
    a const after the last "*" (const char* const name) makes it const. A
    reference is const when what it refers to is: it cannot be reseated."""
    outside = declaration
    while True:
        shorter = re.sub(r"<[^<>]*>", " ", outside)
        if shorter == outside:
            break
        outside = shorter
    if set(WORD_RE.findall(outside)) & {"constexpr", "thread_local"}:
        return False
    own = outside[outside.rfind("*") + 1:]
    return "const" not in WORD_RE.findall(own)


def faults_in(path, rel):
    with open(path, encoding="utf-8", errors="replace") as f:
        text = code_only(f.read())
    faults, scopes, statement_start = [], [], 0
    i, n = 0, len(text)
    while i < n:
        ch = text[i]
        if ch == "{":
            kind = kind_of_scope(text[statement_start:i], scopes)
            scopes.append(kind)
            if kind != "initializer":
                statement_start = i + 1
        elif ch == "}":
            kind = scopes.pop() if scopes else "namespace"
            if kind != "initializer":
                statement_start = i + 1
        elif ch == ";":
            statement_start = i + 1
        elif ch.isalpha() or ch == "_":
            word = WORD_RE.match(text, i).group(0)
            if word == "static" and "function" in scopes and scopes[-1] != "class":
                end = re.search(r"[;={(]", text[i:])
                declaration = text[i:i + end.start()] if end else text[i:]
                if mutable_static(declaration):
                    line = text.count("\n", 0, i) + 1
                    faults.append("%s:%d: mutable function-local static: %s"
                                  % (rel, line, " ".join(declaration.split())))
            i += len(word)
            continue
        i += 1
    return faults


def check(root, folders):
    faults = []
    for folder in folders:
        for here, dirs, files in os.walk(os.path.join(root, folder)):
            dirs.sort()
            for name in sorted(files):
                if not name.endswith(SOURCE_SUFFIXES) or name.endswith(CONTEXT_SUFFIX):
                    continue
                path = os.path.join(here, name)
                faults += faults_in(path, os.path.relpath(path, root).replace(os.sep, "/"))
    return faults


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip().split("\n\n")[-1], file=sys.stderr)
        return 2
    faults = check(argv[1], argv[2:] or ["vd"])
    for fault in faults:
        print(fault)
    if faults:
        return 1
    print("no function keeps a mutable static outside the contexts")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
