// Every place where the program keeps its data, standing in every way a
// user's disk can leave it, against every feature that reads or writes
// there: the program as a whole process, driven through its windows.
//
// The folders come from the installation's own lists (the current market's
// folders among them), so a folder added to a list is a new row here. A row
// is a place, a way it stands and a feature; the rows that share a start are
// the places of one depth planted one way at once (no one holds another),
// and every feature that uses one of them is driven in turn in that start,
// then the program is ended as the user ends it. Each box the program logs
// falls between two pressed steps, so it is judged against the feature
// whose steps brought it and the place it names.
//
// In every row the program shows no "Fatal Program Error", the feature
// shows exactly one box naming the place and the cause (none where the
// place is fine for it: a read-only folder it only reads), the next step is
// reached (nothing waits on a fifo), nothing planted is replaced or written
// through a link, and the exit ends with status 0.
#include "tests/support/builders/builders.h"
#include "tests/vd/shell/startup/child_mounts.h"
#include "tests/vd/shell/startup/program_process.h"
#include "vd/core/installation_folders.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QRegularExpression>

#include <algorithm>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {
using namespace vd::folders;

// The market the program starts in when none is chosen.
const QString kMarket = QStringLiteral("ASX");

// Every folder below the installation folder, relative to it: the fixed
// ones and the current market's.
QStringList installationFolders()
{
    QStringList folders;
    for (const char* folder : kMadeAtStart)
        folders << QString::fromLatin1(folder);
    for (const char* folder : kMadeByTheirWork)
        folders << QString::fromLatin1(folder);
    for (const MarketFolder& folder : kMarketFolders)
        folders << QString::fromLatin1(folder.perMarket) + u'/' + kMarket
                       + (folder.below ? u'/' + QString::fromLatin1(folder.below) : QString());
    return folders;
}

QString marketFolder(const char* perMarket) { return QString::fromLatin1(perMarket) + u'/' + kMarket; }

// Whether the folder `place` is `inner` or holds it.
bool holds(const QString& place, const QString& inner)
{
    return inner == place || inner.startsWith(place + u'/');
}

int depthOf(const QString& folder) { return static_cast<int>(folder.count(u'/')) + 1; }

// ---------------------------------------------------------------- the ways

// The ways a folder can stand that the program cannot use it as it is, and
// what a box about it says of the cause.
enum class Way { LinkOutside, LinkNowhere, FileAtName, WritableByOthers, ReadOnly, Full };

struct WayOfFolder {
    Way way;
    const char* name;
    const char* cause;
    // Refused whatever is done there (its guard refuses it); else refused
    // only for writing.
    bool refusedForReading;
};

constexpr WayOfFolder kFolderWays[] = {
    {Way::LinkOutside, "link_outside", "is a symbolic link or not a folder", true},
    {Way::LinkNowhere, "link_to_nowhere", "is a symbolic link or not a folder", true},
    {Way::FileAtName, "file_at_name", "is a symbolic link or not a folder", true},
    {Way::WritableByOthers, "writable_by_others", "may be written by other users", true},
    {Way::ReadOnly, "read_only", "Read-only file system", false},
    {Way::Full, "full", "No space left on device", false},
};

// The ways a data file can stand that the program cannot use it.
enum class FileWay { Folder, Fifo, Unreadable, LinkNowhere };

struct WayOfFile {
    FileWay way;
    const char* name;
    const char* cause;
};

constexpr WayOfFile kFileWays[] = {
    {FileWay::Folder, "folder", "it is a folder"},
    {FileWay::Fifo, "fifo", "it is not a plain file"},
    {FileWay::Unreadable, "unreadable", "Permission denied"},
    {FileWay::LinkNowhere, "link_to_nowhere", "it is a link"},
};

// The other user the program runs as where a file must be unreadable to it.
constexpr uid_t kOtherUser = 65534;

// ------------------------------------------------------------ the features

// The views the view buttons of the top toolbar switch to.
enum View { AnyView = -1, DesktopView = 0, ChartingView = 2, MarketView = 3, WebView = 4 };

// A feature of the program as the user reaches it: the view it is started
// from, the steps pressed there (as the window driver takes them), the
// boxes' answers it needs, the folders it reads and writes in and the data
// files it opens.
struct Feature {
    QString name;
    View view = AnyView;
    QStringList steps = {};
    QStringList answers = {};
    QStringList reads = {};
    QStringList writes = {};
    QStringList files = {};

