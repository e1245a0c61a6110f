// Ratios of the program's work to a reference tool's, each side in a fresh
// process on the same files: the benchmark writes its files once, then runs
// alternating pairs (program, reference; reference, program; ...) and
// prints for each measure the median wall and CPU time of both sides, the
// median of the pairs' ratios and the load average before and after.
//
// The program's side is the benchmark itself started again with
// "--child <measure> program <folder> <result file>": it opens the files,
// times one run of the measure's work (wall and CPU of the work alone, not
// of the process start, and the work's peak resident memory) and writes
// them into the result file. The reference side is the tool's whole
// process, or, for a reference written in the benchmark itself, a child
// started the same way with "reference".
//
// A measure whose work changes the files has them put back before every
// run of either side, outside the timing, so that every run starts alike.
#pragma once

#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace vd::bench {

struct PairedMeasure {
    std::string name;
    double target;                           // the ratio it should stay within
    std::function<void()> work;              // the program's work, run once in a child
    std::vector<std::string> reference;      // the reference tool's command line
    // A reference written in the benchmark, run once in a child in place of
    // a tool, and its name in the report.
    std::function<void()> referenceWork = {};
    std::string referenceName = {};
    // Puts the files back as the benchmark wrote them; in the parent.
    std::function<void()> restore = {};
};

struct PairedBenchmark {
    // Writes the files into the folder (once, in the parent).
    std::function<void(const QString& folder)> prepare;
    // Points the program at the folder's files and returns the measures; in
    // the parent and in every child.
    std::function<std::vector<PairedMeasure>(const QString& folder)> open;
};

// main() of a paired benchmark. Options: --pairs N (at least 5, the
// default; one in a short run), --only NAME (one measure).
int pairedMain(int argc, char** argv, const PairedBenchmark& benchmark);

} // namespace vd::bench
