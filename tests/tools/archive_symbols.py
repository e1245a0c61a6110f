"""The symbols that static libraries define and take, read with nm.

An archive defines the external symbols of its members, weak and unique
ones included (W, V, u: an inline function or a template instance that
several archives hold); it takes each symbol that a member needs (U) and
no member defines. A weak reference (w, v) needs no definition and is not
taken."""
import subprocess

DEFINED = set("ABCDGIRSTVWiu")
TAKEN = "U"


class Archive:
    def __init__(self, path):
        self.path = path
        self.defined = set()
        self.taken = set()


def read_archive(path):
    """The archive's definitions and the symbols it takes from elsewhere."""
    archive = Archive(path)
    needed = set()
    listing = subprocess.run(["nm", "-P", "-A", "--no-sort", path], check=True,
                             capture_output=True, text=True).stdout
    for line in listing.splitlines():
        _, _, rest = line.partition(": ")
        fields = rest.split()
        if len(fields) < 2:
            continue
        symbol, kind = fields[0], fields[1]
        if kind == TAKEN:
            needed.add(symbol)
        elif kind in DEFINED:
            archive.defined.add(symbol)
    archive.taken = needed - archive.defined
    return archive


def demangled(symbols):
    """symbol -> its C++ name, for the symbols given."""
    symbols = sorted(symbols)
    if not symbols:
        return {}
    names = subprocess.run(["c++filt"], input="\n".join(symbols), check=True,
                           capture_output=True, text=True).stdout.splitlines()
    return dict(zip(symbols, names))