    // Whether it reads or writes in `place` or below it.
    bool uses(const QString& place) const
    {
        for (const QStringList* list : {&reads, &writes})
            for (const QString& folder : *list)
                if (holds(place, folder))
                    return true;
        return false;
    }
    bool writesIn(const QString& place) const
    {
        for (const QString& folder : writes)
            if (holds(place, folder))
                return true;
        return false;
    }
};

// The data files the features open, by the folder they lie in.
const QString kSchedule = QString::fromLatin1(kSettings) + QStringLiteral("/Schedule.vd_");
const QString kColumns = QString::fromLatin1(kSettings) + QStringLiteral("/list_0.vd_");
const QString kPortfolioRecords = marketFolder(kPortfolioData) + QStringLiteral("/Portfolio.vdp");
const QString kHoldings = marketFolder(kPortfolioData) + QStringLiteral("/Portfolio.vde");
const QString kTransactions = marketFolder(kPortfolioData) + QStringLiteral("/Portfolio.vdt");
const QString kWebContentChoices = marketFolder(kWebContent) + QStringLiteral("/Settings.vdn");
const QString kSectorList = marketFolder(kSectors) + QStringLiteral("/Sectors.vds");
const QString kMarketList = QString::fromLatin1(kMarkets) + QStringLiteral("/Markets.vdm");
const QString kDesktopPage = QString::fromLatin1(kHtml) + QStringLiteral("/Desktop.html");
const QString kWatchList = marketFolder(kWatchLists) + QStringLiteral("/Kept.vdl");
const QString kFilterSetFile = marketFolder(kFilterSets) + QStringLiteral("/FilterSets.vdf");
const QString kPriceFile = marketFolder(kPriceData) + QStringLiteral("/_ZQA.vdd");
const QString kInfoFile = marketFolder(kInfo) + QStringLiteral("/_ZQA.vdi");
const QString kQuickLinks = QString::fromLatin1(kUrl) + QStringLiteral("/Quick Links.vdu");

// The start and the exit: the start reads in every folder; both write
// where they keep what they save.
Feature theStart()
{
    Feature start{QStringLiteral("start")};
    start.reads = installationFolders();
    // The market's sector list, portfolios and web content choices are
    // opened to be read and written.
    start.writes = {QString::fromLatin1(kData), QString::fromLatin1(kHtml), marketFolder(kWebContent),
                    marketFolder(kSectors), marketFolder(kPortfolioData)};
    start.files = {kSchedule, kPortfolioRecords, kHoldings, kTransactions, kWebContentChoices, kSectorList,
                   kMarketList, kDesktopPage, kQuickLinks, kColumns};
    return start;
}

Feature theExit()
{
    Feature exit{QStringLiteral("exit")};
    exit.writes = {QString::fromLatin1(kSettings), QString::fromLatin1(kUrl), marketFolder(kPortfolioData)};
    exit.files = {kPortfolioRecords, kHoldings, kTransactions, kColumns};
    return exit;
}

// Where a backup is saved: a place the user chose, outside the installation.
const QString kArchive = QStringLiteral("out/Backup.zip");
const QString kChartSet = marketFolder(kChartSets) + QStringLiteral("/Mine.vdc");

