// The data processor's queue, its run and the state its window shows.
#include "tests/vd/market_data/market_folders.h"

#include "vd/market_data/data_processor_engine.h"
#include "vd/core/window_hooks.h"
#include "vd/market_data/import_batch.h"
#include "vd/market_data/import_journal.h"
#include "vd/market_data/parse_ahead.h"

#include "vd/core/file_replacement_batch.h"
#include "vd/core/file_steps.h"
#include "vd/core/posix_file.h"
#include "vd/core/seams_context.h"

#include "tests/support/printers.h"
#include "tests/support/program/file_step_hook.h"

#include <QDir>
#include <functional>
#include <QRegularExpression>
#include <QFile>
#include <QFileInfo>

#include <gmock/gmock.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <random>
#include <string_view>
#include <sys/wait.h>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <thread>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace vd;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Pair;
using ::testing::StartsWith;
using ::testing::UnorderedElementsAre;

namespace {
const QByteArray kBhpAndNab = "BHP,20030106,1,1,1,1,100\nNAB,20030106,2,2,2,2,200\n";

void writeNative(const QByteArray& path, const QByteArray& text)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0) << path.toStdString();
    ASSERT_EQ(::write(fd, text.constData(), std::size_t(text.size())), text.size());
    ::close(fd);
}

// The names in a folder as the file system's bytes, sorted.
std::vector<QByteArray> namesIn(const QString& folder)
{
    std::vector<QByteArray> names;
    if (DIR* dir = ::opendir(QFile::encodeName(folder).constData())) {
        while (const dirent* entry = ::readdir(dir))
            if (entry->d_name[0] != '.')
                names.emplace_back(entry->d_name);
        ::closedir(dir);
    }
    std::sort(names.begin(), names.end());
    return names;
}
} // namespace

class DataProcessor : public MarketFolders {
protected:
    void SetUp() override
    {
        MarketFolders::SetUp();
        // The program's alert check, which the shell installs; the fixture clears it.
        windowHooks().checkAllAlerts = [this] { ++alertChecks; };
    }

    DataProcessorHooks recordingHooks()
    {
        DataProcessorHooks hooks;
        hooks.exception = [this](const QString& m) { exceptions << m; };
        hooks.filesComplete = [this](int current, int total) { files.emplace_back(current, total); };
        hooks.statusChanged = [this](const QString& text) { statuses << text; };
        return hooks;
    }
    QStringList incoming() const { return QDir(path("Data/Incoming/ASX")).entryList(QDir::Files, QDir::Name); }
    QStringList processed() const { return QDir(path("Data/Incoming/ASX/Processed")).entryList(QDir::Files, QDir::Name); }
    QStringList priceFiles() const { return QDir(path("Data/Price Data/ASX")).entryList(QDir::Files, QDir::Name); }
    // Imports what waits in the incoming folder, as a run on `today` does.
    void importIncomingOn(const QDate& today)
    {
        DataProcessorEngine engine(recordingHooks());
        engine.openIncoming();
        engine.run(runOptions(false), today);
    }

    QStringList exceptions;
    QStringList statuses;
    std::vector<std::pair<int, int>> files;
    int alertChecks = 0;
};

TEST_F(DataProcessor, opening_queues_import_files_and_excludes_the_rest)
{
    for (const char* name : {"a.txt", "b.sez", "c.csv", "D.TXT"})
        writeIncoming(name, "");
    DataProcessorEngine engine(recordingHooks());
    engine.openIncoming();
    EXPECT_EQ(engine.fileQueue(), (QStringList{"a.txt", "b.sez"}));
    EXPECT_THAT(exceptions, ElementsAre("[FILE EXCLUDED] D.TXT does not appear to be of a valid format.",
                                        "[FILE EXCLUDED] c.csv does not appear to be of a valid format."));
    EXPECT_EQ(QDir(path("Data/Incoming/ASX/Excluded")).entryList(QDir::Files, QDir::Name), (QStringList{"D.TXT", "c.csv"}));
    EXPECT_EQ(incoming(), (QStringList{"a.txt", "b.sez"}));
    EXPECT_THAT(statuses, IsEmpty());
}

TEST_F(DataProcessor, an_empty_folder_has_no_files_to_process_and_exit_asks_before_a_run)
{
    DataProcessorEngine engine(recordingHooks());
    engine.openIncoming();
    EXPECT_EQ(engine.statusLine(), "No files to process");
    EXPECT_TRUE(engine.exitNeedsConfirmation());
    EXPECT_FALSE(engine.importDone());

    // Start with an empty queue: an empty run, then the alert check.
    engine.run({}, QDate(2024, 3, 14));
    EXPECT_EQ(engine.statusLine(), "All files processed...");
    EXPECT_FALSE(engine.importDone());
    EXPECT_EQ(alertChecks, 1);
}

TEST_F(DataProcessor, a_run_imports_every_file_moves_it_and_checks_the_alerts)
{
    writeIncoming("a.txt", kBhpAndNab);
    writeIncoming("b.sez", "BHP,20030107,1,1,1,1.5,100\n");
    writeIncoming("c.txt", "nothing that matches\n");
    DataProcessorEngine engine(recordingHooks());
    engine.openIncoming();
    engine.run(runOptions(false), QDate(2024, 3, 14));

    EXPECT_EQ(priceFiles(), (QStringList{"_BHP.vdd", "_NAB.vdd"}));
    EXPECT_EQ(readPrices("BHP").size(), 2u);
    EXPECT_THAT(incoming(), IsEmpty());
    EXPECT_EQ(processed(), (QStringList{"a.txt", "b.sez", "c.txt"}));
    EXPECT_THAT(files, ElementsAre(Pair(1, 3), Pair(2, 3), Pair(3, 3)));
    EXPECT_EQ(statuses, (QStringList{"a.txt", "b.sez", "c.txt", "All files processed..."}));
    EXPECT_FALSE(engine.exitNeedsConfirmation());
    EXPECT_TRUE(engine.importDone());
    EXPECT_FALSE(engine.importRunning());
    EXPECT_THAT(engine.fileQueue(), IsEmpty());
    EXPECT_EQ(alertChecks, 1);
    EXPECT_THAT(exceptions, IsEmpty());
}

