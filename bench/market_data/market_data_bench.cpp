// The data processor's import against the bare work of grouping the same
// bars by symbol (LC_ALL=C sort -t, -k1,1 -s) and of reading them (cat),
// and the evening's import of one day against the bare file work it needs.
//
// The market is generated here: 2,000 symbols over one year of weekdays
// (262 files of one day each, 524,000 bars, in the long-year format), and
// the file of the following weekday. "Year" imports the 262 files into an
// empty store; "Day" imports the following weekday into the store that
// holds the year, as a user does every evening. Each import is measured
// with its peak resident memory.
//
// "TenYears" holds 2,000 price files of ten years of weekdays each (2,610
// records, 250 MB in all), written directly, and the file of the following
// weekday. Day_TenYears imports that file; Reference_TenYears does the bare
// file work of the same day: for each symbol open its price file, read its
// last record, append one record and close. The bytes the import reads are
// counted by the kernel (/proc/self/io). The ratios are printed at the end.
#include "bench/support/random_walk_prices.h"
#include "bench/support/run_tool.h"
#include "vd/core/core_context.h"
#include "vd/core/regional_settings.h"
#include "vd/market_data/PriceRecord.h"
#include "vd/market_data/data_processor_engine.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kSymbols = 2000;
constexpr int kDays = 262;
constexpr int kTenYearDays = 2610;

struct Market {
    QString root;
    QString yearFolder;    // the 262 day files, never consumed
    QString dayFile;       // the following weekday's file
    QString storeWithYear; // the price files after importing the year
    std::vector<std::string> yearPaths;
    QString tenYears;       // the store of ten years
    QString tenYearsDay;    // the weekday after it
    std::vector<std::string> tenYearPaths; // its price files
};

Market& market()
{
    static Market m;
    return m;
}

std::string symbolName(int i)
{
    std::string name(4, 'A');
    for (int k = 3; k >= 0; --k, i /= 26)
        name[std::size_t(k)] = char('A' + i % 26);
    return name;
}

// One day's file: every symbol's bar, in symbol order as data vendors send them.
void writeDay(const QString& path, QDate day, std::vector<double>& closes, std::mt19937& random)
{
    std::normal_distribution<double> move(0.0, 0.02);
    std::uniform_int_distribution<int> volume(1000, 5000000);
    std::string text;
    text.reserve(std::size_t(kSymbols) * 48);
    const std::string date = day.toString("yyyyMMdd").toStdString();
    char line[128];
    for (int s = 0; s < kSymbols; ++s) {
        const double open = closes[std::size_t(s)];
        const double close = std::max(0.01, open * (1.0 + move(random)));
        const int length = std::snprintf(line, sizeof line, "%s,%s,%.3f,%.3f,%.3f,%.3f,%d\n", symbolName(s).c_str(),
                                         date.c_str(), open, std::max(open, close) * 1.01,
                                         std::min(open, close) * 0.99, close, volume(random));
        text.append(line, std::size_t(length));
        closes[std::size_t(s)] = close;
    }
    std::ofstream(QFile::encodeName(path).toStdString(), std::ios::binary) << text;
}

using vd::bench::nextWeekday;