// The features the user starts, each from the view it is in. `root` is the
// installation folder, for the places the user chooses.
std::vector<Feature> userFeatures(const QString& root)
{
    const QString name = QStringLiteral("input box\t\tMine");
    return {
        {QStringLiteral("options"), AnyView,
         {QStringLiteral("lblOptions"), QStringLiteral("lblSave")}, {},
         {QString::fromLatin1(kDesktopTemplates), marketFolder(kWebContent)},
         {marketFolder(kWebContent)},
         {kWebContentChoices}},
        {QStringLiteral("import"), DesktopView,
         {QStringLiteral("lblModules"), QStringLiteral("lstMenu=Data Processor"), QStringLiteral("lblStart"),
          QStringLiteral("lblExit")},
         {QStringLiteral("message box\tConfirm exit\t6")},
         {marketFolder(kIncoming)},
         {marketFolder(kPriceData), marketFolder(kIncoming) + u'/' + QString::fromLatin1(kProcessed)},
         {kPriceFile}},
        {QStringLiteral("backup"), DesktopView,
         {QStringLiteral("lblModules"), QStringLiteral("lstMenu=Backup Wizard"), QStringLiteral("lblBackupPriceData"),
          QStringLiteral("lblApply")},
         {QStringLiteral("save file dialog\tChoose archive location:\t") + root + u'/' + kArchive},
         {marketFolder(kPriceData)},
         {QString::fromLatin1(kBackupStaging)},
         {kPriceFile}},
        {QStringLiteral("watch lists"), MarketView,
         {QStringLiteral("lblList"), QStringLiteral("lstMenu=Kept"), QStringLiteral("lblList"),
          QStringLiteral("lstMenu=Manage Watch Lists"), QStringLiteral("lblAdd"), QStringLiteral("lblOK")},
         {name},
         {marketFolder(kWatchLists)},
         {marketFolder(kWatchLists)},
         {kWatchList}},
        {QStringLiteral("filter sets"), MarketView,
         {QStringLiteral("lblFilter")}, {},
         {marketFolder(kFilterSets)},
         {marketFolder(kFilterSets)},
         {kFilterSetFile}},
        {QStringLiteral("alerts"), MarketView,
         {QStringLiteral("lblList"), QStringLiteral("lstMenu=View Active Alerts")}, {},
         {marketFolder(kInfo)},
         {},
         {kInfoFile}},
        {QStringLiteral("chart sets"), AnyView,
         {QStringLiteral("txtWebLookup=ZQA"), QStringLiteral("lblQuickAccess"), QStringLiteral("lstMenu=View Price Chart"),
          QStringLiteral("lblViewManager"), QStringLiteral("lstMenu=Save Current Setup"),
          QStringLiteral("lblViewManager"), QStringLiteral("lstMenu=Mine")},
         {name},
         {marketFolder(kChartSets), marketFolder(kPriceData)},
         {marketFolder(kChartSets)},
         {kChartSet}},
        {QStringLiteral("favourites"), WebView,
         {QStringLiteral("lblBrowser[0]")}, {},
         {QString::fromLatin1(kUrl)},
         {},
         {kQuickLinks}},
    };
}

// The update programs, each run on its own in the installation: the
// launcher with no patch waiting (it checks its folders, then starts the
// program, here a stand-in) and the downloader with no server to reach (it
// opens its folders, then tells that it cannot connect).
struct UpdateProgram {
    Feature feature;
    QString executable;
};

std::vector<UpdateProgram> updatePrograms()
{
    const QString update = QString::fromLatin1(kUpdate);
    const QString work = QString::fromLatin1(kUpdateWork);
    return {
        {{QStringLiteral("launcher"), AnyView, {}, {}, {update, work, QString::fromLatin1(kUpdateUndo)}, {}, {}},
         QStringLiteral("vendrel")},
        {{QStringLiteral("downloader"), AnyView, {}, {}, {update, work}, {}, {}}, QStringLiteral("pullwick")},
    };
}

// ------------------------------------------------------- a planted folder

// What a tree of files holds: each entry's relative path, with its kind,
// mode and contents.
using Snapshot = std::map<QString, QByteArray>;

Snapshot snapshotOf(const QString& top)
{
    Snapshot entries;
    const QFileInfo topInfo(top);
    entries[QString()] = topInfo.isSymLink() ? "link to " + topInfo.symLinkTarget().toUtf8()
                         : topInfo.isDir()   ? QByteArray("folder")
                         : topInfo.exists()  ? QByteArray("file")
                                             : QByteArray("missing");
    if (topInfo.isSymLink() || !topInfo.isDir())
        return entries;
    QDirIterator it(top, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        struct stat status {};
        ::lstat(QFile::encodeName(info.filePath()).constData(), &status);
        QByteArray described = QByteArray::number(status.st_mode, 8);
        if (info.isFile() && !info.isSymLink()) {
            QFile file(info.filePath());
            if (file.open(QIODevice::ReadOnly))
                described += ' ' + QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1).toHex();
        }
        entries[info.filePath().mid(top.size())] = described;
    }
    return entries;
}

// The outcome of one row.
struct RowResult {
    QString row;
    QStringList faults = {}; // empty when it passed
};

// The boxes and pressed steps the program logged, one a line.
struct ProgramLog {
    QStringList lines;

