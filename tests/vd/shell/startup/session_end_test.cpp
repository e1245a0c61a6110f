// Every long piece of work of the programs, ended by each end that the user
// did not choose while it runs: SIGTERM (a log-out), SIGHUP, SIGTERM then
// SIGHUP, SIGINT, the display gone, and SIGTERM a second time while the end
// the first asked for runs. One row for each pair, made from
// the two lists below: a new long work is one entry of kWorks.
//
// A work names the staged program it runs in (the program, the downloader
// or the launcher) and how that program's end is judged: whether it keeps
// settings that its end saves, and what it leaves for its next start (the
// patch put back or finished, the download's partial file gone and the
// update offered again).
//
// Each row starts the work's program, has the window driver start the work,
// waits until the work is under way (a file it makes, a box it shows, a
// step pressed), and then ends the session. The process must end within 10
// seconds, with status 0 (69 without a display), its settings saved where
// it keeps any (a value changed in the store behind its back is written over
// again) and what the work left undone said on standard error; the work
// must have stopped at a safe point, leaving no half-written file; and the
// next start must be clean and offer again, or finish, what was cut. The
// second SIGTERM comes while the end the first began still runs, held by
// the test (its report of what it left undone waits on a full error
// output), and ends the process at once, by the signal, where it stands:
// only the next start is judged then, and it finds nothing half-written.
#include "tests/support/program/program_process.h"
#include "tests/support/x_server.h"

#include "tests/support/builders/builders.h"
#include "tests/support/local_http_server.h"
#include "tests/updater/patch_builder.h"
#include "vd/core/record_codec.h"
#include "vd/market_data/CompanyInfoRecord.h"
#include "vd/market_watch/filter_sets.h"
#include "vd/market_watch/modMarketWatch.h"

#include <QDate>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <csignal>
#include <memory>
#include <string>
#include <vector>

#include <sys/file.h>
#include <sys/wait.h>

namespace {

// --- the ends --------------------------------------------------------------

enum class End { Term, Hup, TermThenHup, Int, DisplayGone, TermTwice };

struct EndCase {
    End end;
    const char* name;
};

const EndCase kEnds[] = {
    {End::Term, "SIGTERM"}, {End::Hup, "SIGHUP"}, {End::TermThenHup, "SIGTERM_then_SIGHUP"},
    {End::Int, "SIGINT"},   {End::DisplayGone, "display_gone"},    {End::TermTwice, "SIGTERM_twice"},
};

// The program's error output, held by the test for the second SIGTERM: a
// pipe that the test fills to the brim before the first SIGTERM. Every end
// tells on the error output what it left undone, and that write waits for
// room until the test reads: the end the first SIGTERM began cannot complete
// before the second comes.
class HeldErrorOutput {
public:
    HeldErrorOutput()
    {
        // The test's own ends never wait; the program's, opened anew at
        // writePath(), does.
        if (::pipe2(m_ends, O_CLOEXEC | O_NONBLOCK) != 0)
            m_ends[0] = m_ends[1] = -1;
    }
    ~HeldErrorOutput()
    {
        for (const int end : m_ends)
            if (end >= 0)
                ::close(end);
    }
    HeldErrorOutput(const HeldErrorOutput&) = delete;
    HeldErrorOutput& operator=(const HeldErrorOutput&) = delete;

    // The pipe's write end, for the program's error output.
    QString writePath() const { return QStringLiteral("/proc/%1/fd/%2").arg(::getpid()).arg(m_ends[1]); }

    // Fills the pipe with zero bytes, whole pages and then single bytes into
    // the last page, until it takes none: from then on every write into it
    // waits. False when it could not be filled.
    bool fill()
    {
        const QByteArray page(4096, '\0');
        while (::write(m_ends[1], page.constData(), page.size()) == page.size()) {
        }
        while (::write(m_ends[1], page.constData(), 1) == 1) {
        }
        return errno == EAGAIN;
    }