void linkFile(const QString& from, const QString& to)
{
    QFile::remove(to);
    if (!QFile::link(from, to) && ::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        QFile::copy(from, to);
}

void resetFolder(const QString& folder)
{
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
}

void copyFolder(const QString& from, const QString& to)
{
    resetFolder(to);
    for (const QString& name : QDir(from).entryList(QDir::Files))
        QFile::copy(from + "/" + name, to + "/" + name);
}

// Points the current market at the benchmark's folders.
void useMarketFolders()
{
    const QString root = market().root;
    vd::core().PriceDataPath = root + "/Price Data/";
    vd::core().IncomingPath = root + "/Incoming/";
    vd::core().ExcludedPath = root + "/Incoming/Excluded/";
}

void runImport()
{
    vd::DataProcessorEngine engine({});
    engine.openIncoming();
    vd::ImportRunOptions options;
    options.priceInCents = false;
    engine.processFiles(options);
    if (engine.statusLine() != vd::DataProcessorEngine::kAllFilesProcessed)
        std::abort();
}

// Peak resident memory: reset before a measured run where the system allows
// it (so each run reports its own peak), read from the kernel afterwards.
void resetPeakMemory()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

// The number after `key` in a file of "key value" lines under /proc/self.
std::optional<double> procValue(const char* file, const std::string& key)
{
    std::ifstream lines(std::string("/proc/self/") + file);
    std::string word;
    while (lines >> word) {
        if (word == key) {
            double value = 0;
            lines >> value;
            return value;
        }
        lines.ignore(256, '\n');
    }
    return std::nullopt;
}

double peakMemoryMegabytes()
{
    if (const auto kilobytes = procValue("status", "VmHWM:"))
        return *kilobytes / 1024.0;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void prepareMarket(const QString& root)
{
    Market& m = market();
    m.root = root;
    m.yearFolder = root + "/Year";
    QDir().mkpath(m.yearFolder);
    std::mt19937 random(2023);
    std::uniform_real_distribution<double> firstClose(0.5, 50.0);
    std::vector<double> closes(kSymbols);
    for (double& close : closes)
        close = firstClose(random);
    QDate day(2023, 1, 2);
    for (int d = 0; d < kDays; ++d, day = nextWeekday(day)) {
        const QString path = m.yearFolder + QStringLiteral("/d%1.txt").arg(d, 3, 10, QLatin1Char('0'));
        writeDay(path, day, closes, random);
        m.yearPaths.push_back(QFile::encodeName(path).toStdString());
    }
    m.dayFile = root + "/next.txt";
    writeDay(m.dayFile, day, closes, random);

    // The store that holds the year, for the daily import.
    useMarketFolders();
    resetFolder(root + "/Price Data");
    resetFolder(root + "/Incoming");
    for (const QString& name : QDir(m.yearFolder).entryList(QDir::Files))
        linkFile(m.yearFolder + "/" + name, root + "/Incoming/" + name);
    runImport();
    m.storeWithYear = root + "/Store with year";
    copyFolder(root + "/Price Data", m.storeWithYear);
}

using vd::bench::runTool;

std::vector<std::string> yearCommand(const char* tool, std::vector<std::string> options)
{
    std::vector<std::string> command{tool};
    command.insert(command.end(), options.begin(), options.end());
    command.insert(command.end(), market().yearPaths.begin(), market().yearPaths.end());
    return command;
}

const std::vector<std::string> kSortOptions = {"-t,", "-k1,1", "-s"};

void Year_Import(benchmark::State& state)
{
    const QString root = market().root;
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        resetFolder(root + "/Price Data");
        resetFolder(root + "/Incoming");
        for (const QString& name : QDir(market().yearFolder).entryList(QDir::Files))
            linkFile(market().yearFolder + "/" + name, root + "/Incoming/" + name);
        resetPeakMemory();
        state.ResumeTiming();
        runImport();
        state.PauseTiming();
        peak = std::max(peak, peakMemoryMegabytes());
        state.ResumeTiming();
    }
    state.counters["bars"] = double(kSymbols) * kDays;
    state.counters["peak_rss_MB"] = peak;
}

void Year_Sort(benchmark::State& state)
{
    const auto command = yearCommand("sort", kSortOptions);
    for (auto _ : state)
        runTool(command);
}

void Year_Cat(benchmark::State& state)
{
    const auto command = yearCommand("cat", {});
    for (auto _ : state)
        runTool(command);
}

void Day_Import(benchmark::State& state)
{
    const QString root = market().root;
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        copyFolder(market().storeWithYear, root + "/Price Data");
        resetFolder(root + "/Incoming");
        linkFile(market().dayFile, root + "/Incoming/next.txt");
        resetPeakMemory();
        state.ResumeTiming();
        runImport();
        state.PauseTiming();
        peak = std::max(peak, peakMemoryMegabytes());
        state.ResumeTiming();
    }
    state.counters["bars"] = kSymbols;
    state.counters["peak_rss_MB"] = peak;
}

void Day_Sort(benchmark::State& state)
{
    const std::vector<std::string> command = {"sort", "-t,", "-k1,1", "-s", QFile::encodeName(market().dayFile).toStdString()};
    for (auto _ : state)
        runTool(command);
}

void Day_Cat(benchmark::State& state)
{
    const std::vector<std::string> command = {"cat", QFile::encodeName(market().dayFile).toStdString()};
    for (auto _ : state)
        runTool(command);
}


// Ten years of weekdays for every symbol, written as price files.
void prepareTenYears(const QString& root)
{
    Market& m = market();
    m.tenYears = root + "/Ten years";
    resetFolder(m.tenYears);
    std::mt19937 random(2013);
    std::uniform_real_distribution<double> firstClose(0.5, 50.0);
    std::vector<double> closes(kSymbols);
    QDate last;
    for (int s = 0; s < kSymbols; ++s) {
        const vd::bench::RandomWalk walk = vd::bench::randomWalkPrices(
            QString::fromStdString(symbolName(s)), QDate(2013, 1, 1), kTenYearDays, firstClose(random), random);
        last = walk.lastDay;
        closes[std::size_t(s)] = walk.lastClose;
        const std::string path = QFile::encodeName(m.tenYears).toStdString() + "/_" + symbolName(s) + ".vdd";
        std::ofstream(path, std::ios::binary).write(walk.bytes.data(), std::streamsize(walk.bytes.size()));
        m.tenYearPaths.push_back(path);
    }
    m.tenYearsDay = root + "/ten years next.txt";
    writeDay(m.tenYearsDay, nextWeekday(last), closes, random);
}