    // The lines between the `first`-th pressed step (0 for the start: from
    // the beginning) and the `next`-th (-1: to the end).
    QStringList segment(int first, int next) const
    {
        QStringList found;
        int pressed = 0;
        for (const QString& line : lines) {
            if (line.startsWith(QStringLiteral("pressed\t"))) {
                ++pressed;
                if (pressed == next)
                    break;
                continue;
            }
            if (first == 0 || pressed >= first)
                found << line;
        }
        return found;
    }
    int pressedCount() const
    {
        int count = 0;
        for (const QString& line : lines)
            count += line.startsWith(QStringLiteral("pressed\t")) ? 1 : 0;
        return count;
    }
};

// The boxes of `boxes` that name `place` (a file or folder path): followed
// by the end of a name, or by "/" and a file below it.
QStringList boxesNaming(const QStringList& boxes, const QString& place)
{
    QStringList naming;
    const QRegularExpression name(QRegularExpression::escape(place) + QStringLiteral("($|[ /:.,;\"'])"));
    for (const QString& box : boxes)
        if (name.match(box).hasMatch())
            naming << box;
    return naming;
}

// One start of the program with places planted: each feature driven in
// turn, then the exit.
class PlaceTable : public ProgramProcess {
protected:
    // The installation of a user who has worked with the program: every
    // folder, and in each the data the features work on.
    void seed()
    {
        for (const QString& folder : installationFolders())
            ASSERT_TRUE(QDir().mkpath(path(folder)));
        const QString templates = QString::fromLatin1(kDesktopTemplates) + QStringLiteral("/Default.html");
        ASSERT_TRUE(QFile::copy(stagedInstallation() + u'/' + templates, path(templates)));
        builders::writePortfolioFiles(path(marketFolder(kPortfolioData)), builders::portfolio(QStringLiteral("Kept"), 1000));
        builders::writePriceFile(path(kPriceFile), {builders::priceBar(QStringLiteral("ZQA"), QDate(2003, 1, 6), 2)});
        writeFile(kWatchList, QByteArray());
        writeFile(marketFolder(kIncoming) + QStringLiteral("/evening.txt"), "ZQA,20030107,2,2,2,2,100\n");
    }

    // The steps that drive `features` in turn from the view the program
    // starts in: each feature's own, after a switch to its view when it
    // needs another; how many are each feature's.
    static QStringList stepsOf(const std::vector<Feature>& features, std::vector<int>& counts)
    {
        QStringList steps;
        int view = DesktopView;
        for (const Feature& feature : features) {
            const qsizetype before = steps.size();
            if (feature.view != AnyView && feature.view != view)
                steps << QStringLiteral("picView[%1]").arg(feature.view);
            if (feature.view != AnyView)
                view = feature.view;
            steps << feature.steps;
            counts.push_back(static_cast<int>(steps.size() - before));
        }
        return steps;
    }

    // Runs the program with `inChild` run in it before it starts, presses
    // `steps`, then ends it as the user does; the log of its boxes and
    // steps.
    ProgramLog run(QStringList steps, const QStringList& answers, const std::function<void()>& inChild)
    {
        // A last step that every view shows: reached, the last feature let the program go on.
        steps << QStringLiteral("lblClock");
        m_environment.insert(QStringLiteral("VD_TEST_PRESS_LOG"), path(QStringLiteral("boxes.log")));
        QProcess program;
        startDriven(program, steps.join(u';'), answers.join(u'\n') + u'\n', inChild);
        const int total = static_cast<int>(steps.size());
        (void)QTest::qWaitFor(
            [&] { return logged().pressedCount() == total || program.state() != QProcess::Running; }, 120000);
        m_endedBeforeExit = program.state() != QProcess::Running;
        if (!m_endedBeforeExit)
            ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
        m_exited = program.waitForFinished(120000);
        if (!m_exited)
            end(program);
        m_exitStatus = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
        return logged();
    }