// rename(2) between two links to one file succeeds and changes nothing: a
// file already linked into Processed must still leave the incoming folder,
// or every later run imports it again.
TEST_F(DataProcessor, a_file_already_linked_into_processed_leaves_the_incoming_folder)
{
    writeIncoming("a.txt", kBhpAndNab);
    ASSERT_TRUE(QDir().mkpath(path("Data/Incoming/ASX/Processed")));
    ASSERT_EQ(::link(QFile::encodeName(path("Data/Incoming/ASX/a.txt")).constData(),
                     QFile::encodeName(path("Data/Incoming/ASX/Processed/a.txt")).constData()),
              0);
    DataProcessorEngine engine(recordingHooks());
    engine.openIncoming();
    engine.run(runOptions(false), QDate(2024, 3, 14));

    EXPECT_THAT(incoming(), IsEmpty());
    EXPECT_EQ(processed(), (QStringList{"a.txt"}));
    EXPECT_EQ(readPrices("BHP").size(), 1u);
    EXPECT_THAT(exceptions, IsEmpty());
    DataProcessorEngine next(recordingHooks());
    next.openIncoming();
    EXPECT_THAT(next.fileQueue(), IsEmpty());
}

TEST_F(DataProcessor, prices_in_cents_are_divided_by_a_hundred)
{
    writeIncoming("a.txt", "BHP,20030106,150,160,140,155,100\n");
    DataProcessorEngine engine(recordingHooks());
    engine.openIncoming();
    engine.processFiles(runOptions(true));
    ASSERT_EQ(readPrices("BHP").size(), 1u);
    EXPECT_EQ(readPrices("BHP")[0].Close, 1.55f);
}

TEST_F(DataProcessor, priority_mode_stores_only_priority_symbols_and_moves_every_file)
{
    writeIncoming("a.txt", kBhpAndNab);
    writeIncoming("b.txt", kBhpAndNab);
    DataProcessorEngine engine(recordingHooks());
    engine.openIncoming();
    const QStringList none;
    engine.processFiles(runOptions(false, &none));
    EXPECT_THAT(priceFiles(), IsEmpty());
    EXPECT_EQ(processed(), (QStringList{"a.txt", "b.txt"}));

    writeIncoming("c.txt", kBhpAndNab);
    engine.openIncoming();
    // Compared without surrounding blanks, letter case counting.
    const QStringList priority{" NAB ", "bhp"};
    engine.processFiles(runOptions(false, &priority));
    EXPECT_EQ(priceFiles(), QStringList{"_NAB.vdd"});
    EXPECT_THAT(incoming(), IsEmpty());
}

TEST_F(DataProcessor, stop_after_this_file_leaves_the_rest_queued_in_the_folder)
{
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        writeIncoming(name, kBhpAndNab);
    DataProcessorHooks hooks = recordingHooks();
    DataProcessorEngine* running = nullptr;
    bool exitAskedDuringTheRun = false;
    hooks.filesComplete = [&](int current, int) {
        exitAskedDuringTheRun = running->importRunning() && running->exitNeedsConfirmation();
        if (current == 1)
            running->setStopAfterCurrentFile(true); // ticked while the first file is processed
    };
    DataProcessorEngine engine(hooks);
    running = &engine;
    engine.openIncoming();
    engine.processFiles(runOptions(false));

    EXPECT_EQ(processed(), QStringList{"a.txt"});
    EXPECT_EQ(incoming(), (QStringList{"b.txt", "c.txt"}));
    EXPECT_EQ(engine.statusLine(), "a.txt");
    EXPECT_TRUE(exitAskedDuringTheRun);
    EXPECT_TRUE(engine.exitNeedsConfirmation());
    EXPECT_TRUE(engine.importDone());
}

TEST_F(DataProcessor, a_file_whose_bars_cannot_all_be_written_stays_in_the_incoming_folder)
{
    writeIncoming("a.txt", "ANZ,20030106,1,1,1,1,100\n");
    writeIncoming("b.txt", kBhpAndNab);
    QDir().mkpath(priceFile("BHP")); // a folder where BHP's price file belongs
    DataProcessorEngine engine(recordingHooks());
    engine.setBatchBarLimit(1); // a.txt is committed before b.txt is read
    engine.openIncoming();
    engine.processFiles(runOptions(false));
    EXPECT_EQ(processed(), QStringList{"a.txt"});
    EXPECT_EQ(incoming(), QStringList{"b.txt"});
    EXPECT_FALSE(engine.importRunning());
    // The rest of b.txt is stored; the folder is named, left as it is.
    EXPECT_EQ(priceFiles(), (QStringList{"_ANZ.vdd", "_NAB.vdd"}));
    EXPECT_TRUE(QFileInfo(priceFile("BHP")).isDir());
    EXPECT_EQ(exceptions.filter(priceFile("BHP") + " cannot be opened and was not read: it is a folder.").size(), 1)
        << exceptions.join('\n').toStdString();
    EXPECT_EQ(exceptions.filter("b.txt was not wholly imported").size(), 1) << exceptions.join('\n').toStdString();
}

