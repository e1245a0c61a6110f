// Loading a schedule of never-run entries: Load_Schedule reads the file and
// stamps every entry with the present moment. Measured for 1,000 and 32,767
// entries (the most a schedule holds), each time in a fresh process of this
// program ("--load <file>") on a file written anew before the start, outside
// the timing, since a load stamps the file. The child times Load_Schedule
// alone and writes the milliseconds beside the file. The load average is
// printed before and after; the target is 32,767 entries within a second.
#include "bench/support/child_process.h"
#include "bench/support/median_reporter.h"
#include "vd/core/core_context.h"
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
    QFile::remove(elapsed);
    if (!vd::bench::runProcess({g_program, "--load", QFile::encodeName(path).toStdString()},
                               vd::bench::currentEnvironment()))
        return -1;
    QFile file(elapsed);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return file.readAll().trimmed().toDouble();
}

void BM_LoadNeverRunSchedule(benchmark::State& state)
{
    for (auto _ : state) {
        const double ms = loadOnce(static_cast<int>(state.range(0)));
        if (ms < 0) {
            state.SkipWithError("the load did not finish");
            return;
        }
        state.SetIterationTime(ms / 1000.0);
    }
}

// The child: loads the schedule at `path` and writes how long it took.
int loadSchedule(const QString& path)
{
    vd::core().SchedulePath = path;
    QElapsedTimer timer;
    timer.start();
    const bool loaded = vd::modTimer::Load_Schedule();
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    QFile out(path + QStringLiteral(".elapsed"));
    if (!loaded || !out.open(QIODevice::WriteOnly))
        return 1;
    out.write(QByteArray::number(ms, 'f', 3));
    return 0;
}

void printLoadAverage(const char* when)
{
    QFile file(QStringLiteral("/proc/loadavg"));
    if (file.open(QIODevice::ReadOnly))
        std::printf("Load average %s: %s\n", when, file.readAll().trimmed().constData());
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && std::string(argv[1]) == "--load")
        return loadSchedule(QFile::decodeName(argv[2]));
    g_program = QFileInfo(QString::fromLocal8Bit(argv[0])).absoluteFilePath().toStdString();
    // Five loads of each size unless the command line asks otherwise.
    std::vector<char*> arguments(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=5";
    bool repetitionsGiven = false;
    for (int i = 1; i < argc; ++i)
        repetitionsGiven = repetitionsGiven || std::string(argv[i]).rfind("--benchmark_repetitions", 0) == 0;
    if (!repetitionsGiven)
        arguments.push_back(repetitions.data());
    int count = static_cast<int>(arguments.size());
    benchmark::RegisterBenchmark("LoadNeverRunSchedule", BM_LoadNeverRunSchedule)
        ->Arg(1000)->Arg(32767)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
    benchmark::Initialize(&count, arguments.data());
    printLoadAverage("before");
    vd::bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printLoadAverage("after");
    for (const auto& [name, ms] : reporter.milliseconds)
        if (name.find("LoadNeverRunSchedule/32767/") == 0)
            std::printf("32,767 never-run entries (median): %.1f ms (target: at most 1000 ms)\n", ms);
    benchmark::Shutdown();
    return 0;
}