    // Runs the staged update program `executable` in the installation to
    // its end, with `inChild` run in it first; its boxes, and whether it
    // ended by itself and how.
    struct UpdateRun {
        ProgramLog log;
        bool ended = false;
        int status = -1;
    };
    UpdateRun runUpdateProgram(const QString& executable, const std::function<void()>& inChild)
    {
        if (!QFileInfo::exists(path(executable))) {
            EXPECT_TRUE(QFile::copy(stagedInstallation() + u'/' + executable, path(executable)));
        }
        // The program the launcher starts, a stand-in while it runs.
        EXPECT_TRUE(QFile::rename(path(QStringLiteral("vd")), path(QStringLiteral("vd.program"))));
        writeFile(QStringLiteral("vd"), "#!/bin/sh\nexit 0\n");
        QFile::setPermissions(path(QStringLiteral("vd")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString log = QStringLiteral("%1.log").arg(executable);
        QProcessEnvironment environment = m_environment;
        environment.remove(QStringLiteral("LD_PRELOAD"));
        environment.remove(QStringLiteral("VD_TEST_PRESS"));
        environment.insert(QStringLiteral("VD_MODAL_LOG"), path(log));
        // No server to reach: the discard port of this machine, where nothing listens.
        environment.insert(QStringLiteral("PULLWICK_UPDATE_URL"), QStringLiteral("http://127.0.0.1:9/"));
        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(root());
        if (inChild)
            process.setChildProcessModifier(inChild);
        process.start(path(executable), {});
        UpdateRun run;
        run.ended = process.waitForFinished(120000);
        if (!run.ended)
            end(process);
        run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        QFile::remove(path(QStringLiteral("vd")));
        EXPECT_TRUE(QFile::rename(path(QStringLiteral("vd.program")), path(QStringLiteral("vd"))));
        run.log.lines = QString::fromUtf8(readFile(log)).split(u'\n', Qt::SkipEmptyParts);
        return run;
    }

    // Judges the rows of the update program `feature` against each place of
    // `places` that it uses.
    void judgeUpdateProgram(const UpdateRun& run, const Feature& feature, const QStringList& places, const QString& way,
                            const QString& cause, const std::function<bool(const QString&)>& mustTell)
    {
        for (const QString& place : places) {
            if (!feature.uses(place))
                continue;
            RowResult row{feature.name + QStringLiteral(" x ") + way + QStringLiteral(" x ") + place};
            if (!run.log.lines.filter(QStringLiteral("Fatal Program Error")).isEmpty())
                row.faults << QStringLiteral("a fatal error");
            if (!run.ended)
                row.faults << QStringLiteral("it did not end by itself");
            else if (run.status < 0)
                row.faults << QStringLiteral("it crashed");
            const QStringList naming = boxesNaming(run.log.lines, path(place));
            if (mustTell(place)) {
                if (naming.size() != 1 || !naming.first().contains(cause))
                    row.faults << QStringLiteral("not one box naming the place and \"") + cause + QStringLiteral("\": ")
                                      + (naming.isEmpty() ? QStringLiteral("none") : naming.join(QStringLiteral(" | ")));
            } else if (!naming.isEmpty()) {
                row.faults << QStringLiteral("a box where the place is fine for it: ") + naming.join(QStringLiteral(" | "));
            }
            m_rows.push_back(row);
        }
    }

    ProgramLog logged() const { return {boxes().split(u'\n', Qt::SkipEmptyParts)}; }

    // Judges the rows of `feature`, whose steps are the `first`-th to the
    // `next`-th pressed, against each place of `places` that it uses (every
    // place for the start and the exit): `mustTell(place)` says whether it
    // is to name the place in one box, with `cause`.
    void judge(const ProgramLog& log, const Feature& feature, int first, int next, const QStringList& places,
               const QString& way, const QString& cause, const std::function<bool(const QString&)>& mustTell,
               bool startOrExit)
    {
        const QStringList boxes = log.segment(first, next);
        const bool reached = next < 0 ? m_exited : log.pressedCount() >= next;
        for (const QString& place : places) {
            if (!startOrExit && !feature.uses(place) && !feature.files.contains(place))
                continue;
            RowResult row{feature.name + QStringLiteral(" x ") + way + QStringLiteral(" x ") + place};
            if (!boxes.filter(QStringLiteral("Fatal Program Error")).isEmpty())
                row.faults << QStringLiteral("a fatal error: ") + boxes.filter(QStringLiteral("Fatal Program Error")).join(QStringLiteral(" | "));
            if (!reached)
                row.faults << (m_endedBeforeExit ? QStringLiteral("the program ended before the next step")
                                                 : QStringLiteral("the next step was not reached"));
            const QStringList naming = boxesNaming(boxes, path(place));
            if (mustTell(place)) {
                if (naming.size() != 1 || !naming.first().contains(cause))
                    row.faults << QStringLiteral("not one box naming the place and \"") + cause + QStringLiteral("\": ")
                                      + (naming.isEmpty() ? QStringLiteral("none") : naming.join(QStringLiteral(" | ")));
            } else if (!naming.isEmpty()) {
                row.faults << QStringLiteral("a box where the place is fine for the feature: ") + naming.join(QStringLiteral(" | "));
            }
            if (next < 0 && m_exitStatus != 0)
                row.faults << QStringLiteral("the exit ended with status ") + QString::number(m_exitStatus);
            m_rows.push_back(row);
        }
    }

    // Tells each failed row as a failure, and the counts.
    void tellRows(const QString& group, int skipped = 0)
    {
        int passed = 0;
        for (const RowResult& row : m_rows) {
            if (row.faults.isEmpty())
                ++passed;
            else
                ADD_FAILURE() << row.row.toStdString() << ": " << row.faults.join(QStringLiteral("; ")).toStdString();
        }
        const auto total = m_rows.size() + static_cast<std::size_t>(skipped);
        std::cout << "[ PLACES   ] " << group.toStdString() << ": " << total << " rows, " << passed << " passed, "
                  << m_rows.size() - passed << " failed, " << skipped << " skipped\n";
    }

    // Adds a row that failed outside any feature (what stood at a place
    // after the run).
    void addFault(const QString& row, const QString& fault) { m_rows.push_back({row, {fault}}); }

    static inline const QString kLastStep = QStringLiteral("picView[3]");

    std::vector<RowResult> m_rows;
    bool m_endedBeforeExit = false;
    bool m_exited = false;
    int m_exitStatus = -1;
};

// ----------------------------------------------------- the folder table

struct FolderGroup {
    WayOfFolder way;
    int depth;
};

std::vector<FolderGroup> folderGroups()
{
    int deepest = 0;
    for (const QString& folder : installationFolders())
        deepest = std::max(deepest, depthOf(folder));
    std::vector<FolderGroup> groups;
    for (const WayOfFolder& way : kFolderWays)
        for (int depth = 1; depth <= deepest; ++depth)
            groups.push_back({way, depth});
    return groups;
}

std::string groupName(const FolderGroup& group)
{
    return std::string(group.way.name) + "_at_depth_" + std::to_string(group.depth);
}

void PrintTo(const FolderGroup& group, std::ostream* out) { *out << groupName(group); }

class PlantedFolders : public PlaceTable, public testing::WithParamInterface<FolderGroup> {
protected:
    QStringList places() const
    {
        QStringList found;
        for (const QString& folder : installationFolders())
            if (depthOf(folder) == GetParam().depth)
                found << folder;
        return found;
    }

    // Plants the way at `place`: a link to a folder outside that holds what
    // was there, a link to nowhere, a file at its name, or the mode 0777
    // (read-only and full are mounted in the program's own process).
    void plant(const QString& place, int number)
    {
        const QString at = path(place);
        const QString outside = path(QStringLiteral("outside/") + QString::number(number));
        switch (GetParam().way.way) {
        case Way::LinkOutside:
            ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("outside"))));
            ASSERT_TRUE(QDir().rename(at, outside));
            writeFile(QStringLiteral("outside/") + QString::number(number) + QStringLiteral("/kept"), "kept outside");
            ASSERT_TRUE(QFile::link(outside, at));
            break;
        case Way::LinkNowhere:
            ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("outside"))));
            ASSERT_TRUE(QDir(at).removeRecursively());
            ASSERT_TRUE(QFile::link(outside, at));
            break;
        case Way::FileAtName:
            ASSERT_TRUE(QDir(at).removeRecursively());
            writeFile(place, "kept");
            break;
        case Way::WritableByOthers:
            ASSERT_EQ(::chmod(QFile::encodeName(at).constData(), 0777), 0);
            break;
        case Way::ReadOnly:
        case Way::Full:
            break;
        }
    }
};
} // namespace

