"""The order in which the tree writes down its libraries: the top-level
VD_SOURCE_FOLDERS, with the VD_LIBRARY_FOLDERS of a listed folder standing
in that folder's place (vd/ lists its library folders by floor).

Each entry is a rank: the libraries of an entry's folder and of the
folders below it share the entry's rank, so every platform folder, each
library folder of vd/ and each other top-level folder is a rank of its own.
The lists are read from the CMake text, where they are plain words: a list
written in any other form (a variable, a generator expression, a second
command that changes it) cannot be read and is a fault at its place."""
import os
import re

SOURCE_LIST = "VD_SOURCE_FOLDERS"
LIBRARY_LIST = "VD_LIBRARY_FOLDERS"
COMMENT_RE = re.compile(r'#[^\n]*')
COMMAND_RE = re.compile(r'\b(set|unset|list|string)\s*\(([^)]*)\)', re.S)


class Rank:
    def __init__(self, index, folder, list_name, place):
        self.index = index
        self.folder = folder        # relative to the root
        self.list_name = list_name
        self.place = place          # "CMakeLists.txt:line" of the list


class Order:
    def __init__(self):
        self.ranks = []
        self.faults = []

    def rank_of(self, folder):
        """The rank of the entry whose folder holds the given one, or None."""
        best = None
        for rank in self.ranks:
            if folder == rank.folder or folder.startswith(rank.folder + os.sep):
                if best is None or len(rank.folder) > len(best.folder):
                    best = rank
        return best


def writes_to(command, name):
    """Whether a set(), unset(), list() or string() may change the variable."""
    args = command.group(2).split()
    if command.group(1) in ("set", "unset"):
        return args[:1] == [name]
    return name in args


def read_list(root, cmake_file, name):
    """(entries, place) of the one set() that writes the list, or
    (None, fault) where the text shows it in no form this reader follows;
    (None, None) where the file does not name it."""
    path = os.path.join(root, cmake_file)
    if not os.path.isfile(path):
        return None, None
    with open(path, encoding="utf-8") as f:
        text = COMMENT_RE.sub(lambda m: " " * len(m.group(0)), f.read())
    writes = [m for m in COMMAND_RE.finditer(text) if writes_to(m, name)]
    if not writes:
        return None, None
    place = f"{cmake_file}:{text.count(chr(10), 0, writes[0].start()) + 1}"
    entries = writes[0].group(2).split()[1:]
    if len(writes) > 1 or writes[0].group(1) != "set" or any(not re.fullmatch(r'[\w./-]+', e) for e in entries):
        return None, f"{place}: {name} is written in a form that the layer check cannot read"
    return entries, place


def read_order(root):
    order = Order()
    entries, place = read_list(root, "CMakeLists.txt", SOURCE_LIST)
    if entries is None:
        order.faults.append(place or f"CMakeLists.txt:1: {SOURCE_LIST} is not set")
        return order
    for entry in entries:
        if not os.path.isdir(os.path.join(root, entry)):
            order.faults.append(f"{place}: {SOURCE_LIST} lists {entry}, which names no folder")
        inner_file = os.path.join(entry, "CMakeLists.txt")
        inner, inner_place = read_list(root, inner_file, LIBRARY_LIST)
        if inner is None and inner_place:
            order.faults.append(inner_place)
        if inner is None:
            order.ranks.append(Rank(len(order.ranks), os.path.normpath(entry), SOURCE_LIST, place))
            continue
        for sub in inner:
            folder = os.path.normpath(os.path.join(entry, sub))
            if not os.path.isdir(os.path.join(root, folder)):
                order.faults.append(f"{inner_place}: {LIBRARY_LIST} lists {sub}, which names no folder")
            order.ranks.append(Rank(len(order.ranks), folder, LIBRARY_LIST, inner_place))
    return order