// Every kind of file a new user may find in the incoming folder: each bad
// one is reported once and set aside, the good ones are imported, and the
// run goes on to its end.
TEST_F(DataProcessor, hostile_files_are_each_reported_once_and_the_good_ones_are_imported)
{
    const QByteArray folder = QFile::encodeName(incomingFile(""));
    writeIncoming("good1.txt", "BHP,20030106,100,100,100,100,10\n");
    writeIncoming("good2.txt", "NAB,20030106,200,200,200,200,20\n");
    writeNative(folder + "good\xff.txt", "ANZ,20030106,300,300,300,300,30\n"); // a name that is not UTF-8
    writeNative(folder + "notes\xff.csv", "");
    ASSERT_EQ(::mkfifo(folder + "pipe.txt", 0644), 0);                   // opening would wait for a writer
    ASSERT_EQ(::symlink("/dev/zero", folder + "zero.txt"), 0);           // endless
    QDir().mkpath(incomingFile("folder.txt"));
    QFile big(incomingFile("big.txt"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly) && big.resize(modDataProcessor::kMaxImportFileSize + 1));
    big.close();
    writeIncoming("empty lines.txt", QByteArray(4 << 20, '\n'));
    writeIncoming("long field.txt", "CBA,20030106," + QByteArray(1 << 20, '9') + ",1,1,1,1\n");
    writeIncoming("future.txt", "TLS,99991231,1,1,1,1,1\n");
    // The second bar's change against the first overflows a float.
    writeIncoming("overflow.txt", "RIO,20030106,0,0,-3.4e40,-3.4e40,1\nRIO,20030107,0,3.4e40,0,3.4e40,1\n");

    DataProcessorEngine engine(recordingHooks());
    engine.openIncoming();
    engine.processFiles(runOptions(true));

    std::vector<std::string> lines;
    for (const QString& line : exceptions)
        lines.push_back(line.toStdString());
    EXPECT_THAT(lines,
                UnorderedElementsAre("[FILE EXCLUDED] notes?.csv does not appear to be of a valid format.",
                                     "[DATA ERROR] big.txt: it is larger than 256 MB.",
                                     "[DATA ERROR] folder.txt: it is not a regular file.",
                                     "[DATA ERROR] pipe.txt: it is not a regular file.",
                                     "[DATA ERROR] zero.txt: it is not a regular file.",
                                     "[DATA ERROR] future.txt, line 1: \"99991231\": the date lies in the future.",
                                     "[DATA ERROR] long field.txt, line 1: \"" + std::string(40, '9')
                                         + "...\" is not a valid price.",
                                     StartsWith("[DATA ERROR] overflow.txt, line 2: the bar of RIO on ")));
    EXPECT_EQ(engine.statusLine(), DataProcessorEngine::kAllFilesProcessed);
    EXPECT_THAT(namesIn(path("Data/Incoming/ASX/Processed")),
                ElementsAre("empty lines.txt", "future.txt", "good1.txt", "good2.txt", "good\xff.txt",
                            "long field.txt", "overflow.txt"));
    EXPECT_THAT(namesIn(path("Data/Incoming/ASX/Excluded")),
                ElementsAre("big.txt", "folder.txt", "notes\xff.csv", "pipe.txt", "zero.txt"));
    EXPECT_THAT(namesIn(path("Data/Incoming/ASX")), ElementsAre("Excluded", "Processed"));
    EXPECT_EQ(priceFiles(), (QStringList{"_ANZ.vdd", "_BHP.vdd", "_NAB.vdd", "_RIO.vdd"}));
    ASSERT_EQ(readPrices("ANZ").size(), 1u);
    EXPECT_EQ(readPrices("ANZ")[0].Close, 3.0f);
    EXPECT_EQ(readPrices("RIO").size(), 1u);
}

// A file of empty lines holds no bars: it takes no memory per line.
TEST_F(DataProcessor, a_file_of_empty_lines_imports_nothing_and_reserves_nothing)
{
    writeIncoming("empty.txt", QByteArray(1 << 20, '\n'));
    const ParsedFile parsed = ImportBatch::parseFile(QFile::encodeName(incomingFile("empty.txt")), "empty.txt",
                                                     modDataProcessor::PARSER_Init(), {});
    EXPECT_FALSE(parsed.unreadable);
    EXPECT_TRUE(parsed.exceptions.isEmpty());
    EXPECT_EQ(parsed.bars.capacity(), 0u);
}

// The import workers: a positive number set in the environment the way the
// zip library takes its own, else as many as the machine can give now.
TEST(ImportWorkers, a_positive_setting_decides_the_count_and_anything_else_is_ignored)
{
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    const int least = defaultImportWorkers(cores, 1000);
    const int most = defaultImportWorkers(cores, 0);
    const struct {
        const char* setting;
        int expected; // 0: the machine's default
    } cases[] = {{nullptr, 0}, {"1", 1}, {"3", 3}, {"12", 12}, {"0", 0}, {"-2", 0}, {"4x", 0}, {"", 0}, {"999", 0}};
    for (const auto& c : cases) {
        if (c.setting)
            ::setenv("VD_IMPORT_WORKERS", c.setting, 1);
        else
            ::unsetenv("VD_IMPORT_WORKERS");
        const int workers = importWorkers();
        if (c.expected != 0) {
            EXPECT_EQ(workers, c.expected) << c.setting;
        } else {
            EXPECT_GE(workers, least) << (c.setting ? c.setting : "(unset)");
            EXPECT_LE(workers, most) << (c.setting ? c.setting : "(unset)");
        }
    }
    ::unsetenv("VD_IMPORT_WORKERS");
}

