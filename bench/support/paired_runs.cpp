/*
 * Compares a program's work with a reference in alternating pairs, each side in a fresh process.
 * pairedMain serves as parent and child: called with --child it runs one measure and writes three
 * numbers into a file; otherwise it prepares a temporary folder and gives each chosen measure to
 * measurePairs. From there runSide starts this same executable again, or the reference tool, and
 * returns a Side. A measure is known to the child by its index alone, so `open` has to give the
 * same order in both processes.
 */
#include "bench/support/paired_runs.h"

#include "bench/support/child_process.h"
#include "bench/support/median.h"
#include "bench/support/run_size.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>

namespace vd::bench {

namespace {

// A smaller number given with --pairs is raised to this; `sized` is applied afterwards and may go
// below it.
constexpr int kLeastPairs = 5;

double nowMs()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The CPU time of this process and of the processes it ran to their end,
// so that work done by a tool of its own is counted too.
double cpuMs()
{
    const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
    double total = 0;
    for (const int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
        rusage usage{};
        getrusage(who, &usage);
        total += ms(usage.ru_utime) + ms(usage.ru_stime);
    }
    return total;
}

std::string loadAverage()
{
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

// atof stops at the first space, so "0.52 0.48 0.40" gives 0.52; an empty reading gives 0.
double firstLoad(const std::string& load) { return std::atof(load.c_str()); }

std::string selfPath()
{
    char path[4096];
    // readlink writes no ending null, so the string is built from the returned length.
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, std::size_t(length)) : std::string();
}

struct Side {
    double wallMs = 0;
    double cpuMs = 0;
    double peakMb = 0;
};

// These words go onto the child's command line; runChild takes any word other than this one as the
// reference.
const char* const kProgramSide = "program";
const char* const kReferenceSide = "reference";

// One side's work in a fresh process of this benchmark; its own timing.
Side runChildSide(std::size_t measure, const char* side, const QString& folder, const QString& resultFile)
{
    // runChild reads these by position: the index from argv[2], the side from argv[3], the folder
    // from argv[4] and the result file from argv[5].
    const std::vector<std::string> command{selfPath(), "--child", std::to_string(measure), side,
                                           QFile::encodeName(folder).toStdString(),
                                           QFile::encodeName(resultFile).toStdString()};
    // A Side has no value for failure, so a failed run ends the whole benchmark instead of
    // entering the medians as 0 ms.
    if (!runProcess(command, currentEnvironment()))
        std::abort();
    Side result;
    std::ifstream(QFile::encodeName(resultFile).toStdString()) >> result.wallMs >> result.cpuMs >> result.peakMb;
    return result;
}

Side runReferenceTool(const std::vector<std::string>& command)
{
    // The caller's own LC_ALL is left out below, so that the tool runs in the C locale whatever
    // the user has set.
    std::vector<std::string> environment = {"LC_ALL=C"};
    for (std::string& entry : currentEnvironment())
        if (entry.rfind("LC_ALL=", 0) != 0)
            environment.push_back(std::move(entry));
    ProcessUse use;
    // This wall time includes starting and ending the process, whereas the child in runChildSide
    // times its work alone.
    const double start = nowMs();
    if (!runProcess(command, std::move(environment), &use))
        std::abort();
    return {nowMs() - start, use.userMs + use.systemMs, use.peakMb};
}

enum class Which { Program, Reference };

// One run of the program's side or the reference's, from the files as written.
Side runSide(std::size_t index, const PairedMeasure& measure, Which which, const QString& folder)
{
    // Outside the timing of either side, and done before the warming runs too.
    if (measure.restore)
        measure.restore();
    const QString resultFile = folder + QStringLiteral("/.paired_result");
    if (which == Which::Program)
        return runChildSide(index, kProgramSide, folder, resultFile);
    // When a measure has both referenceWork and a command, the command is not used.
    if (measure.referenceWork)
        return runChildSide(index, kReferenceSide, folder, resultFile);
    return runReferenceTool(measure.reference);
}

// Lets the peak resident memory start again from the present one.
void resetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

// The largest resident memory of this process since resetPeakMemory().
double peakMemoryMb()
{
    std::ifstream status("/proc/self/status");
    std::string word;
    while (status >> word) {
        // The kernel's high-water mark, in kilobytes: a line with 20480 returns 20.
        if (word == "VmHWM:") {
            double kilobytes = 0;
            status >> kilobytes;
            return kilobytes / 1024.0;
        }
        status.ignore(256, '\n');
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

int runChild(char** argv, const PairedBenchmark& benchmark)
{
    const auto index = std::size_t(std::atoi(argv[2]));
    const bool program = std::strcmp(argv[3], kProgramSide) == 0;
    const std::vector<PairedMeasure> measures = benchmark.open(QFile::decodeName(argv[4]));
    // Exit code 2 makes runProcess return false, which ends the parent as well.
    if (index >= measures.size())
        return 2;
    const std::function<void()>& work = program ? measures[index].work : measures[index].referenceWork;
    if (!work)
        return 2;
    // Comes after `open`, so that a passing peak while opening does not count; what is still
    // resident from it does.
    resetPeakMemory();
    const double wallStart = nowMs(), cpuStart = cpuMs();
    work();
    const double wall = nowMs() - wallStart, cpu = cpuMs() - cpuStart;
    // The unnamed stream closes at the end of this statement, so the numbers are in the file
    // before _Exit, which would not flush them.
    std::ofstream(argv[5]) << wall << " " << cpu << " " << peakMemoryMb() << "\n";
    // Ends at once: what the work left behind is not torn down piece by piece.
    std::_Exit(0);
}

void measurePairs(std::size_t index, const PairedMeasure& measure, const QString& folder, int pairs)
{
    runSide(index, measure, Which::Reference, folder); // the files into the page cache
    // The result is dropped, as the one above is.
    runSide(index, measure, Which::Program, folder);
    const std::string before = loadAverage();
    std::vector<double> programWall, programCpu, programPeak, referenceWall, referenceCpu, ratios, cpuRatios;
    for (int pair = 0; pair < pairs; ++pair) {
        Side program, reference;
        // Even pairs start with the program and odd ones with the reference, so neither side
        // always follows the other.
        if (pair % 2 == 0) {
            program = runSide(index, measure, Which::Program, folder);
            reference = runSide(index, measure, Which::Reference, folder);
        } else {
            reference = runSide(index, measure, Which::Reference, folder);
            program = runSide(index, measure, Which::Program, folder);
        }
        programWall.push_back(program.wallMs);
        programCpu.push_back(program.cpuMs);
        programPeak.push_back(program.peakMb);
        referenceWall.push_back(reference.wallMs);
        referenceCpu.push_back(reference.cpuMs);
        // Taken within the pair, 30 ms against 20 ms giving 1.5, so that a load slowing both runs
        // alike largely cancels out.
        ratios.push_back(program.wallMs / reference.wallMs);
        // A very short reference can show no CPU time at all; 0 then stands in for a division by
        // zero.
        cpuRatios.push_back(reference.cpuMs > 0 ? program.cpuMs / reference.cpuMs : 0);
    }
    const std::string after = loadAverage();
    const double ratio = median(ratios);
    const std::string referenceName = measure.referenceWork ? measure.referenceName : measure.reference.front();
    std::printf("== %s: %d alternating pairs, each side a fresh process\n", measure.name.c_str(), pairs);
    std::printf("   load average before %s, after %s\n", before.c_str(), after.c_str());
    std::printf("   program:   wall median %9.1f ms, CPU median %9.1f ms, peak resident memory median %.1f MB\n",
                median(programWall), median(programCpu), median(programPeak));
    std::printf("   reference: wall median %9.1f ms, CPU median %9.1f ms  (%s)\n", median(referenceWall),
                median(referenceCpu), referenceName.c_str());
    // The target is printed for the reader and does not affect the exit code. The remark appears
    // when the one-minute load was above 2 either before or after the pairs.
    std::printf("   program / reference, median of the pairs: wall %.2f, CPU %.2f (target: within %g)%s\n", ratio,
                median(cpuRatios), measure.target,
                std::max(firstLoad(before), firstLoad(after)) > 2 ? "  -- load above 2: not a claim" : "");
    std::fflush(stdout);
}

} // namespace

int pairedMain(int argc, char** argv, const PairedBenchmark& benchmark)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Six counts the program's name and the five arguments from runChildSide.
    if (argc == 6 && std::strcmp(argv[1], "--child") == 0)
        return runChild(argv, benchmark);
    int pairs = kLeastPairs;
    std::string only;
    // Stops one short of the end, because an option's value is the argument after it. "--pairs 9"
    // gives 9, while "--pairs 3" or a value that is no number gives 5.
    for (int a = 1; a + 1 < argc; ++a) {
        if (std::strcmp(argv[a], "--pairs") == 0)
            pairs = std::max(kLeastPairs, std::atoi(argv[a + 1]));
        if (std::strcmp(argv[a], "--only") == 0)
            only = argv[a + 1];
    }
    pairs = sized(pairs, 1);
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;
    // The files are written once, here; each child opens them through the folder's path.
    benchmark.prepare(folder.path());
    const std::vector<PairedMeasure> measures = benchmark.open(folder.path());
    // `m` stays the position in the full list even with --only, since the child looks the measure
    // up there.
    for (std::size_t m = 0; m < measures.size(); ++m)
        if (only.empty() || measures[m].name == only)
            measurePairs(m, measures[m], folder.path(), pairs);
    return 0;
}

} // namespace vd::bench
