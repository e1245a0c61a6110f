// The program's start from modMain.Main to the first view shown, offscreen,
// timed in a fresh process of the benchmark's own program each time: the
// parent starts "<program> --start <installation>", the child starts the
// program on the installation, writes the milliseconds Main took into
// elapsed.txt beside it and ends at once. No one is there to answer a box:
// each is given its default answer and written to boxes.log beside the
// installation.
#pragma once

#include <QString>

#include <string>

namespace vd::bench {

// In the parent: one start of the installation at `root` in a fresh
// process of `program`; the milliseconds Main took, or -1.
double timedStart(const std::string& program, const QString& root);

// In the parent: one first start of each installation (it writes the
// default settings), then `pairs` alternating pairs of timed starts of
// `larger` and `smaller`, their medians and ratio printed under `label`
// against the target `most`; false when a start failed.
bool compareStarts(const std::string& program, const QString& larger, const QString& smaller,
                   const std::string& label, int pairs, double most);

// In the child, when its arguments are "--start <installation>": starts the
// program on it, writes the time and ends the process; returns only when it
// could not write the time (with the exit code) or when the arguments ask
// for no start (with -1).
int startWhenAsked(int argc, char* argv[]);

} // namespace vd::bench