// Without a setting: the cores that other threads leave free, at most 8 and
// at least half of that (a machine whose every core is busy still gives a
// few workers their share).
TEST(ImportWorkers, the_default_is_the_free_cores_within_half_and_all_of_at_most_eight)
{
    const struct {
        int cores;
        int busy;
        int expected;
    } cases[] = {{8, 0, 8}, {8, 2, 6}, {8, 4, 4}, {8, 9, 4}, {32, 4, 8}, {32, 30, 4},
                 {4, 1, 3}, {2, 1, 1}, {1, 3, 1}, {0, 0, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(defaultImportWorkers(c.cores, c.busy), c.expected) << c.cores << " cores, " << c.busy << " busy";
}

// A run with one worker and with several imports the same: the bars of the
// files merged are refilled by later files.
TEST_F(DataProcessor, one_worker_or_several_import_the_same_bars)
{
    std::vector<std::vector<PriceRecord>> stored;
    for (const char* workers : {"1", "4"}) {
        ::setenv("VD_IMPORT_WORKERS", workers, 1);
        QDir(path("Data/Price Data/ASX")).removeRecursively();
        QDir().mkpath(path("Data/Price Data/ASX"));
        for (int d = 0; d < 12; ++d) {
            QByteArray text;
            for (int s = 0; s < 40; ++s)
                text += QStringLiteral("S%1,200301%2,1,2,0.5,%3,100\n").arg(s).arg(6 + d, 2, 10, QLatin1Char('0'))
                            .arg(1 + 0.01 * (s + d)).toLatin1();
            writeIncoming(QStringLiteral("d%1.txt").arg(d, 2, 10, QLatin1Char('0')), text);
        }
        DataProcessorEngine engine(recordingHooks());
        engine.setBatchBarLimit(100);
        engine.openIncoming();
        engine.run(runOptions(false), QDate(2024, 3, 14));
        EXPECT_THAT(incoming(), IsEmpty());
        stored.push_back(readPrices("S7"));
    }
    ::unsetenv("VD_IMPORT_WORKERS");
    ASSERT_EQ(stored[0].size(), 10u); // two weeks of weekdays
    EXPECT_EQ(stored[0], stored[1]);
}

namespace {
// A batch large enough to be merged on several threads: 70 symbols over 260
// weekdays in one file, day by day. The symbols listed get a bar whose change
// overflows a price on their second day.
constexpr int kManySymbols = 70;
QString manySymbol(int s) { return QStringLiteral("S%1").arg(s, 2, 10, QLatin1Char('0')); }
QByteArray manyBars(std::initializer_list<int> overflowing)
{
    QByteArray text;
    QDate day = kMon6;
    for (int d = 0; d < 260; ++d, day = day.addDays(day.dayOfWeek() == 5 ? 3 : 1))
        for (int s = 0; s < kManySymbols; ++s) {
            const bool overflow = d < 2 && std::find(overflowing.begin(), overflowing.end(), s) != overflowing.end();
            const QString close = overflow ? (d == 0 ? "-3.4e38" : "3.4e38") : QString::number(1 + 0.01 * ((s + d) % 50));
            text += QStringLiteral("%1,%2,1,2,0.5,%3,100\n").arg(manySymbol(s), day.toString("yyyyMMdd"), close).toLatin1();
        }
    return text;
}

// What a run shows and leaves: its exception lines, its progress, its error
// and the price files.
struct RunSeen {
    QStringList exceptions;
    std::vector<std::pair<qint64, qint64>> progress;
    std::string error;
    std::map<QString, QByteArray> files;
    bool operator==(const RunSeen&) const = default;
};
} // namespace

// With one worker and with several the same lines come in the same order,
// the progress is the same, and the same bytes are stored. A price file that
// cannot be written stops the batch at the first such symbol in symbol order,
// with the lines of the symbols before it, and no file of the batch is
// replaced (S00 and S69 had files whose first record the batch rewrites).
TEST_F(DataProcessor, a_large_batch_on_several_threads_shows_and_stores_what_one_worker_does)
{
    for (const bool unwritable : {false, true}) {
        std::vector<RunSeen> runs;
        for (const char* workers : {"1", "4"}) {
            ::setenv("VD_IMPORT_WORKERS", workers, 1);
            QDir(path("Data/Price Data/ASX")).removeRecursively();
            for (const char* symbol : {"S00", "S69"})
                writePrices(symbol, {realBar(kMon6, 9, 9, symbol)});
            // The new files of S50 and S20 cannot be made.
            seams().Files = FileSteps::real();
            if (unwritable)
                seams().Files.createNew = [](int folder, const char* name, int flags, mode_t mode) {
                    const std::string_view made = name;
                    if (made.ends_with("/_S50.vdd.partial") || made.ends_with("/_S20.vdd.partial")) {
                        errno = EACCES;
                        return -1;
                    }
                    return posix_file::createFresh(folder, name, flags, mode);
                };
            writeIncoming("many.txt", manyBars({3, 41}));
            RunSeen seen;
            DataProcessorHooks hooks = recordingHooks();
            hooks.exception = [&](const QString& m) { seen.exceptions << m; };
            hooks.percentageComplete = [&](qint64 done, qint64 total) { seen.progress.emplace_back(done, total); };
            DataProcessorEngine engine(hooks);
            engine.openIncoming();
            try {
                engine.processFiles(runOptions(false));
            } catch (const std::runtime_error& error) {
                seen.error = error.what();
            }
            for (const QString& name : priceFiles())
                seen.files[name] = readFile("Data/Price Data/ASX/" + name);
            runs.push_back(seen);
            seams().Files = FileSteps::real();
        }
        const std::string label = unwritable ? "unwritable" : "writable";
        EXPECT_EQ(runs[0], runs[1]) << label;
        const RunSeen& seen = runs[1];
        ASSERT_FALSE(seen.exceptions.isEmpty()) << label;
        EXPECT_THAT(seen.exceptions.front().toStdString(), StartsWith("[DATA ERROR] many.txt, line 74: the bar of S03 "));
        EXPECT_EQ(seen.exceptions.filter(", line 112: the bar of S41 ").size(), 1) << label;
        EXPECT_EQ(seen.error, "") << label;
        EXPECT_EQ(seen.progress.back(), std::make_pair(qint64(kManySymbols * 260), qint64(kManySymbols * 260)));
        if (!unwritable) {
            EXPECT_EQ(seen.files.size(), std::size_t(kManySymbols));
            continue;
        }
        // The two files that cannot be made are listed, the others stored,
        // and the import file kept for another import.
        const QStringList unwritten =
            seen.exceptions.filter(QRegularExpression(" cannot be written: Permission denied\\. "));
        EXPECT_EQ(unwritten.size(), 2) << seen.exceptions.join('\n').toStdString();
        for (const char* symbol : {"S20", "S50"})
            EXPECT_EQ(unwritten.filter(priceFile(symbol) + " cannot").size(), 1) << symbol;
        EXPECT_EQ(seen.files.size(), std::size_t(kManySymbols - 2));
        EXPECT_FALSE(seen.files.contains("_S20.vdd") || seen.files.contains("_S50.vdd"));
        EXPECT_EQ(incoming(), QStringList{"many.txt"});
    }
    ::unsetenv("VD_IMPORT_WORKERS");
}

namespace {

// The file steps without their flushes, for one test: a kill loses no
// flushed data, and the flushes, which wait for every program's writes on
// the disk, would make the kill rounds slow.
struct UnflushedSteps {
    UnflushedSteps() { seams().Files = FileSteps::unflushed(); }
    ~UnflushedSteps() { seams().Files = FileSteps::real(); }
    UnflushedSteps(const UnflushedSteps&) = delete;
    UnflushedSteps& operator=(const UnflushedSteps&) = delete;
};

// An evening's import file: one bar of each of `symbols` symbols on `day`.
QByteArray eveningFile(int symbols, int day)
{
    QByteArray text;
    for (int s = 0; s < symbols; ++s)
        text += "S" + QByteArray::number(s) + ",200301" + QByteArray::number(day).rightJustified(2, '0') + ",1,2,1,"
                + QByteArray::number(1.5 + s % 7 * 0.01 + day * 0.01) + ",100\n";
    return text;
}

// The bytes of every price file, by name.
std::map<QString, QByteArray> priceBytes(const QString& folder)
{
    std::map<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
        QFile file(folder + name);
        file.open(QIODevice::ReadOnly);
        files[name] = file.readAll();
    }
    return files;
}

} // namespace

// An evening import killed at random moments: once what it left is put
// back, as the next start does, every price file holds its old records or
// the new ones; importing the incoming files again gives what the
// uninterrupted import gives.
TEST_F(DataProcessor, an_evening_import_killed_at_random_moments_is_finished_by_the_next_import)
{
    constexpr int kSymbols = 200;
    constexpr int kKills = 60;
    const UnflushedSteps unflushed;
    const QString folder = path("Data/Price Data/ASX/");
    const auto importIncoming = [this] { importIncomingOn(QDate(2003, 1, 31)); };
    writeIncoming("06.txt", eveningFile(kSymbols, 6));
    importIncoming();
    const auto old = priceBytes(folder);
    writeIncoming("07.txt", eveningFile(kSymbols, 7));
    importIncoming();
    const auto uninterrupted = priceBytes(folder);
    ASSERT_NE(old, uninterrupted);
    // The store as before the evening's import, and the day's file back in
    // the incoming folder.
    auto resetStore = [&] {
        for (const auto& [name, bytes] : old)
            writeFile("Data/Price Data/ASX/" + name, bytes);
        QFile::remove(path("Data/Incoming/ASX/Processed/07.txt"));
        writeIncoming("07.txt", eveningFile(kSymbols, 7));
    };

    // An import in a child, killed after `delay` unless it ended before (or
    // left to end without one); false when it failed.
    auto importInChild = [&](std::optional<std::chrono::microseconds> delay) {
        const pid_t child = ::fork();
        if (child == 0) {
            try {
                importIncoming();
            } catch (...) {
                ::_exit(2);
            }
            ::_exit(0);
        }
        if (delay) {
            std::this_thread::sleep_for(*delay);
            ::kill(child, SIGKILL);
        }
        int status = 0;
        return child > 0 && ::waitpid(child, &status, 0) == child && (WIFSIGNALED(status) || WEXITSTATUS(status) == 0);
    };
    // How long an import in a child takes on this machine now: the kills
    // are spread over it.
    std::chrono::microseconds oneImport{0};
    for (int round = 0; round < 3; ++round) {
        resetStore();
        const auto started = std::chrono::steady_clock::now();
        ASSERT_TRUE(importInChild(std::nullopt) && incoming().isEmpty());
        oneImport = std::max(oneImport, std::chrono::duration_cast<std::chrono::microseconds>(
                                            std::chrono::steady_clock::now() - started));
    }
    // The kills are spread over a span that starts at the time an import
    // took. A kill that left every file old lengthens it, one that left
    // every file new shortens it: however the machine's load changes after
    // the timing, the kills keep falling on both sides of the moment the
    // import's records reach the files.
    double span = oneImport.count() * 5.0 / 4.0;
    std::mt19937 random(5227);
    int seen[2] = {0, 0};
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE(testing::Message() << "kill " << kill);
        resetStore();
        const std::chrono::microseconds delay{std::llround(std::uniform_real_distribution<double>(0, span)(random))};
        ASSERT_TRUE(importInChild(delay)) << "the import failed";
        ASSERT_EQ(ImportJournal::undoInterrupted(), std::nullopt);
        int seenHere[2] = {0, 0};
        for (const auto& [name, bytes] : priceBytes(folder)) {
            ASSERT_TRUE(bytes == old.at(name) || bytes == uninterrupted.at(name)) << name.toStdString();
            ++seenHere[bytes == uninterrupted.at(name) ? 1 : 0];
        }
        seen[0] += seenHere[0];
        seen[1] += seenHere[1];
        if (seenHere[1] == 0)
            span *= 1.25;
        else if (seenHere[0] == 0)
            span /= 1.25;
        if (!incoming().isEmpty())
            importIncoming();
        ASSERT_EQ(priceBytes(folder), uninterrupted);
        ASSERT_THAT(incoming(), IsEmpty());
    }
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
    EXPECT_THAT(exceptions, IsEmpty());
}

