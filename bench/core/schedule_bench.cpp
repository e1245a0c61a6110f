// Loading a schedule of never-run entries: Load_Schedule reads the file and
// stamps every entry with the present moment. Measured for 1,000 and 32,767
// entries (the most a schedule holds), each time in a fresh process of this
// program ("--load <file>") on a file written anew before the start, outside
// the timing, since a load stamps the file. The child times Load_Schedule
// alone and writes the milliseconds beside the file. The load average is
// printed before and after; the target is 32,767 entries within a second.
#include "bench/support/child_process.h"
#include "bench/support/fresh_process_steps.h"
#include "vd/core/core_context.h"
#include "vd/core/installation.h"
#include "vd/core/modTimer.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string g_program;

QTemporaryDir& scratch()
{
    static QTemporaryDir folder;
    return folder;
}

// `entries` records that never ran: LastRun 0, a daily interval.
void writeNeverRunSchedule(const QString& path, int entries)
{
    vd::ScheduleRecord record;
    record.Label = QStringLiteral("Entry");
    record.Unit = QStringLiteral("Day(s)");
    record.Interval = 1;
    const QByteArray one = vd::encodeScheduleRecord(record);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(one.repeated(entries));
}

// One load in a fresh process; the milliseconds Load_Schedule took, or -1.
double loadOnce(int entries)
{
    const QString path = scratch().filePath(QStringLiteral("Schedule.vd_"));
    const QString elapsed = path + QStringLiteral(".elapsed");
    writeNeverRunSchedule(path, entries);
    return vd::bench::runTimedChild({g_program, "--load", QFile::encodeName(path).toStdString()},
                                    vd::bench::currentEnvironment(), elapsed);
}

void BM_LoadNeverRunSchedule(benchmark::State& state)
{
    vd::bench::timeEachRun(state, [&] { return loadOnce(static_cast<int>(state.range(0))); }, "the load did not finish");
}

// The child: loads the schedule at `path` and writes how long it took.
int loadSchedule(const QString& path)
{
    // The program writes only inside its installation: the scratch folder
    // stands for one.
    vd::setInstallationFolder(QFileInfo(path).absolutePath());
    vd::core().SchedulePath = path;
    QElapsedTimer timer;
    timer.start();
    const bool loaded = vd::modTimer::Load_Schedule();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    return loaded && vd::bench::writeElapsed(path + QStringLiteral(".elapsed"), ms) ? 0 : 1;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && std::string(argv[1]) == "--load")
        return loadSchedule(QFile::decodeName(argv[2]));
    g_program = vd::bench::ownProgram(argv[0]);
    benchmark::RegisterBenchmark("LoadNeverRunSchedule", BM_LoadNeverRunSchedule)
        ->Arg(1000)->Arg(32767)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
    // Five loads of each size unless the command line asks otherwise.
    vd::bench::MedianReporter reporter;
    vd::bench::runWithMedians(argc, argv, 5, reporter);
    for (const auto& [name, ms] : reporter.milliseconds)
        if (name.find("LoadNeverRunSchedule/32767/") == 0)
            std::printf("32,767 never-run entries (median): %.1f ms (target: at most 1000 ms)\n", ms);
    return reporter.exitCode();
}