    // What the program has written, without the test's zero bytes.
    QString written()
    {
        QByteArray text;
        char part[4096];
        for (ssize_t count = 0; (count = ::read(m_ends[0], part, sizeof part)) > 0;)
            text.append(part, count);
        return QString::fromLocal8Bit(text.replace('\0', QByteArray()));
    }

private:
    int m_ends[2] = {-1, -1};
};

constexpr int kDisplayLostStatus = 69;
constexpr int kEndSeconds = 10;
// How long a start, or a work before the point the row waits for, may take
// on a busy machine: far above what either takes.
constexpr int kWaitMilliseconds = 120000;

// --- the data the works take, made once for every row --------------------

// The evening import: more day files than one batch of the import holds
// (a batch is written whole, then its files move to Processed), so that the
// end comes while the first batch is written and the files after it are cut.
// Every symbol of the imports has a price file of one day before them, so
// that a batch adds to files, which its note (the import journal) names.
// A batch holds 2^20 bars: the 1024th file fills the first.
constexpr int kEveningSymbols = 1024;
constexpr int kEveningFiles = 1030;
// The year import: one file of a year of days.
constexpr int kYearSymbols = 500;
constexpr int kYearDays = 250;
// The backups, the restore and the alert check: files enough for a second's
// work.
constexpr int kPriceFiles = 1500;
constexpr int kPriceRecords = 400;
constexpr int kInfoFiles = 4000;

QString symbolNumber(int n) { return QStringLiteral("Z%1").arg(n, 4, 10, QLatin1Char('0')); }

QString dayText(QDate day) { return day.toString(QStringLiteral("yyyyMMdd")); }

std::vector<QDate> weekdays(int count)
{
    std::vector<QDate> days;
    for (QDate day(2003, 1, 6); int(days.size()) < count; day = day.addDays(1))
        if (day.dayOfWeek() <= 5)
            days.push_back(day);
    return days;
}

void writeWhole(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// The shared data, made once in the build folder and linked into each row's
// installation (hard links: the works move and read files, never write them).
// Made by one row, under a lock, in a folder beside its place and renamed
// into it whole, so that rows that run side by side see it complete or not
// at all.
QString sharedData()
{
    const QString place = QDir::cleanPath(QStringLiteral(VD_TEST_STAGE_DIR) + QStringLiteral("/../session_end_data"));
    if (QFileInfo::exists(place + "/done"))
        return place;
    // One row makes it while the others wait.
    QLockFile lock(place + ".lock");
    lock.setStaleLockTime(0);
    lock.lock();
    if (QFileInfo::exists(place + "/done"))
        return place;
    const QString making = place + QStringLiteral(".making");
    QDir(making).removeRecursively();
    const std::vector<QDate> days = weekdays(std::max(kEveningFiles, kYearDays));
    for (int f = 0; f < kEveningFiles; ++f) {
        QByteArray text;
        for (int s = 0; s < kEveningSymbols; ++s)
            text += (symbolNumber(s) + "," + dayText(days[f]) + ",2,3,1,2,100\n").toLatin1();
        writeWhole(making + QStringLiteral("/evening/day%1.txt").arg(f, 4, 10, QLatin1Char('0')), text);
    }
    QByteArray year;
    for (int d = 0; d < kYearDays; ++d)
        for (int s = 0; s < kYearSymbols; ++s)
            year += (symbolNumber(s) + "," + dayText(days[d]) + ",2,3,1,2,100\n").toLatin1();
    writeWhole(making + "/year/year.txt", year);
    for (int s = 0; s < kEveningSymbols; ++s)
        builders::writePriceFile(making + "/first_day/_" + symbolNumber(s) + ".vdd",
                                 {builders::priceBar(symbolNumber(s), QDate(2003, 1, 3), 2.0f, 2.0f)});
    for (int s = 0; s < kPriceFiles; ++s) {
        std::vector<vd::PriceRecord> records;
        for (int d = 0; d < kPriceRecords; ++d)
            records.push_back(builders::priceBar(symbolNumber(s), days[d], 2.0f + s % 7, 2.0f));
        builders::writePriceFile(making + "/prices/_" + symbolNumber(s) + ".vdd", records);
        writeWhole(making + "/watch/List" + symbolNumber(s) + ".vdw", QByteArray(600, 'w'));
    }
    for (int s = 0; s < kInfoFiles; ++s)
        writeWhole(making + "/info/_" + symbolNumber(s) + ".vdi",
                   vd::encodeCompanyInfoRecord(builders::info(symbolNumber(s))));
    EXPECT_EQ(QProcess::execute("python3", {"-c",
                                            "import os,sys,zipfile\n"
                                            "z=zipfile.ZipFile(sys.argv[2],'w',zipfile.ZIP_DEFLATED)\n"
                                            "for n in sorted(os.listdir(sys.argv[1])):\n"
                                            "  z.write(os.path.join(sys.argv[1],n),n)\n",
                                            making + "/prices", making + "/prices.zip"}),
              0);
    writeWhole(making + "/done", "");
    QDir(place).removeRecursively();
    EXPECT_EQ(::rename(QFile::encodeName(making).constData(), QFile::encodeName(place).constData()), 0);
    return place;
}

// Links the shared file `from` (a hard link: the works move and read such
// files, and replace them whole, never write into them) at `to`.
void linkSharedFile(const QString& from, const QString& to)
{
    QDir().mkpath(QFileInfo(to).path());
    ASSERT_EQ(::link(QFile::encodeName(sharedData() + "/" + from).constData(), QFile::encodeName(to).constData()), 0)
        << to.toStdString();
}

// Links every file of the shared folder `from` into the folder `to`.
void linkShared(const QString& from, const QString& to)
{
    for (const QString& name : QDir(sharedData() + "/" + from).entryList(QDir::Files))
        ASSERT_NO_FATAL_FAILURE(linkSharedFile(from + "/" + name, to + "/" + name));
}

// Copies the first `count` price files of one day, which an import adds to.
void copyFirstDay(const QString& to, int count)
{
    QDir().mkpath(to);
    for (int s = 0; s < count; ++s) {
        const QString name = "/_" + symbolNumber(s) + ".vdd";
        ASSERT_TRUE(QFile::copy(sharedData() + "/first_day" + name, to + name));
    }
}

// --- the programs ----------------------------------------------------------

// A staged program that a work runs in, and what its end is judged by
// beyond its status (0 after a signal, 69 without a display).
struct StagedProgram {
    const char* executable;
    // Whether it keeps the user's settings in the store, saved at its end.
    bool savesSettings;
};

const StagedProgram kMainProgram{"vd", true};
const StagedProgram kDownloader{"pullwick", false};
const StagedProgram kLauncher{"vendrel", false};

// --- the works -------------------------------------------------------------

class SessionEnd;

struct LongWorkCase {
    const char* name;
    // Lays out the installation's data for the work.
    std::function<void(SessionEnd&)> prepare;
    // The user's presses (VD_TEST_PRESS) and the boxes' answers
    // (VD_MODAL_ANSWERS; "{shared}" stands for the shared data's folder).
    QString steps;
    QString answers;
    // True once the work is under way at the point where the end is to come.
    std::function<bool(SessionEnd&)> underWay;
    // What standard error says the work left undone.
    const char* toldUndone;
    // The files once the program has ended after a signal, and after the
    // next start for every end: nothing half-written (the display's loss
    // and the second SIGTERM end the work where it stands; the next start
    // puts back what it cut).
    std::function<void(SessionEnd&)> checkLeft;
    // The files after the next start: clean, what was cut offered again.
    std::function<void(SessionEnd&)> checkNextStart;
    // Whether the program reads the stored settings again while it works:
    // the start after a restore does, so a value changed behind its back
    // may be its own then, and saved again; without a display nothing is
    // saved, as memory held what the restored files replaced.
    bool readsTheStoreAgain = false;
    const StagedProgram* program = &kMainProgram;
    // What changes in the world outside before the next start (a step's
    // program let go on, a server that now serves the whole download).
    std::function<void(SessionEnd&)> beforeNextStart = {};
};

void PrintTo(const LongWorkCase& work, std::ostream* out) { *out << work.name; }
void PrintTo(const EndCase& end, std::ostream* out) { *out << end.name; }

class SessionEnd : public ProgramProcess, public testing::WithParamInterface<std::tuple<LongWorkCase, EndCase>> {
public:
    using ProgramProcess::boxes;
    using ProgramProcess::path;
    using ProgramProcess::readFile;
    using ProgramProcess::writeFile;

    const LongWorkCase& work() const { return std::get<0>(GetParam()); }
    End theEnd() const { return std::get<1>(GetParam()).end; }

    QStringList filesIn(const QString& folder) const { return QDir(path(folder)).entryList(QDir::Files); }
    bool exists(const QString& relative) const { return QFileInfo::exists(path(relative)); }

    // Every price file of the market holds whole records, `records` of them
    // (any count when negative): none was written in part.
    void expectWholePriceFiles(int records) const
    {
        for (const QString& name : filesIn("Data/Price Data/ASX")) {
            const qint64 size = QFileInfo(path("Data/Price Data/ASX/" + name)).size();
            ASSERT_EQ(size % 49, 0) << name.toStdString();
            if (records >= 0) {
                ASSERT_EQ(size / 49, records) << name.toStdString();
            }
        }
    }

    // The records of the first price file, or 0 when there is none.
    int recordsStored() const
    {
        const QStringList names = filesIn("Data/Price Data/ASX");
        return names.isEmpty() ? 0 : int(QFileInfo(path("Data/Price Data/ASX/" + names.first())).size() / 49);
    }

    // Whether the window driver has pressed `step`.
    bool pressed(const QString& step) const { return boxes().contains("pressed\t" + step + "\n"); }

    // Sets a variable of the environment of this start and of the next.
    void setForEveryStart(const QString& name, const QString& value)
    {
        m_environment.insert(name, value);
        m_startEnvironment.insert(name, value);
    }

    // The files the downloader's transfers keep while they run.
    QStringList partialDownloads() const
    {
        return QDir(path("program-tmp")).entryList({"Dravent*"}, QDir::Files | QDir::Hidden);
    }

    // Serves `contents` as `name` from the local server.
    void serve(const QString& name, const QByteArray& contents)
    {
        QFile file(m_served.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }
    QString servedPath(const QString& name) const { return m_served.filePath(name); }
    // Starts the local server and has the downloader fetch its updates there.
    void startServer()
    {
        m_server = std::make_unique<LocalHttpServer>(m_served.path());
        ASSERT_TRUE(m_server->isRunning()) << "python3's http.server did not start";
        setForEveryStart("PULLWICK_UPDATE_URL", m_server->url(QString()));
    }

    QString standardError;

protected:
    // What the program has written on its error output: the held pipe's
    // for the second SIGTERM, the process's own channel otherwise.
    QString errorOutput(QProcess& program)
    {
        return theEnd() == End::TermTwice ? m_heldErrorOutput.written()
                                          : QString::fromLocal8Bit(program.readAllStandardError());
    }

    void endTheSession(QProcess& program, XServer& server)
    {
        const auto pid = static_cast<pid_t>(program.processId());
        switch (theEnd()) {
        case End::Term: ::kill(pid, SIGTERM); break;
        case End::Hup: ::kill(pid, SIGHUP); break;
        case End::TermThenHup:
            ::kill(pid, SIGTERM);
            ::kill(pid, SIGHUP);
            break;
        case End::Int: ::kill(pid, SIGINT); break;
        case End::DisplayGone: server.end(); break;
        case End::TermTwice:
            // The second comes once the first was taken (its handler has
            // given SIGTERM back its own action), while the end it began
            // waits to tell what it left undone on the full error output.
            ASSERT_TRUE(m_heldErrorOutput.fill());
            ::kill(pid, SIGTERM);
            (void)QTest::qWaitFor([&] { return !catchesTermination(pid) || program.state() != QProcess::Running; },
                                  kWaitMilliseconds);
            if (program.state() == QProcess::Running)
                ::kill(pid, SIGTERM);
            break;
        }
    }

    // The next start: the main program until its interface is up (its box
    // of the small screen, logged after every start stage ran), an update
    // program driven as before until it ends; its boxes in `shown`.
    void startAgain(QString& shown)
    {
        QFile::remove(path("boxes.log"));
        m_environment = m_startEnvironment;
        m_environment.insert("VD_MODAL_LOG", path("boxes.log"));
        QProcess next;
        if (work().program != &kMainProgram) {
            ASSERT_NO_FATAL_FAILURE(startDriven(next, work().steps, work().answers));
            const bool ended = next.waitForFinished(kWaitMilliseconds);
            shown = boxes();
            EXPECT_TRUE(ended) << shown.toStdString();
            EXPECT_EQ(next.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(next.exitCode(), 0) << next.readAllStandardError().toStdString();
            end(next);
            return;
        }
        start(next, "next");
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return boxes().contains("Increase Screen Resolution") || next.state() != QProcess::Running; },
            kWaitMilliseconds));
        shown = boxes();
        EXPECT_EQ(next.state(), QProcess::Running) << shown.toStdString();
        end(next);
    }

    // Copies the work's program into the installation, beside the main one.
    void installWorkProgram()
    {
        m_executable = QString::fromLatin1(work().program->executable);
        if (!QFileInfo::exists(path(m_executable))) {
            ASSERT_TRUE(QFile::copy(stagedInstallation() + "/" + m_executable, path(m_executable)));
        }
    }

    void SetUp() override
    {
        ProgramProcess::SetUp();
        m_startEnvironment = m_environment;
    }

    QProcessEnvironment m_startEnvironment;
    HeldErrorOutput m_heldErrorOutput;
    QTemporaryDir m_served;
    std::unique_ptr<LocalHttpServer> m_server;
};

// Waits until any file of `folder` exists.
bool anyFileIn(const SessionEnd& row, const QString& folder) { return !row.filesIn(folder).isEmpty(); }

// The installed template of the portfolio report.
void writeReportTemplate(SessionEnd& row)
{
    const QString name = "Data/HTML/TEMPLATE_Report/Portfolio_Performance.html";
    QDir().mkpath(QFileInfo(row.path(name)).path());
    ASSERT_TRUE(QFile::copy(stagedInstallation() + "/" + name, row.path(name)));
}

// A watch list of every symbol with prices, and a saved set of conditions
// whose indicators read each symbol's whole history.
const char* const kScreenedList = "Data/Watch Lists/ASX/Screened.vdl";
const char* const kScreenSets = "Data/Filter Sets/ASX/FilterSets.vdf";

void writeScreenedList(SessionEnd& row)
{
    std::vector<vd::WatchListRecord> symbols(kPriceFiles);
    for (int s = 0; s < kPriceFiles; ++s)
        symbols[std::size_t(s)].assign(symbolNumber(s));
    row.writeFile(kScreenedList, vd::modMarketWatch::encodeWatchList(symbols));
    const struct {
        const char* indicator;
        std::int16_t comparison;
        const char* value;
    } conditions[] = {{"Avg. True Range (14 days)", 4, "1000"},
                      {"RSI (14 days. Extremes, 30 & 70)", 5, "100"},
                      {"Acc/Dist Line ()", 1, "0.5"},
                      {"High ()", 3, "Low ()"}};
    vd::FilterSetRecord set;
    set.Name.assign(QStringLiteral("Screen"));
    for (std::size_t c = 0; c < std::size(conditions); ++c) {
        set.Slots[c].Operand1.assign(QString::fromLatin1(conditions[c].indicator));
        set.Slots[c].Operator = conditions[c].comparison;
        set.Slots[c].Operand2.assign(QString::fromLatin1(conditions[c].value));
    }
    row.writeFile(kScreenSets, vd::encodeFilterSetRecord(set));
}

void expectScreenedListKept(SessionEnd& row)
{
    EXPECT_EQ(QFileInfo(row.path(kScreenedList)).size(), qint64(kPriceFiles) * vd::kWatchListRecordLength);
    EXPECT_EQ(QFileInfo(row.path(kScreenSets)).size(), vd::kFilterSetRecordLength);
}

// The update folders, and the zip and transfer libraries the update
// programs load, registered.
void prepareUpdatePrograms(SessionEnd& row)
{
    ASSERT_TRUE(QDir().mkpath(row.path("Data/Update/Temp")));
    ASSERT_NO_FATAL_FAILURE(registerStagedLibraries());
}


const LongWorkCase kWorks[] = {
    {"evening_import",
     [](SessionEnd& row) {
         copyFirstDay(row.path("Data/Price Data/ASX"), kEveningSymbols);
         linkShared("evening", row.path("Data/Incoming/ASX"));
     },
     kImportIncoming, "",
     // The first batch is being written: its note of the files it changes exists.
     [](SessionEnd& row) { return row.exists("Data/Settings/Import.journal"); },
     "The session ended during the import",
     [](SessionEnd& row) {
         // Stopped after the batch in hand: what moved to Processed is
         // stored whole, the rest waits in the incoming folder.
         const int processed = int(row.filesIn("Data/Incoming/ASX/Processed").size());
         const int waiting = int(row.filesIn("Data/Incoming/ASX").size());
         EXPECT_EQ(processed + waiting, kEveningFiles);
         EXPECT_GT(waiting, 0) << "the import was not cut";
         row.expectWholePriceFiles(1 + processed);
         EXPECT_FALSE(row.exists("Data/Settings/Import.journal"));
     },
     [](SessionEnd& row) {
         EXPECT_GT(row.filesIn("Data/Incoming/ASX").size(), 0);
         EXPECT_FALSE(row.exists("Data/Settings/Import.journal"));
     }},
    {"year_import",
     [](SessionEnd& row) {
         copyFirstDay(row.path("Data/Price Data/ASX"), kYearSymbols);
         linkShared("year", row.path("Data/Incoming/ASX"));
     },
     kImportIncoming, "",
     [](SessionEnd& row) { return row.exists("Data/Settings/Import.journal"); },
     "The session ended during the import",
     [](SessionEnd& row) {
         // The file in hand is finished (every day of it stored, and it
         // moved) or undone (it waits, and no day of it is stored).
         const bool finished = row.filesIn("Data/Incoming/ASX/Processed") == QStringList{"year.txt"};
         EXPECT_EQ(row.filesIn("Data/Incoming/ASX"), finished ? QStringList() : QStringList{"year.txt"});
         EXPECT_EQ(row.filesIn("Data/Price Data/ASX").size(), kYearSymbols);
         row.expectWholePriceFiles(1 + (finished ? kYearDays : 0));
     },
     [](SessionEnd& row) { EXPECT_FALSE(row.exists("Data/Settings/Import.journal")); }},
    {"alert_check_after_an_import",
     [](SessionEnd& row) {
         linkShared("info", row.path("Data/Info/ASX"));
         row.writeFile("Data/Incoming/ASX/day.txt", "Z0000,20030106,2,3,1,2,100\n");
     },
     kImportIncoming, "",
     // The import is done: the check over every symbol's alerts runs.
     [](SessionEnd& row) { return anyFileIn(row, "Data/Incoming/ASX/Processed"); },
     // Told as not run (the end came as the import finished) or as stopped.
     "alert check",
     [](SessionEnd& row) {
         for (const QString& name : row.filesIn("Data/Info/ASX"))
             ASSERT_EQ(QFileInfo(row.path("Data/Info/ASX/" + name)).size(), vd::kCompanyInfoRecordLength)
                 << name.toStdString();
     },
     [](SessionEnd&) {}},
    {"general_backup",
     [](SessionEnd& row) { linkShared("watch", row.path("Data/Watch Lists/ASX")); },
     kOpenBackupWizard + "chkWatchlists;lblBackup", "",
     // The files are being copied into the work folder for the archive.
     [](SessionEnd& row) { return anyFileIn(row, "Data/Backup/Temp"); },
     "The session ended during a backup",
     [](SessionEnd& row) {
         EXPECT_FALSE(row.exists("Data/Backup/Temp/TEMP_Backup.zip"));
         EXPECT_EQ(row.filesIn("out"), QStringList());
     },
     [](SessionEnd&) {}},
    {"price_backup",
     [](SessionEnd& row) { linkShared("prices", row.path("Data/Price Data/ASX")); },
     kOpenBackupWizard + "lblBackupPriceData", "",
     [](SessionEnd& row) { return row.exists("Data/Backup/Temp/TEMP_PriceDataBackup.zip"); },
     "The session ended during a backup",
     [](SessionEnd& row) {
         EXPECT_FALSE(row.exists("Data/Backup/Temp/TEMP_PriceDataBackup.zip"));
         EXPECT_EQ(row.filesIn("out"), QStringList());
     },
     [](SessionEnd&) {}},
    {"restore_and_its_restart",
     [](SessionEnd& row) { QDir().mkpath(row.path("Data/Price Data/ASX")); },
     kOpenBackupWizard + "lblRestore;lblSelectAll;lblOK",
     "open file dialog\tSelect archive:\t{shared}/prices.zip\nmessage box\tRestore Confirmation\t6\n",
     // Restored, and the program starts again on the restored files.
     [](SessionEnd& row) { return row.boxes().contains("\tRestart Required\t"); },
     "The session ended as the program started again after a restore",
     [](SessionEnd& row) {
         EXPECT_EQ(row.filesIn("Data/Price Data/ASX").size(), kPriceFiles);
         row.expectWholePriceFiles(kPriceRecords);
         EXPECT_FALSE(row.exists("Data/Backup/Temp/Restore"));
     },
     [](SessionEnd& row) { EXPECT_EQ(row.filesIn("Data/Price Data/ASX").size(), kPriceFiles); },
     true},
    {.name = "portfolio_report",
     .prepare =
         [](SessionEnd& row) {
             linkShared("prices", row.path("Data/Price Data/ASX"));
             linkShared("info", row.path("Data/Info/ASX"));
             writeReportTemplate(row);
             vd::PortfolioEntry held = builders::portfolio("Held", 1000);
             for (int s = 0; s < kPriceFiles; ++s) {
                 held.Holdings.push_back(builders::holding(symbolNumber(s), 100, 2.0));
                 held.Holdings.back().PortfolioNumber = 1;
             }
             builders::writePortfolioFiles(row.path("Data/Portfolio Data/ASX"), {held});
         },
     .steps = "lblReports;lstMenu=Portfolio Performance",
     .answers = "options dialog\tREPORT_frmPortfolioPerformance\tclick=lblOK\n",
     // Its options are chosen: the page is being made.
     .underWay = [](SessionEnd& row) { return row.boxes().contains("REPORT_frmPortfolioPerformance"); },
     .toldUndone = "The session ended while a report was made",
     // The page is written whole or not at all: here, cut, not at all.
     .checkLeft = [](SessionEnd& row) { EXPECT_FALSE(row.exists("Data/HTML/Report.html")); },
     .checkNextStart = [](SessionEnd&) {}},
    {.name = "screening_run",
     .prepare =
         [](SessionEnd& row) {
             linkShared("prices", row.path("Data/Price Data/ASX"));
             writeScreenedList(row);
         },
     // The watch list, screened by the saved set of conditions.
     .steps = "picView[3];lblList;lstMenu=Screened;lstSavedFilters=Screen;lblLoadFilterSet;lblApply",
     .answers = "message box\tWatch List Filter\t6\n",
     .underWay = [](SessionEnd& row) { return row.pressed("lblApply"); },
     .toldUndone = "The session ended during a screening run",
     // A run keeps its results in memory only: the list and the set stay.
     .checkLeft = [](SessionEnd& row) { expectScreenedListKept(row); },
     .checkNextStart = [](SessionEnd&) {}},
    {.name = "download_by_the_downloader",
     .prepare =
         [](SessionEnd& row) {
             ASSERT_NO_FATAL_FAILURE(prepareUpdatePrograms(row));
             // The patch comes a byte at a time: the download is under way
             // for as long as the row needs.
             ASSERT_NO_FATAL_FAILURE(row.serve("updates.php", "Program(|)_P_1.trickle.html(|)One(|)\r\n"));
             ASSERT_NO_FATAL_FAILURE(row.startServer());
         },
     .steps = "btnDownload",
     .answers = "",
     .underWay = [](SessionEnd& row) { return row.pressed("btnDownload") && !row.partialDownloads().isEmpty(); },
     .toldUndone = "1 of 1 chosen updates were not stored",
     // The partial download went with the program; nothing was stored. (A
     // process the second SIGTERM killed leaves its partial file to the
     // transfer library's next reader, which removes it once no transfer
     // can still be writing it.)
     .checkLeft =
         [](SessionEnd& row) {
             if (row.theEnd() != End::TermTwice) {
                 EXPECT_EQ(row.partialDownloads(), QStringList());
             }
             const QStringList stored = row.filesIn("Data/Update");
             EXPECT_TRUE(stored.isEmpty() || stored == QStringList{"_P_1.pmu"}) << stored.join(' ').toStdString();
         },
     // Offered again, and downloaded whole this time.
     .checkNextStart = [](SessionEnd& row) { EXPECT_EQ(row.filesIn("Data/Update"), QStringList{"_P_1.pmu"}); },
     .program = &kDownloader,
     .beforeNextStart =
         [](SessionEnd& row) {
             row.serve("updates.php", "Program(|)_P_1.html(|)One(|)\r\n");
             row.serve("_P_1.html", "patch one");
         }},
    {.name = "launcher_patch_with_a_run_step",
     .prepare =
         [](SessionEnd& row) {
             ASSERT_NO_FATAL_FAILURE(prepareUpdatePrograms(row));
             row.writeFile("vd.cfg", "version 1");
             // The step runs until the test lets it go on, after the end.
             ASSERT_TRUE(buildPatch(
                 row.path("Data/Update/_P_1.pmu"),
                 std::vector<PatchStep>{{vendrel::command::Replace, "vd.cfg", "vd.cfg.new"},
                                        {vendrel::command::Run, "wait.sh", ""}},
                 {{"vd.cfg.new", "version 2"},
                  {"wait.sh", "#!/bin/sh\ntouch step-ran.txt\nwhile [ ! -e released ]; do sleep 0.05; done\n"}}));
         },
     .steps = "",
     .answers = "",
     .underWay = [](SessionEnd& row) { return row.exists("step-ran.txt"); },
     .toldUndone = "while the update _P_1.pmu was applied",
     // The patch is put back whole and waits, or (after the next start)
     // applied whole and gone.
     .checkLeft =
         [](SessionEnd& row) {
             const bool waits = row.exists("Data/Update/_P_1.pmu");
             EXPECT_EQ(row.readFile("vd.cfg"), waits ? "version 1" : "version 2");
         },
     .checkNextStart =
         [](SessionEnd& row) {
             EXPECT_FALSE(row.exists("Data/Update/_P_1.pmu"));
             EXPECT_EQ(row.readFile("vd.cfg"), "version 2");
         },
     .program = &kLauncher,
     .beforeNextStart = [](SessionEnd& row) { row.writeFile("released", ""); }},
};

TEST_P(SessionEnd, stops_the_work_at_a_safe_point_saves_and_ends_and_the_next_start_is_clean)
{
    XServer server;
    if (theEnd() == End::DisplayGone) {
        if (!server.start())
            GTEST_SKIP() << "no X server (Xvfb) could be started (scripts/setup installs it)";
        m_environment.insert("QT_QPA_PLATFORM", "xcb");
        m_environment.insert("DISPLAY", server.display());
    }
    QDir().mkpath(path("out"));
    ASSERT_NO_FATAL_FAILURE(installWorkProgram());
    ASSERT_NO_FATAL_FAILURE(work().prepare(*this));
    // The steps pressed are logged among the boxes.
    m_environment.insert("VD_TEST_PRESS_LOG", path("boxes.log"));
    QProcess program;
    const bool killed = theEnd() == End::TermTwice;
    if (killed)
        program.setStandardErrorFile(m_heldErrorOutput.writePath());
    startDriven(program, work().steps, QString(work().answers).replace("{shared}", sharedData()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return work().underWay(*this) || program.state() != QProcess::Running; },
                                kWaitMilliseconds));
    ASSERT_EQ(program.state(), QProcess::Running) << boxes().toStdString() << errorOutput(program).toStdString();
    ASSERT_TRUE(catchesTermination(program.processId()));
    const bool savesSettings = work().program->savesSettings;
    if (savesSettings) {
        ASSERT_NO_FATAL_FAILURE(changeStoredSettings());
    }