namespace {

// The weekdays of 2003 from `from` on, a bar of each of `symbols` symbols on
// each, in one file.
QByteArray restOfTheYear(int symbols, QDate from)
{
    QByteArray text;
    for (QDate day = from; day.year() == 2003; day = day.addDays(1)) {
        if (day.dayOfWeek() > 5)
            continue;
        const QByteArray date = day.toString(QStringLiteral("yyyyMMdd")).toLatin1();
        for (int s = 0; s < symbols; ++s)
            text += "S" + QByteArray::number(s) + "," + date + ",1,2,1,"
                    + QByteArray::number(1.5 + (day.dayOfYear() + s) % 9 * 0.01) + ",100\n";
    }
    return text;
}

} // namespace

// A year's import adds some 250 records to each price file in one write,
// which a kill can stop part way. Killed in the middle of such an add (part
// of the records written), then a start: before anything reads the prices,
// every price file holds its old records or all the new ones, never part of
// the year; the next import then finishes the year.
TEST_F(DataProcessor, a_year_import_killed_part_way_through_an_add_is_put_back_before_anything_reads_the_prices)
{
    constexpr int kSymbols = 30;
    constexpr int kRounds = 8;
    const UnflushedSteps unflushed;
    const QString folder = path("Data/Price Data/ASX/");
    const auto importIncoming = [this] { importIncomingOn(QDate(2003, 12, 31)); };
    const QByteArray year = restOfTheYear(kSymbols, kTue7);
    writeIncoming("06.txt", eveningFile(kSymbols, 6));
    importIncoming();
    const auto old = priceBytes(folder);
    writeIncoming("year.txt", year);
    importIncoming();
    const auto uninterrupted = priceBytes(folder);

    std::mt19937 random(1403);
    std::uniform_int_distribution<int> whichAdd(1, kSymbols);
    std::uniform_real_distribution<double> part(0.0, 1.0);
    int seen[2] = {0, 0};
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE(testing::Message() << "round " << round);
        for (const auto& [name, bytes] : old)
            writeFile("Data/Price Data/ASX/" + name, bytes);
        QFile::remove(path("Data/Incoming/ASX/Processed/year.txt"));
        writeIncoming("year.txt", year);
        const int add = whichAdd(random);
        const double kept = part(random);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            seams().Files = testing_steps::killedPartWayThroughAnAdd(FileSteps::unflushed(), add, kept, kPriceRecordLength);
            importIncoming();
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        // The kill left part of the year in at least one price file.
        const auto left = priceBytes(folder);
        ASSERT_TRUE(std::any_of(left.begin(), left.end(), [&](const auto& file) {
            const auto& [name, bytes] = file;
            return bytes.size() > old.at(name).size() && bytes.size() < uninterrupted.at(name).size();
        }));
        ASSERT_EQ(incoming(), QStringList{"year.txt"});

        // The start.
        ASSERT_EQ(ImportJournal::undoInterrupted(), std::nullopt);
        for (const auto& [name, bytes] : priceBytes(folder)) {
            ASSERT_TRUE(bytes == old.at(name) || bytes == uninterrupted.at(name)) << name.toStdString();
            ++seen[bytes == uninterrupted.at(name) ? 1 : 0];
        }
        importIncoming();
        ASSERT_EQ(priceBytes(folder), uninterrupted);
        ASSERT_THAT(incoming(), IsEmpty());
    }
    EXPECT_GT(seen[0], 0);
    EXPECT_THAT(exceptions, IsEmpty());
}

