// The data processor's import against references on the same files, in
// alternating fresh-process pairs (bench/support/paired_runs.h):
//
// "Year import / sort": the 262 files of one year of weekdays (2,000 symbols
// a day, 524,000 bars in the long-year format) imported into an empty store,
// which creates 2,000 price files, against grouping the same bars by symbol
// (LC_ALL=C sort -t, -k1,1 -s of the same files).
//
// "Day import onto ten years / bare appends": the file of one weekday
// imported into a store of 2,000 price files of ten years of weekdays each
// (2,610 records, 250 MB in all), as a user does every evening, against the
// bare file work of that day: for each symbol open its price file, read its
// last record, append one record and close.
//
// Both imports change the store, so before every run of either side the
// store and the incoming folder are put back as written and the file
// system is flushed, so that no run pays for writing out what the previous
// one left.
#include "bench/support/paired_runs.h"
#include "bench/support/random_walk_prices.h"
#include "bench/support/run_size.h"
#include "vd/core/core_context.h"
#include "vd/core/installation.h"
#include "vd/core/regional_settings.h"
#include "vd/market_data/PriceRecord.h"
#include "vd/market_data/data_processor_engine.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using vd::bench::nextWeekday;

const int kSymbols = vd::bench::sized(2000, 20);
const int kDays = vd::bench::sized(262, 5);
const int kTenYearDays = vd::bench::sized(2610, 30);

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

// Where the benchmark keeps its files, below the folder it is given.
struct Folders {
    QString root;
    QString year;             // the 262 day files, never consumed
    QString yearStore;        // the price files the year import creates
    QString yearIncoming;     // the year import's incoming folder
    QString tenYears;         // the store of ten years
    QString tenYearsDay;      // the weekday after it
    QString tenYearsIncoming; // the day import's incoming folder
};

Folders foldersIn(const QString& root)
{
    return {root,
            root + "/Year",
            root + "/Price Data",
            root + "/Incoming",
            root + "/Ten years",
            root + "/ten years next.txt",
            root + "/Incoming ten years"};
}

QString dayFileName(int day) { return QStringLiteral("d%1.txt").arg(day, 3, 10, QLatin1Char('0')); }

std::string nativePath(const QString& path) { return QFile::encodeName(path).toStdString(); }

std::vector<std::string> tenYearPaths(const Folders& folders)
{
    std::vector<std::string> paths;
    for (int s = 0; s < kSymbols; ++s)
        paths.push_back(nativePath(folders.tenYears) + "/_" + symbolName(s) + ".vdd");
    return paths;
}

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

// Writes out every file of the data folder's file system.
void flushFileSystem(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0 || ::syncfs(fd) != 0)
        std::abort();
    ::close(fd);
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

void importInto(const QString& priceFolder, const QString& incomingFolder)
{
    vd::core().PriceDataPath = priceFolder + "/";
    vd::core().IncomingPath = incomingFolder + "/";
    vd::core().ProcessedPath = incomingFolder + "/Processed/";
    vd::core().ExcludedPath = incomingFolder + "/Excluded/";
    runImport();
}

// An empty store and the year's files waiting in the incoming folder.
void restoreYear(const Folders& folders)
{
    resetFolder(folders.yearStore);
    resetFolder(folders.yearIncoming);
    for (int d = 0; d < kDays; ++d)
        linkFile(folders.year + "/" + dayFileName(d), folders.yearIncoming + "/" + dayFileName(d));
    flushFileSystem(folders.root);
}

// Every ten-year price file cut back to its ten years and the following
// weekday's file waiting in the incoming folder.
void restoreTenYears(const Folders& folders, const std::vector<std::string>& paths)
{
    for (const std::string& path : paths)
        if (::truncate(path.c_str(), off_t(kTenYearDays) * vd::kPriceRecordLength) != 0)
            std::abort();
    resetFolder(folders.tenYearsIncoming);
    linkFile(folders.tenYearsDay, folders.tenYearsIncoming + "/next.txt");
    flushFileSystem(folders.root);
}

// The bare file work of one day's import: for each symbol open its price
// file, read its last record, append one record after it, close.
void appendOneRecordEach(const std::vector<std::string>& paths)
{
    char record[vd::kPriceRecordLength];
    for (const std::string& path : paths) {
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

void prepareYear(const Folders& folders, std::mt19937& random)
{
    QDir().mkpath(folders.year);
    std::uniform_real_distribution<double> firstClose(0.5, 50.0);
    std::vector<double> closes(kSymbols);
    for (double& close : closes)
        close = firstClose(random);
    QDate day(2023, 1, 2);
    for (int d = 0; d < kDays; ++d, day = nextWeekday(day))
        writeDay(folders.year + "/" + dayFileName(d), day, closes, random);
}

// Ten years of weekdays for every symbol, written as price files.
void prepareTenYears(const Folders& folders, std::mt19937& random)
{
    QDir().mkpath(folders.tenYears);
    std::uniform_real_distribution<double> firstClose(0.5, 50.0);
    std::vector<double> closes(kSymbols);
    QDate last;
    for (int s = 0; s < kSymbols; ++s) {
        const vd::bench::RandomWalk walk = vd::bench::randomWalkPrices(
            QString::fromStdString(symbolName(s)), QDate(2013, 1, 1), kTenYearDays, firstClose(random), random);
        last = walk.lastDay;
        closes[std::size_t(s)] = walk.lastClose;
        std::ofstream(nativePath(folders.tenYears) + "/_" + symbolName(s) + ".vdd", std::ios::binary)
            .write(walk.bytes.data(), std::streamsize(walk.bytes.size()));
    }
    writeDay(folders.tenYearsDay, nextWeekday(last), closes, random);
}

void prepareMarket(const QString& root)
{
    const Folders folders = foldersIn(root);
    std::printf("Generating the market in %s...\n", qPrintable(root));
    std::mt19937 random(2023);
    prepareYear(folders, random);
    prepareTenYears(folders, random);
}

std::vector<vd::bench::PairedMeasure> openMeasures(const QString& root)
{
    // The folder stands for the installation, whose Data/Settings holds the
    // journal that an import keeps while it adds to the price files.
    vd::setInstallationFolder(root);
    vd::core().SettingsPath = root + "/Data/Settings/";
    const Folders folders = foldersIn(root);
    std::vector<std::string> sort{"sort", "-t,", "-k1,1", "-s"};
    for (int d = 0; d < kDays; ++d)
        sort.push_back(nativePath(folders.year + "/" + dayFileName(d)));
    const std::vector<std::string> tenYears = tenYearPaths(folders);
    return {
        {"Year import / sort", 1.0, [folders] { importInto(folders.yearStore, folders.yearIncoming); }, sort, {}, {},
         [folders] { restoreYear(folders); }},
        {"Day import onto ten years / bare appends", 2.0,
         [folders] { importInto(folders.tenYears, folders.tenYearsIncoming); }, {},
         [tenYears] { appendOneRecordEach(tenYears); }, "bare appends",
         [folders, tenYears] { restoreTenYears(folders, tenYears); }},
    };
}

} // namespace

int main(int argc, char** argv)
{
    vd::RegionalSettings::pin(QLocale(QLocale::English, QLocale::Australia));
    return vd::bench::pairedMain(argc, argv, {prepareMarket, openMeasures});
}