TEST_P(PlantedFolders, each_feature_tells_the_place_in_one_box_and_goes_on)
{
    ASSERT_NO_FATAL_FAILURE(seed());
    const QStringList planted = places();
    const Way way = GetParam().way.way;
    std::vector<Feature> driven;
    for (const Feature& feature : userFeatures(root()))
        for (const QString& place : planted)
            if (feature.uses(place)) {
                driven.push_back(feature);
                break;
            }
    const Feature start = theStart();
    const Feature exit = theExit();
    const auto rowCount = [&] {
        int count = 2 * static_cast<int>(planted.size());
        for (const Feature& feature : driven)
            for (const QString& place : planted)
                count += feature.uses(place) ? 1 : 0;
        for (const UpdateProgram& program : updatePrograms())
            for (const QString& place : planted)
                count += program.feature.uses(place) ? 1 : 0;
        return count;
    };

    const bool mounted = way == Way::ReadOnly || way == Way::Full;
    bool (*mount)(const char*) = way == Way::ReadOnly ? child_mounts::bindReadOnly : child_mounts::mountFull;
    std::vector<QByteArray> mountPoints;
    for (const QString& place : planted) {
        if (mounted && QFileInfo(path(place)).isDir())
            mountPoints.push_back(QFile::encodeName(path(place)));
    }
    if (mounted && !child_mounts::mayMount(mount, mountPoints.front().constData())) {
        tellRows(QString::fromStdString(groupName(GetParam())), rowCount());
        GTEST_SKIP() << "this process may not mount a file system (a mount namespace of its own needs the right "
                        "to administer the system)";
    }
    for (int number = 0; number < planted.size(); ++number)
        ASSERT_NO_FATAL_FAILURE(plant(planted[number], number));
    std::map<QString, Snapshot> before;
    for (int number = 0; number < planted.size(); ++number) {
        before[planted[number]] = snapshotOf(path(planted[number]));
        before[QStringLiteral("outside/") + QString::number(number)] = snapshotOf(path(QStringLiteral("outside/") + QString::number(number)));
    }

    std::vector<int> stepCounts;
    const QStringList steps = PlaceTable::stepsOf(driven, stepCounts);
    QStringList answers;
    for (const Feature& feature : driven)
        answers << feature.answers;
    const std::function<void()> inChild = [&] {
        if (!mounted)
            return;
        if (!child_mounts::ownNamespace())
            ::_exit(126);
        for (const QByteArray& folder : mountPoints)
            if (!mount(folder.constData()))
                ::_exit(126);
    };
    const ProgramLog log = run(steps, answers, inChild);

    const QString wayName = QString::fromLatin1(GetParam().way.name);
    const QString cause = QString::fromLatin1(GetParam().way.cause);
    const bool refusedForReading = GetParam().way.refusedForReading;
    judge(log, start, 0, 1, planted, wayName, cause,
          [&](const QString& place) { return refusedForReading || start.writesIn(place); }, true);
    int first = 1;
    for (std::size_t i = 0; i < driven.size(); ++i) {
        const Feature& feature = driven[i];
        const int next = first + stepCounts[i];
        judge(log, feature, first, next, planted, wayName, cause,
              [&](const QString& place) { return refusedForReading || feature.writesIn(place); }, false);
        first = next;
    }
    judge(log, exit, first, -1, planted, wayName, cause, [&](const QString& place) { return exit.writesIn(place); },
          true);
    for (const UpdateProgram& program : updatePrograms()) {
        if (std::none_of(planted.begin(), planted.end(), [&](const QString& place) { return program.feature.uses(place); }))
            continue;
        const UpdateRun updateRun = runUpdateProgram(program.executable, inChild);
        judgeUpdateProgram(updateRun, program.feature, planted, wayName, cause, [&](const QString& place) {
            return refusedForReading || program.feature.writesIn(place);
        });
    }
    for (const auto& [place, was] : before) {
        const Snapshot now = snapshotOf(path(place));
        if (now != was)
            addFault(QStringLiteral("after the run x ") + wayName + QStringLiteral(" x ") + place,
                     QStringLiteral("what stood there was changed"));
    }
    tellRows(QString::fromStdString(groupName(GetParam())));
}