// The journal puts back only what it noted: a file that grew, not one
// replaced whole since (another file, old or new as a whole), nor one that
// did not change; a journal that cannot be read, or that names a file
// outside the price folder, is reported once and removed, touching nothing.
TEST_F(DataProcessor, the_journal_of_an_import_cut_short_puts_back_only_the_files_it_noted)
{
    writeIncoming("06.txt", eveningFile(3, 6));
    DataProcessorEngine engine(recordingHooks());
    engine.openIncoming();
    engine.run(runOptions(false), QDate(2003, 1, 31));
    const QString folder = path("Data/Price Data/ASX/");
    const auto old = priceBytes(folder);
    ImportJournal journal;
    ASSERT_EQ(journal.begin(folder, {"_S0.vdd", "_S1.vdd", "_S2.vdd", "_S9.vdd"}), std::nullopt);
    const QByteArray added(3 * kPriceRecordLength, 'x');
    {
        QFile grown(folder + "_S0.vdd");
        ASSERT_TRUE(grown.open(QIODevice::Append));
        grown.write(added);
    }
    ASSERT_TRUE(replaceFileDurably(folder + "_S1.vdd", old.at("_S1.vdd") + added));
    ASSERT_EQ(ImportJournal::undoInterrupted(), std::nullopt);
    EXPECT_EQ(priceBytes(folder).at("_S0.vdd"), old.at("_S0.vdd"));
    EXPECT_EQ(priceBytes(folder).at("_S1.vdd"), old.at("_S1.vdd") + added);
    EXPECT_EQ(priceBytes(folder).at("_S2.vdd"), old.at("_S2.vdd"));
    EXPECT_FALSE(QFile::exists(path("Data/Settings/Import.journal")));

    const QByteArray victim = "not a price file";
    writeFile("Data/Price Data/victim", victim);
    const QByteArray header = "Vendrel import journal 2\nData%2FPrice%20Data%2FASX\n";
    const QByteArray entry = "1 1 0 _S0.vdd\n";
    // Each refused with its own reason.
    const struct {
        QByteArray journal;
        const char* why;
    } damagedJournals[] = {
        {"anything", "since it ends part way through a line"},
        {header + entry, "since it is not a whole journal of this program"},
        {header + "1 1 0 ../victim\nend\n", "since its line 3 names no price file of the import"},
        {header + "1 1 -5 _S0.vdd\nend\n", "since its line 3 names no price file"},
        {header + "1 x 0 _S0.vdd\nend\n", "since its line 3 names no price file"},
        {"Vendrel import journal 2\nData%2FPrice%20Data%2FA%09SX\n" + entry + "end\n",
         "\"Data/Price Data/A\tSX\", has a part that holds a control character"},
    };
    for (const auto& damaged : damagedJournals) {
        SCOPED_TRACE(damaged.journal.toStdString());
        writeFile("Data/Settings/Import.journal", damaged.journal);
        const std::optional<QString> problem = ImportJournal::undoInterrupted();
        ASSERT_TRUE(problem.has_value());
        EXPECT_THAT(problem->toStdString(), ::testing::HasSubstr(damaged.why));
        EXPECT_THAT(problem->toStdString(), ::testing::HasSubstr("it was removed"));
        EXPECT_EQ(ImportJournal::undoInterrupted(), std::nullopt) << "reported once";
    }
    EXPECT_EQ(readFile("Data/Price Data/victim"), victim);
    EXPECT_EQ(priceBytes(folder).at("_S0.vdd"), old.at("_S0.vdd"));
}

namespace {
// Appends `bytes` to the file at `path`.
void grow(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    ASSERT_EQ(file.write(bytes), bytes.size());
}
} // namespace

// A journal names its price folder only as a folder below the installation,
// reached through its guard: a journal naming a folder elsewhere, or a price
// folder (or price file) that a link has taken the place of, changes no
// file it leads to; it is reported once and removed.
TEST_F(DataProcessor, a_journal_changes_nothing_outside_the_installation_nor_through_a_link)
{
    writeIncoming("06.txt", eveningFile(2, 6));
    importIncomingOn(QDate(2003, 1, 31));
    const QString prices = path("Data/Price Data/ASX");
    const QString outside = root() + "-outside";
    const QByteArray added(2 * kPriceRecordLength, 'x');
    const auto outsideBytes = [&] { return priceBytes(outside + "/").at("_S0.vdd"); };
    const auto expectReportedOnceAndRemoved = [&](const char* says) {
        const std::optional<QString> problem = ImportJournal::undoInterrupted();
        ASSERT_TRUE(problem.has_value());
        EXPECT_THAT(problem->toStdString(), ::testing::HasSubstr(says));
        EXPECT_THAT(problem->toStdString(), ::testing::HasSubstr("was removed"));
        EXPECT_FALSE(QFileInfo::exists(path("Data/Settings/Import.journal")));
        EXPECT_EQ(ImportJournal::undoInterrupted(), std::nullopt) << "reported once";
    };

    // A journal naming a folder beside the installation: its file is noted
    // as it is, then grown.
    QDir().mkpath(outside);
    ASSERT_TRUE(QFile::copy(prices + "/_S0.vdd", outside + "/_S0.vdd"));
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(outside + "/_S0.vdd"), &info), 0);
    const QByteArray entry = QByteArray::number(quint64(info.st_dev)) + " " + QByteArray::number(quint64(info.st_ino))
                             + " " + QByteArray::number(qint64(info.st_size)) + " _S0.vdd\n";
    grow(outside + "/_S0.vdd", added);
    const QByteArray grown = outsideBytes();
    const struct {
        const char* version;
        QByteArray folder;
        const char* why;
    } named[] = {
        {"1", QFile::encodeName(outside).toPercentEncoding(), "is not a whole journal of this program"},
        {"2", QFile::encodeName(outside).toPercentEncoding(), "is an absolute path"},
        {"2", "..%2F" + QFile::encodeName(QFileInfo(outside).fileName()), "leads out of its folder through \"..\""},
    };
    for (const auto& journal : named) {
        SCOPED_TRACE(std::string(journal.version) + " " + journal.folder.toStdString());
        writeFile("Data/Settings/Import.journal",
                  "Vendrel import journal " + QByteArray(journal.version) + "\n" + journal.folder + "\n" + entry + "end\n");
        expectReportedOnceAndRemoved(journal.why);
        EXPECT_EQ(outsideBytes(), grown);
    }

    // The price folder noted by an import, then made a link to the folder
    // its files were moved to, where they grew.
    {
        ImportJournal journal;
        ASSERT_EQ(journal.begin(prices + "/", {"_S0.vdd", "_S1.vdd"}), std::nullopt);
    }
    ASSERT_TRUE(QDir(outside).removeRecursively());
    ASSERT_TRUE(QDir().rename(prices, outside));
    ASSERT_TRUE(QFile::link(outside, prices));
    grow(outside + "/_S0.vdd", added);
    const QByteArray grownThroughLink = outsideBytes();
    expectReportedOnceAndRemoved("symbolic link");
    EXPECT_EQ(outsideBytes(), grownThroughLink);
    ASSERT_TRUE(QFile::remove(prices));
    ASSERT_TRUE(QDir().rename(outside, prices));

    // A price file noted by an import, then moved outside and a link put
    // in its place.
    {
        ImportJournal journal;
        ASSERT_EQ(journal.begin(prices + "/", {"_S0.vdd", "_S1.vdd"}), std::nullopt);
    }
    QDir().mkpath(outside);
    ASSERT_TRUE(QFile::rename(prices + "/_S0.vdd", outside + "/_S0.vdd"));
    ASSERT_TRUE(QFile::link(outside + "/_S0.vdd", prices + "/_S0.vdd"));
    grow(outside + "/_S0.vdd", added);
    const QByteArray grownBehindLink = outsideBytes();
    expectReportedOnceAndRemoved("_S0.vdd are not plain files; they were left as they are");
    EXPECT_EQ(outsideBytes(), grownBehindLink);
    QDir(outside).removeRecursively();
}