    QElapsedTimer clock;
    clock.start();
    ASSERT_NO_FATAL_FAILURE(endTheSession(program, server));
    const bool ended = program.waitForFinished(kEndSeconds * 1000);
    const qint64 took = clock.elapsed();
    if (!ended)
        end(program);
    standardError = errorOutput(program);
    const QString shown = boxes();
    ASSERT_TRUE(ended) << "still running " << kEndSeconds << " s after the end came\n"
                       << standardError.toStdString();
    EXPECT_LE(took, kEndSeconds * 1000);
    EXPECT_FALSE(shown.contains("Fatal Program Error")) << shown.toStdString();
    if (killed) {
        EXPECT_EQ(program.exitStatus(), QProcess::CrashExit) << "the second SIGTERM did not end it at once";
        expectNoHandlePaths(standardError, QStringLiteral("the error output"));
    } else {
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << standardError.toStdString();
        EXPECT_EQ(program.exitCode(), theEnd() == End::DisplayGone ? kDisplayLostStatus : 0)
            << standardError.toStdString();
        const QByteArray store = readFile("registry.reg");
        if (savesSettings) {
            EXPECT_TRUE(store.contains(kPeriodInStore)
                        || (work().readsTheStoreAgain && store.contains(kPeriodChanged)))
                << "the settings were not saved";
        }
        EXPECT_TRUE(standardError.contains(work().toldUndone))
            << "ended " << took << " ms after the end came\n" << standardError.toStdString();
    }
    if (theEnd() != End::DisplayGone && !killed) {
        SCOPED_TRACE("as the program ended");
        work().checkLeft(*this);
    }

    if (work().beforeNextStart)
        work().beforeNextStart(*this);
    QString next;
    ASSERT_NO_FATAL_FAILURE(startAgain(next));
    EXPECT_FALSE(next.contains("Fatal Program Error")) << next.toStdString();
    SCOPED_TRACE("after the next start");
    work().checkLeft(*this);
    work().checkNextStart(*this);
}

INSTANTIATE_TEST_SUITE_P(EveryWorkAndEnd, SessionEnd, testing::Combine(testing::ValuesIn(kWorks), testing::ValuesIn(kEnds)),
                         [](const testing::TestParamInfo<SessionEnd::ParamType>& info) {
                             return std::string(std::get<0>(info.param).name) + "_by_"
                                    + std::get<1>(info.param).name;
                         });

} // namespace