INSTANTIATE_TEST_SUITE_P(Table, PlantedFolders, testing::ValuesIn(folderGroups()),
                         [](const testing::TestParamInfo<FolderGroup>& info) { return groupName(info.param); });

// ------------------------------------------------------- the file table

namespace {
void PrintTo(const WayOfFile& way, std::ostream* out) { *out << way.name; }

class PlantedFiles : public PlaceTable, public testing::WithParamInterface<WayOfFile> {
protected:
    // Plants the way at the data file `file`: a folder holding a file, a
    // fifo, a file the program's user may not read, or a link to nowhere.
    void plant(const QString& file)
    {
        const QString at = path(file);
        QFile::remove(at);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(at).path()));
        switch (GetParam().way) {
        case FileWay::Folder:
            writeFile(file + QStringLiteral("/kept"), "kept");
            break;
        case FileWay::Fifo:
            ASSERT_EQ(::mkfifo(QFile::encodeName(at).constData(), 0600), 0);
            break;
        case FileWay::Unreadable:
            writeFile(file, "kept");
            break;
        case FileWay::LinkNowhere:
            ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("nowhere"))));
            ASSERT_TRUE(QFile::link(path(QStringLiteral("nowhere/") + QFileInfo(file).fileName()), at));
            break;
        }
    }
};
} // namespace