// Something other than a file at the journal's name (a folder) is left as
// it is and reported as such, never said to be removed; every import then
// goes on without a journal, listing the reason with its exceptions.
TEST_F(DataProcessor, a_journal_name_blocked_by_a_folder_is_left_and_stops_no_import)
{
    writeIncoming("06.txt", eveningFile(2, 6));
    importIncomingOn(QDate(2003, 1, 31));
    ASSERT_TRUE(QDir().mkpath(path("Data/Settings/Import.journal/inside")));
    const std::optional<QString> problem = ImportJournal::undoInterrupted();
    ASSERT_TRUE(problem.has_value());
    EXPECT_THAT(problem->toStdString(), ::testing::HasSubstr("is not a plain file; it was left as it is"));
    EXPECT_THAT(problem->toStdString(), ::testing::Not(::testing::HasSubstr("removed")));
    EXPECT_TRUE(ImportJournal::blocked());
    EXPECT_TRUE(QFileInfo(path("Data/Settings/Import.journal/inside")).isDir());

    const auto before = priceBytes(path("Data/Price Data/ASX/"));
    writeIncoming("07.txt", eveningFile(2, 7));
    importIncomingOn(QDate(2003, 1, 31));
    EXPECT_THAT(incoming(), IsEmpty());
    EXPECT_EQ(priceBytes(path("Data/Price Data/ASX/")).at("_S0.vdd").size(),
              before.at("_S0.vdd").size() + kPriceRecordLength);
    EXPECT_THAT(exceptions, ElementsAre(*problem));
    EXPECT_TRUE(QFileInfo(path("Data/Settings/Import.journal/inside")).isDir());
}

// The folders an import makes for the files it moves are never writable by
// other users, however loose the umask is.
TEST_F(DataProcessor, the_folders_an_import_makes_are_closed_to_other_users_under_any_umask)
{
    writeIncoming("06.txt", eveningFile(1, 6));
    writeIncoming("left.csv", "x");
    QDir(path("Data/Incoming/ASX/Processed")).removeRecursively();
    QDir(path("Data/Incoming/ASX/Excluded")).removeRecursively();
    const mode_t umaskBefore = ::umask(0);
    importIncomingOn(QDate(2003, 1, 31));
    ::umask(umaskBefore);
    EXPECT_EQ(processed(), QStringList{"06.txt"});
    for (const char* folder : {"Data/Incoming/ASX/Processed", "Data/Incoming/ASX/Excluded"}) {
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(path(folder)).constData(), &info), 0) << folder;
        EXPECT_EQ(info.st_mode & 022, 0u) << folder;
    }
}

// A price file that a link has taken the place of gets no records added
// through the link: the file it leads to stays as it was.
TEST_F(DataProcessor, records_are_never_added_through_a_link_at_a_price_file)
{
    writeIncoming("06.txt", eveningFile(1, 6));
    importIncomingOn(QDate(2003, 1, 31));
    const QString outside = root() + "-outside";
    QDir().mkpath(outside);
    ASSERT_TRUE(QFile::rename(path("Data/Price Data/ASX/_S0.vdd"), outside + "/_S0.vdd"));
    ASSERT_TRUE(QFile::link(outside + "/_S0.vdd", path("Data/Price Data/ASX/_S0.vdd")));
    const QByteArray before = priceBytes(outside + "/").at("_S0.vdd");
    writeIncoming("07.txt", eveningFile(1, 7));
    importIncomingOn(QDate(2003, 1, 31));
    EXPECT_EQ(priceBytes(outside + "/").at("_S0.vdd"), before);
    EXPECT_TRUE(QFileInfo(path("Data/Price Data/ASX/_S0.vdd")).isSymLink());
    EXPECT_EQ(exceptions.filter(path("Data/Price Data/ASX/_S0.vdd") + " cannot be opened and was not read: it is a link.")
                  .size(),
              1)
        << exceptions.join('\n').toStdString();
    QDir(outside).removeRecursively();
}