// Cuts every ten-year price file back to its ten years.
void restoreTenYears()
{
    for (const std::string& path : market().tenYearPaths)
        if (::truncate(path.c_str(), off_t(kTenYearDays) * vd::kPriceRecordLength) != 0)
            std::abort();
}

// Bytes this process has read through the kernel so far.
double bytesRead() { return procValue("io", "rchar:").value_or(0); }

double g_tenYearsBytesRead = 0;

void Day_TenYears(benchmark::State& state)
{
    const QString root = market().root;
    double read = 0;
    for (auto _ : state) {
        state.PauseTiming();
        restoreTenYears();
        resetFolder(root + "/Incoming");
        linkFile(market().tenYearsDay, root + "/Incoming/next.txt");
        vd::core().PriceDataPath = market().tenYears + "/";
        const double before = bytesRead();
        state.ResumeTiming();
        runImport();
        state.PauseTiming();
        read = bytesRead() - before;
        state.ResumeTiming();
    }
    useMarketFolders();
    g_tenYearsBytesRead = read;
    state.counters["bars"] = kSymbols;
    state.counters["bytes_read"] = read;
}

// The bare file work of one day's import: for each symbol open its price
// file, read its last record, append one record after it, close.
void Reference_TenYears(benchmark::State& state)
{
    char record[vd::kPriceRecordLength];
    for (auto _ : state) {
        state.PauseTiming();
        restoreTenYears();
        state.ResumeTiming();
        for (const std::string& path : market().tenYearPaths) {
            const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
            struct stat info {};
            if (fd < 0 || ::fstat(fd, &info) != 0)
                std::abort();
            const off_t end = info.st_size;
            if (::pread(fd, record, sizeof record, end - off_t(sizeof record)) != ssize_t(sizeof record))
                std::abort();
            if (::pwrite(fd, record, sizeof record, end) != ssize_t(sizeof record))
                std::abort();
            ::close(fd);
        }
    }
    state.counters["files"] = kSymbols;
}

// Passes every run to the console and keeps its real time per iteration.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                seconds[run.benchmark_name()] = run.GetAdjustedRealTime() / 1e3; // reported in ms
    }
    std::map<std::string, double> seconds;
};

void printRatios(const std::map<std::string, double>& seconds)
{
    const auto find = [&](const std::string& prefix) {
        for (const auto& [name, value] : seconds)
            if (name.rfind(prefix, 0) == 0)
                return value;
        return 0.0;
    };
    const double yearImport = find("Year_Import"), yearSort = find("Year_Sort"), yearCat = find("Year_Cat");
    const double dayImport = find("Day_Import"), daySort = find("Day_Sort"), dayCat = find("Day_Cat");
    std::printf("\nYear (%d bars): import %.3f s, sort %.3f s, cat %.3f s: import / sort = %.2f, import / cat = %.1f\n",
                kSymbols * kDays, yearImport, yearSort, yearCat, yearImport / yearSort, yearImport / yearCat);
    std::printf("Day  (%d bars onto the year): import %.1f ms, sort %.1f ms, cat %.1f ms: import / sort = %.1f, "
                "import / cat = %.1f\n",
                kSymbols, dayImport * 1e3, daySort * 1e3, dayCat * 1e3, dayImport / daySort, dayImport / dayCat);
    const double tenImport = find("Day_TenYears"), tenReference = find("Reference_TenYears");
    const double dayFileBytes = double(QFileInfo(market().tenYearsDay).size());
    std::printf("Day  (%d bars onto ten years, %d records per file): import %.1f ms, reference loop %.1f ms: "
                "import / reference = %.2f\n",
                kSymbols, kTenYearDays, tenImport * 1e3, tenReference * 1e3, tenImport / tenReference);
    std::printf("     bytes read by that import: %.0f (the day's file %.0f, the rest %.1f per symbol)\n",
                g_tenYearsBytesRead, dayFileBytes, (g_tenYearsBytesRead - dayFileBytes) / kSymbols);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("Peak resident memory of the whole benchmark process (getrusage): %.1f MB\n",
                double(usage.ru_maxrss) / 1024.0);
}

} // namespace

BENCHMARK(Day_TenYears)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(Reference_TenYears)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);
BENCHMARK(Day_Import)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(Day_Sort)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(Day_Cat)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
BENCHMARK(Year_Import)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(Year_Sort)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(Year_Cat)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    vd::RegionalSettings::pin(QLocale(QLocale::English, QLocale::Australia));
    QTemporaryDir root;
    if (!root.isValid())
        return 1;
    std::printf("Generating the market in %s...\n", qPrintable(root.path()));
    prepareMarket(root.path());
    prepareTenYears(root.path());
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatios(reporter.seconds);
    benchmark::Shutdown();
    return 0;
}