TEST_P(PlantedFiles, each_feature_that_opens_the_file_tells_it_in_one_box_and_goes_on)
{
    ASSERT_NO_FATAL_FAILURE(seed());
    const Feature start = theStart();
    const Feature exit = theExit();
    const std::vector<Feature> features = userFeatures(root());
    QStringList planted = start.files + exit.files;
    for (const Feature& feature : features)
        planted += feature.files;
    planted.removeDuplicates();
    int rowCount = 0;
    for (const Feature& feature : features)
        rowCount += static_cast<int>(feature.files.size());
    rowCount += static_cast<int>(start.files.size() + exit.files.size());

    const bool unreadable = GetParam().way == FileWay::Unreadable;
    if (unreadable && ::geteuid() != 0) {
        tellRows(QString::fromLatin1(GetParam().name), rowCount);
        GTEST_SKIP() << "a file this user may not read needs a second user, whom only the superuser may become";
    }
    for (const QString& file : planted)
        ASSERT_NO_FATAL_FAILURE(plant(file));
    if (unreadable) {
        // The installation becomes the other user's; the planted files stay
        // the superuser's, readable by no one else.
        for (const char* folder : {"home", "program-runtime", "program-tmp"})
            QDir().mkpath(path(QString::fromLatin1(folder)));
        giveTo(kOtherUser);
        ::chmod(QFile::encodeName(root()).constData(), 0755);
        for (const QString& file : planted) {
            ::lchown(QFile::encodeName(path(file)).constData(), 0, 0);
            ::chmod(QFile::encodeName(path(file)).constData(), 0600);
        }
        for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
            m_environment.insert(QString::fromLatin1(variable), path(QStringLiteral("home")));
    }
    std::map<QString, Snapshot> before;
    // A file made where a link to nowhere leads would show in its folder.
    for (const QString& file : planted + QStringList{QStringLiteral("nowhere")})
        before[file] = snapshotOf(path(file));

    std::vector<Feature> driven;
    for (const Feature& feature : features)
        if (!feature.files.isEmpty())
            driven.push_back(feature);
    std::vector<int> stepCounts;
    const QStringList steps = PlaceTable::stepsOf(driven, stepCounts);
    QStringList answers;
    for (const Feature& feature : driven)
        answers << feature.answers;
    const ProgramLog log = run(steps, answers, [unreadable] {
        if (unreadable && (::setgid(kOtherUser) != 0 || ::setuid(kOtherUser) != 0))
            ::_exit(126);
    });
    if (unreadable)
        giveTo(0);

    const QString wayName = QString::fromLatin1(GetParam().name);
    const QString cause = QString::fromLatin1(GetParam().cause);
    const auto always = [](const QString&) { return true; };
    judge(log, start, 0, 1, start.files, wayName, cause, always, true);
    int first = 1;
    for (std::size_t i = 0; i < driven.size(); ++i) {
        const int next = first + stepCounts[i];
        judge(log, driven[i], first, next, driven[i].files, wayName, cause, always, false);
        first = next;
    }
    judge(log, exit, first, -1, exit.files, wayName, cause, always, true);
    for (const auto& [file, was] : before) {
        if (snapshotOf(path(file)) != was)
            addFault(QStringLiteral("after the run x ") + wayName + QStringLiteral(" x ") + file,
                     QStringLiteral("what stood there was changed"));
    }
    tellRows(wayName);
}

INSTANTIATE_TEST_SUITE_P(Table, PlantedFiles, testing::ValuesIn(kFileWays),
                         [](const testing::TestParamInfo<WayOfFile>& info) { return std::string(info.param.name); });