// A batch whose price folder is refused, or whose journal cannot be
// written, is listed once and stores nothing: the price files stay as they
// were, the import file stays in the incoming folder, and the run ends.
TEST_F(DataProcessor, a_batch_that_cannot_be_noted_or_whose_price_folder_is_refused_stores_nothing)
{
    const QString prices = path("Data/Price Data/ASX");
    const QString outside = root() + "-outside";
    const struct {
        const char* what;
        std::function<void()> block;
        QString told;
    } cases[] = {
        {"a journal that cannot be written",
         [] {
             seams().Files.writeFlushedIn = [real = FileSteps::real()](const GuardedFolder& folder, const QString& name,
                                                                      const QByteArray& bytes) {
                 if (!name.startsWith("Import.journal"))
                     return real.writeFlushedIn(folder, name, bytes);
                 errno = ENOSPC;
                 return false;
             };
         },
         " cannot be written: " + QString::fromLocal8Bit(std::strerror(ENOSPC)) + ". Nothing of this batch was imported."},
        {"a link at the price folder",
         [&] {
             ASSERT_TRUE(QDir().rename(prices, outside));
             ASSERT_TRUE(QFile::link(outside, prices));
         },
         " is a symbolic link or not a folder; it is not used. Nothing of this batch was imported."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(prices).removeRecursively();
        QFile::remove(prices);
        QDir(outside).removeRecursively();
        writeIncoming("06.txt", eveningFile(1, 6));
        importIncomingOn(QDate(2003, 1, 31));
        const QByteArray before = readFile("Data/Price Data/ASX/_S0.vdd");
        writeIncoming("07.txt", eveningFile(1, 7));
        exceptions.clear();
        c.block();
        importIncomingOn(QDate(2003, 1, 31));
        seams().Files = FileSteps::real();
        EXPECT_EQ(exceptions.filter(c.told).size(), 1) << exceptions.join('\n').toStdString();
        EXPECT_EQ(exceptions.filter("07.txt was not wholly imported").size(), 1) << exceptions.join('\n').toStdString();
        EXPECT_EQ(readFile("Data/Price Data/ASX/_S0.vdd"), before);
        EXPECT_EQ(incoming(), QStringList{"07.txt"});
    }
    QFile::remove(prices);
    QDir(outside).removeRecursively();
}

// The price folder is opened once, through its guard, before an import
// notes its files: a link swapped in for the folder while the import runs
// leads nowhere, and the records go to the folder that was opened.
TEST_F(DataProcessor, records_are_added_to_the_price_folder_opened_not_through_a_link_swapped_in)
{
    writeIncoming("06.txt", eveningFile(1, 6));
    importIncomingOn(QDate(2003, 1, 31));
    const QString prices = path("Data/Price Data/ASX");
    const QString moved = path("Data/Price Data/Moved");
    const QString outside = root() + "-outside";
    QDir().mkpath(outside);
    ASSERT_TRUE(QFile::copy(prices + "/_S0.vdd", outside + "/_S0.vdd"));
    const QByteArray before = priceBytes(outside + "/").at("_S0.vdd");

    // Swapped as the journal is written, after the folder was opened.
    bool swapped = false;
    seams().Files.writeFlushedIn = [&, real = FileSteps::real()](const GuardedFolder& folder, const QString& name,
                                                                 const QByteArray& bytes) {
        if (!swapped && name.startsWith("Import.journal")) {
            swapped = QDir().rename(prices, moved) && QFile::link(outside, prices);
            EXPECT_TRUE(swapped);
        }
        return real.writeFlushedIn(folder, name, bytes);
    };
    writeIncoming("07.txt", eveningFile(1, 7));
    importIncomingOn(QDate(2003, 1, 31));
    seams().Files = FileSteps::real();
    EXPECT_TRUE(swapped);
    EXPECT_EQ(priceBytes(outside + "/").at("_S0.vdd"), before);
    EXPECT_EQ(priceBytes(moved + "/").at("_S0.vdd").size(), before.size() + kPriceRecordLength);
    QDir(outside).removeRecursively();
}

// What a killed import left: part of a record added at the end of a price
// file, which the next import cuts off before it adds the bars again, and
// files written beside their old ones, which it removes.
TEST_F(DataProcessor, an_import_repairs_what_a_killed_import_left)
{
    writeFile("Data/Price Data/ASX/_S1.vdd.partial", "left by a kill");
    writeIncoming("06.txt", eveningFile(2, 6));
    writeIncoming("07.txt", eveningFile(2, 7));
    DataProcessorEngine engine(recordingHooks());
    engine.openIncoming();
    engine.run(runOptions(false), QDate(2003, 1, 31));
    const QByteArray whole = priceBytes(path("Data/Price Data/ASX/")).at("_S0.vdd");
    ASSERT_EQ(whole.size(), 2 * kPriceRecordLength);
    for (int kept : {kPriceRecordLength + 1, 2 * kPriceRecordLength - 1}) {
        SCOPED_TRACE(kept);
        writeFile("Data/Price Data/ASX/_S0.vdd", whole.left(kept));
        QFile::rename(path("Data/Incoming/ASX/Processed/07.txt"), incomingFile("07.txt"));
        engine.openIncoming();
        engine.run(runOptions(false), QDate(2003, 1, 31));
        EXPECT_EQ(priceBytes(path("Data/Price Data/ASX/")).at("_S0.vdd"), whole);
    }
    EXPECT_EQ(priceFiles(), (QStringList{"_S0.vdd", "_S1.vdd"}));
    EXPECT_THAT(exceptions, IsEmpty());
}

// The records added at the end of the price files reach the disk (one
// flush of their file system) before the day's file leaves the incoming
// folder: a power cut cannot keep the move and lose the records.
// The appended records reach the disk before the day's file leaves the
// incoming folder, and the move reaches it (both folders flushed) before the
// import is done.
TEST_F(DataProcessor, appended_records_are_flushed_before_the_file_leaves_the_incoming_folder)
{
    writeIncoming("06.txt", eveningFile(3, 6));
    DataProcessorEngine first(recordingHooks());
    first.openIncoming();
    first.run(runOptions(false), QDate(2003, 1, 31));
    writeIncoming("07.txt", eveningFile(3, 7));
    std::vector<QStringList> incomingAtFlush;
    std::vector<QString> foldersFlushedAfterTheMove;
    FileSteps steps = FileSteps::real();
    steps.flushFileSystem = [&](int) {
        incomingAtFlush.push_back(incoming());
        return true;
    };
    steps.syncFolder = [&](const QString& folder) {
        if (incoming().isEmpty())
            foldersFlushedAfterTheMove.push_back(QDir(folder).canonicalPath());
        return true;
    };
    seams().Files = steps;
    DataProcessorEngine engine(recordingHooks());
    engine.openIncoming();
    engine.run(runOptions(false), QDate(2003, 1, 31));
    seams().Files = FileSteps::real();
    EXPECT_EQ(readPrices("S0").size(), 2u);
    ASSERT_EQ(incomingAtFlush.size(), 1u);
    EXPECT_EQ(incomingAtFlush[0], QStringList{"07.txt"});
    EXPECT_THAT(incoming(), IsEmpty());
    const QDir incomingFolder(path("Data/Incoming/ASX"));
    EXPECT_THAT(foldersFlushedAfterTheMove,
                UnorderedElementsAre(incomingFolder.canonicalPath(), QDir(incomingFolder.filePath("Processed")).canonicalPath()));
}
