"""Which sections of the objects stay writable once the program is loaded,
as the linker lays them out, whatever their names.

An object's sections have no segments yet: the linker puts each in an output
section, by its name and flags (its script's patterns, or its rules for a
section no pattern takes), and the output sections in segments. What is
writable at run time is what lies in a writable loadable segment (PT_LOAD
with W) outside the part the loader makes read-only once it has relocated
it (PT_GNU_RELRO). So the sections are placed by the linker itself: one
shared object is linked with the product's compiler from a probe symbol in a
section of each name and kind, and each probe's address is read against the
program headers of the result.
"""
import os
import re
import subprocess
import tempfile

PROBE = "vd_section_probe_"
# readelf -lW: type, offset, virtual address, physical address, file size,
# memory size, flags (R, W, E with blanks), alignment.
SEGMENT_RE = re.compile(r"\s*(\w+)\s+0x[0-9a-f]+\s+0x([0-9a-f]+)\s+0x[0-9a-f]+\s+0x[0-9a-f]+\s+0x([0-9a-f]+)"
                        r"\s+([RWE ]+?)\s+0x[0-9a-f]+$")
# readelf -sW: number, value, size, type, binding, visibility, index, name.
SYMBOL_RE = re.compile(r"\s*\d+: ([0-9a-f]+)\s+\d+\s+\w+\s+\w+\s+\w+\s+\S+\s+(%s\d+)$" % PROBE)
# A name the assembler takes in quotes.
PLAIN_NAME_RE = re.compile(r'[^"\\\s]+')


class Segment:
    def __init__(self, kind, start, size, flags):
        self.kind, self.start, self.end, self.flags = kind, start, start + size, flags

    def holds(self, address):
        return self.start <= address < self.end


def probe_source(sections):
    """Assembler text with one probe symbol in a writable section of each
    (name, has contents) of ``sections``, numbered in their order."""
    lines = []
    for k, (name, contents) in enumerate(sections):
        lines += ['.section "%s","aw",%s' % (name, "@progbits" if contents else "@nobits"),
                  ".globl %s%d" % (PROBE, k), "%s%d:" % (PROBE, k), ".zero 1"]
    return "\n".join(lines) + "\n"


def segments_of(listing):
    found = []
    for line in listing.splitlines():
        match = SEGMENT_RE.match(line)
        if match:
            kind, start, size, flags = match.groups()
            found.append(Segment(kind, int(start, 16), int(size, 16), flags.replace(" ", "")))
    return found


def probe_addresses(listing):
    """{probe number: address} of the probes the link kept."""
    addresses = {}
    for line in listing.splitlines():
        match = SYMBOL_RE.match(line)
        if match:
            addresses[int(match.group(2)[len(PROBE):])] = int(match.group(1), 16)
    return addresses


def writable_when_loaded(address, segments):
    """True when the address lies in a writable loadable segment and not in
    the part made read-only after relocation."""
    return any(s.kind == "LOAD" and "W" in s.flags and s.holds(address) for s in segments) and \
        not any(s.kind == "GNU_RELRO" and s.holds(address) for s in segments)


def writable_sections(sections, compiler):
    """The (name, has contents) of ``sections``, allocated and writable in
    the object, that the linker puts in memory still writable once loaded;
    a section it drops is not loaded at all. A name the assembler cannot
    take as written is kept, as writable."""
    sections = sorted(set(sections))
    odd = {s for s in sections if not PLAIN_NAME_RE.fullmatch(s[0])}
    probed = [s for s in sections if s not in odd]
    if not probed:
        return odd
    with tempfile.TemporaryDirectory() as folder:
        source, linked = os.path.join(folder, "probe.s"), os.path.join(folder, "probe.so")
        with open(source, "w", encoding="utf-8") as f:
            f.write(probe_source(probed))
        subprocess.run([compiler, "-shared", "-o", linked, source], capture_output=True, text=True, check=True)
        listing = subprocess.run(["readelf", "-lsW", linked], capture_output=True, text=True, check=True).stdout
    segments, addresses = segments_of(listing), probe_addresses(listing)
    return odd | {s for k, s in enumerate(probed)
                  if k in addresses and writable_when_loaded(addresses[k], segments)}
