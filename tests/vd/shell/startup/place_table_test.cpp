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
#include "tests/support/program/child_mounts.h"
#include "tests/support/program/driven_table.h"
#include "tests/support/program/program_process.h"
#include "vd/core/installation_folders.h"
#include "vd/core/core_context.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QRegularExpression>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {
using vd::folders::MarketFolder;
using vd::folders::kBackupStaging;
using vd::folders::kChartSets;
using vd::folders::kData;
using vd::folders::kDesktopTemplates;
using vd::folders::kFilterSets;
using vd::folders::kHtml;
using vd::folders::kIncoming;
using vd::folders::kInfo;
using vd::folders::kMadeAtStart;
using vd::folders::kMadeByTheirWork;
using vd::folders::kMarketFolders;
using vd::folders::kMarkets;
using vd::folders::kPortfolioData;
using vd::folders::kPriceData;
using vd::folders::kProcessed;
using vd::folders::kReportTemplates;
using vd::folders::kSectors;
using vd::folders::kSettings;
using vd::folders::kUpdate;
using vd::folders::kUpdateUndo;
using vd::folders::kUpdateWork;
using vd::folders::kUrl;
using vd::folders::kWatchLists;
using vd::folders::kWebContent;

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

// ---------------------------------------------------------------- the ways

// The ways a folder can stand that the program cannot use it as it is, and
// what a box about it says of the cause.
enum class Way { LinkOutside, LinkNowhere, FileAtName, WritableByOthers, ReadOnly, Full };

// What a way of standing refuses: whatever is done there (its guard refuses
// the folder), any write (a new empty file as well), or only the bytes
// written (a full file system still takes an empty file).
enum class Refuses { Everything, Writing, Bytes };

struct WayOfFolder {
    Way way;
    const char* name;
    const char* cause;
    Refuses refuses;
};

constexpr WayOfFolder kFolderWays[] = {
    {Way::LinkOutside, "link_outside", "is a symbolic link or not a folder", Refuses::Everything},
    {Way::LinkNowhere, "link_to_nowhere", "is a symbolic link or not a folder", Refuses::Everything},
    {Way::FileAtName, "file_at_name", "is a symbolic link or not a folder", Refuses::Everything},
    {Way::WritableByOthers, "writable_by_others", "may be written by other users", Refuses::Everything},
    {Way::ReadOnly, "read_only", "Read-only file system", Refuses::Writing},
    {Way::Full, "full", "No space left on device", Refuses::Bytes},
};

// The ways a data file can stand that the program cannot use it. A link to
// a file outside is never followed: not read, and not replaced at a save.
enum class FileWay { Folder, Fifo, Unreadable, LinkNowhere, LinkOutside };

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
    {FileWay::LinkOutside, "link_outside", "it is a link"},
};

// The longest the program may take over its start, a step, its exit, or an
// update program over its run, on a loaded machine (here a start takes 3
// to 4 seconds with 8 cores busy, a step well under 2): a program that goes
// on no further in that time has stopped, and its row fails.
constexpr int kStallMs = 30000;

// The length of a record of the market list.
constexpr int kMarketRecordLength = 182;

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
    // The view it leaves the program in, when not its own.
    View leavesIn = AnyView;
    // Files it opens from a list, by the step (marked "?" among the steps)
    // that picks them: a list that does not offer one opens nothing.
    std::map<QString, QString> listedBy = {};
    // Folders it writes in only by moving files there, by the folder they
    // come from: a full file system that holds both takes such a move as a
    // rename, which needs no room.
    std::map<QString, QString> movedFrom = {};
    // The folders of `writes` where it only makes empty files, or only
    // checks that it may write: a full file system leaves it nothing to tell.
    QStringList writesNoBytes = {};
    // Files the start reads that it cannot go without (a report needs the
    // portfolios): planted with one of its places, they would stop it
    // before it reaches that place.
    QStringList needs = {};

    // Whether `place` is or holds a file it cannot go without.
    bool needsWhatIsIn(const QString& place) const
    {
        return std::any_of(needs.begin(), needs.end(), [&](const QString& file) { return holds(place, file); });
    }
    // Folders it reads in where it opens its files to be written, or makes
    // a missing one empty, but writes no data: a read-only file system
    // refuses it there, a full one does not.
    QStringList opensToWrite = {};
    // The actions of the user its steps are: each tells what it met, so a
    // place met by two (the options opened, then saved) may be told twice,
    // never twice alike.
    int actions = 1;

    // Whether it reads or writes in `place` or below it; writes there;
    // writes or opens files to be written there.
    bool uses(const QString& place) const { return inAny(place, {&reads, &writes}); }
    bool writesIn(const QString& place) const { return inAny(place, {&writes}); }
    bool opensToWriteIn(const QString& place) const { return inAny(place, {&writes, &opensToWrite}); }
    static bool inAny(const QString& place, std::initializer_list<const QStringList*> lists)
    {
        for (const QStringList* list : lists)
            for (const QString& folder : *list)
                if (holds(place, folder))
                    return true;
        return false;
    }
    // Whether a write of it in `place` or below needs room there: bytes
    // written, not an empty file nor a move within one file system.
    bool needsRoomIn(const QString& place) const
    {
        for (const QString& folder : writes) {
            const auto moved = movedFrom.find(folder);
            if (holds(place, folder) && !writesNoBytes.contains(folder)
                && (moved == movedFrom.end() || !holds(place, moved->second)))
                return true;
        }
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
    // It writes the desktop page. The market list, the market's sector
    // list and portfolios are opened to be read and written, and a missing
    // schedule is made empty: nothing is written in them at the start. The
    // web content choices are made only when missing, and the user's are
    // there.
    start.writes = {QString::fromLatin1(kData), QString::fromLatin1(kHtml)};
    start.opensToWrite = {QString::fromLatin1(kMarkets), marketFolder(kSectors), marketFolder(kPortfolioData),
                          QString::fromLatin1(kSettings)};
    start.files = {kSchedule, kPortfolioRecords, kHoldings, kTransactions, kWebContentChoices, kSectorList,
                   kMarketList, kDesktopPage, kQuickLinks, kColumns};
    return start;
}

Feature theExit()
{
    Feature exit{QStringLiteral("exit")};
    exit.writes = {QString::fromLatin1(kSettings), QString::fromLatin1(kUrl), marketFolder(kPortfolioData)};
    exit.files = {kPortfolioRecords, kHoldings, kTransactions, kColumns};
    // The favourites hold no heading here (one whose save was refused is
    // taken back): the exit has no bytes to write in their folder.
    exit.writesNoBytes = {QString::fromLatin1(kUrl)};
    return exit;
}

// Where a backup is saved: a place the user chose, outside the installation.
const QString kArchive = QStringLiteral("out/Backup.zip");
const QString kChartSet = marketFolder(kChartSets) + QStringLiteral("/Kept.vdc");
const QString kReportPage = QString::fromLatin1(kHtml) + QStringLiteral("/Report.html");
const QString kReportTemplate = QString::fromLatin1(kReportTemplates) + QStringLiteral("/Portfolio_Performance.html");

// The features the user starts, each from the view it is in. `root` is the
// installation folder, for the places the user chooses.
std::vector<Feature> userFeatures(const QString& root)
{
    const QString name = QStringLiteral("input box\t\tMine");
    const QString noFilter = QStringLiteral("message box\tWatch List Filter\t7");
    return {
        // Opened, then saved: two actions, each telling what it met. The
        // save brings the desktop page up to date, from its template and
        // its quick links.
        {QStringLiteral("options"), AnyView,
         {QStringLiteral("lblOptions"), QStringLiteral("lblSave")}, {},
         {QString::fromLatin1(kDesktopTemplates), marketFolder(kWebContent)},
         {marketFolder(kWebContent), QString::fromLatin1(kHtml)},
         {kWebContentChoices, kDesktopPage, kQuickLinks}, AnyView, {}, {}, {}, {}, {}, 2},
        // Exit waits until the run has begun: the press of Start only starts
        // the timer that runs it, and Exit would stop that timer.
        {QStringLiteral("import"), DesktopView,
         {QStringLiteral("lblModules"), QStringLiteral("lstMenu=Data Processor"), QStringLiteral("lblStart"),
          QStringLiteral("~tmrMain"), QStringLiteral("lblExit")},
         {QStringLiteral("message box\tConfirm exit\t6")},
         {marketFolder(kIncoming)},
         // The batch's journal is kept in the settings folder.
         {marketFolder(kPriceData), marketFolder(kIncoming) + u'/' + QString::fromLatin1(kProcessed),
          QString::fromLatin1(kSettings)},
         {kPriceFile},
         AnyView,
         {},
         {{marketFolder(kIncoming) + u'/' + QString::fromLatin1(kProcessed), marketFolder(kIncoming)}}},
        {QStringLiteral("backup"), DesktopView,
         {QStringLiteral("lblModules"), QStringLiteral("lstMenu=Backup Wizard"), QStringLiteral("lblBackupPriceData"),
          QStringLiteral("lblApply")},
         {QStringLiteral("save file dialog\tChoose archive location:\t") + root + u'/' + kArchive},
         {marketFolder(kPriceData)},
         {QString::fromLatin1(kBackupStaging)},
         {kPriceFile}},
        {QStringLiteral("reports"), DesktopView,
         {QStringLiteral("lblReports"), QStringLiteral("lstMenu=Portfolio Performance")},
         {QStringLiteral("options dialog\tREPORT_frmPortfolioPerformance\tclick=lblOK")},
         // The portfolios it reports on are those the start read.
         {QString::fromLatin1(kReportTemplates)},
         {QString::fromLatin1(kHtml)},
         {kReportPage, kReportTemplate},
         WebView,
         {},
         {},
         {},
         {kPortfolioRecords, kHoldings, kTransactions}},
        {QStringLiteral("watch lists"), MarketView,
         {QStringLiteral("lblList"), QStringLiteral("?lstMenu=Kept"), QStringLiteral("lblList"),
          QStringLiteral("lstMenu=Manage Watch Lists"), QStringLiteral("lblAdd"), QStringLiteral("lblOK")},
         {noFilter, name},
         {marketFolder(kWatchLists)},
         {marketFolder(kWatchLists)},
         {kWatchList},
         AnyView,
         {{kWatchList, QStringLiteral("lstMenu=Kept")}},
         {},
         // The list it adds is empty.
         {marketFolder(kWatchLists)}},
        // The designer disables every other window while it is open: it is
        // closed again. Where it cannot be opened its buttons are passed over.
        {QStringLiteral("filter sets"), MarketView,
         {QStringLiteral("lblFilter"), QStringLiteral("?lblSave"), QStringLiteral("?lblApply")}, {name},
         {marketFolder(kFilterSets)},
         {marketFolder(kFilterSets)},
         {kFilterSetFile}},
        {QStringLiteral("alerts"), MarketView,
         {QStringLiteral("lblList"), QStringLiteral("lstMenu=View Active Alerts")}, {noFilter},
         {marketFolder(kInfo)},
         {},
         {kInfoFile}},
        {QStringLiteral("chart sets"), AnyView,
         {QStringLiteral("txtWebLookup=ZQA"), QStringLiteral("lblQuickAccess"), QStringLiteral("lstMenu=View Price Chart"),
          QStringLiteral("?picView[2]"), QStringLiteral("lblViewManager"), QStringLiteral("?lstMenu=Kept"),
          QStringLiteral("lblViewManager"),
          QStringLiteral("lstMenu=Save Current Setup")},
         {QStringLiteral("message box\tAction Confirmation\t6"), QStringLiteral("message box\tAction Confirmation\t6"),
          name},
         {marketFolder(kChartSets), marketFolder(kPriceData)},
         {marketFolder(kChartSets)},
         {kChartSet, kPriceFile},
         AnyView,
         {{kChartSet, QStringLiteral("lstMenu=Kept")}}},
        // A heading saved as its dialog closes. A dialog whose save failed
        // stays open, alone enabled, with the heading as typed (a second
        // press would save it again and be told again) and is cancelled.
        {QStringLiteral("favourites"), WebView,
         {QStringLiteral("lblAdd"), QStringLiteral("cmbType=Heading Item"), QStringLiteral("txtName=Quick Links"),
          QStringLiteral("lblSave"), QStringLiteral("?lblCancel")},
         {},
         {QString::fromLatin1(kUrl)},
         {QString::fromLatin1(kUrl)}},
    };
}

// The update programs, run in the installation after the program: the
// launcher with no patch waiting (it takes its running marker in the data
// folder and checks that it may write in its folders, then starts the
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
    const QStringList launcherFolders = {QString::fromLatin1(kData), update, work, QString::fromLatin1(kUpdateUndo)};
    Feature launcher{QStringLiteral("launcher"), AnyView, {}, {}, launcherFolders, launcherFolders};
    // Its marker is an empty file; with no patch it writes nothing more.
    launcher.writesNoBytes = launcherFolders;
    return {
        {launcher, QStringLiteral("vendrel")},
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

// The folder that holds the program's running marker: while it cannot be
// used the program does not start, so it has a start of its own.
const QString kMarkerFolder = QString::fromLatin1(kData);

// What one start plants and expects: the places planted (below the
// installation folder), the way they stand and what a box about them says
// of the cause; which features have a row for a place, and which must tell
// it in one box (the others must not name it).
struct Planting {
    QStringList places;
    QString way;
    QString cause;
    std::function<bool(const Feature&, const QString&)> hasRow;
    std::function<bool(const Feature&, const QString&)> mustTell;
};

// The places of `places` in groups that share a start: no place of a group
// holds another, and no feature has rows for two places of one group, as it
// would stop at the first and never reach the second, nor a row for one and
// a need in another.
std::vector<QStringList> sharingAStart(const QStringList& places,
                                       const std::function<bool(const Feature&, const QString&)>& hasRow)
{
    const std::vector<Feature> features = userFeatures(QString());
    // The files of one set (one name, several extensions, as the
    // portfolio's) are read together: the first refused stops the rest.
    const auto oneSet = [](const QString& one, const QString& other) {
        return QFileInfo(one).path() == QFileInfo(other).path()
               && QFileInfo(one).completeBaseName() == QFileInfo(other).completeBaseName();
    };
    const auto clash = [&](const QString& one, const QString& other) {
        return other == kMarkerFolder || holds(one, other) || holds(other, one) || oneSet(one, other) || std::any_of(features.begin(), features.end(),
                           [&](const Feature& feature) {
                               return (hasRow(feature, one) && (hasRow(feature, other) || feature.needsWhatIsIn(other)))
                                      || (hasRow(feature, other) && feature.needsWhatIsIn(one));
                           });
    };
    std::vector<QStringList> groups;
    for (const QString& place : places) {
        if (place == kMarkerFolder) {
            groups.push_back({place});
            continue;
        }
        auto fits = std::find_if(groups.begin(), groups.end(), [&](const QStringList& group) {
            return std::none_of(group.begin(), group.end(), [&](const QString& other) { return clash(place, other); });
        });
        if (fits == groups.end())
            groups.push_back({place});
        else
            *fits << place;
    }
    return groups;
}

using RowResult = TableRow;

// The boxes and the steps the program logged, one a line.
struct ProgramLog {
    QStringList lines;

    // The lines after the `first`-th step (0: from the beginning) and
    // before the `next`-th (-1: to the end), the steps passed over among
    // them as "passed over<tab><step>".
    QStringList segment(int first, int next) const
    {
        QStringList found;
        int steps = 0;
        for (const QString& line : lines) {
            if (isDriverStep(line) && ++steps == next)
                break;
            if (steps >= first && (!isDriverStep(line) || line.startsWith(QStringLiteral("passed over\t"))))
                found << line;
        }
        return found;
    }
    int stepCount() const
    {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), isDriverStep));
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

// Starts of the program with places planted: each feature driven in turn,
// then the exit; the update programs run on their own.
class PlaceTable : public ProgramProcess {
protected:
    // The installation of a user who has worked with the program: every
    // folder, and in them the data the features work on.
    void seed()
    {
        for (const QString& folder : installationFolders())
            ASSERT_TRUE(QDir().mkpath(path(folder)));
        // The other markets' folders, as an earlier start made them.
        const QByteArray markets = readFile(kMarketList);
        for (qsizetype at = 0; at + kMarketRecordLength <= markets.size(); at += kMarketRecordLength) {
            const QString code = QString::fromLatin1(markets.mid(at, vd::kMarketCodeWidth)).trimmed();
            for (const MarketFolder& folder : kMarketFolders)
                ASSERT_TRUE(QDir().mkpath(path(QString::fromLatin1(folder.perMarket) + u'/' + code
                                               + (folder.below ? u'/' + QString::fromLatin1(folder.below) : QString()))));
        }
        for (const QString& page : {QString::fromLatin1(kDesktopTemplates) + QStringLiteral("/Default.html"),
                                    kReportTemplate})
            ASSERT_TRUE(QFile::copy(stagedInstallation() + u'/' + page, path(page)));
        builders::writePortfolioFiles(path(marketFolder(kPortfolioData)), {builders::portfolio(QStringLiteral("Kept"), 1000)});
        // Bars enough for a chart of the default period, one each weekday
        // (the chart has a point for each) up to the last weekday of today
        // or before, whose bar waits to be imported.
        QDate latest = QDate::currentDate();
        while (latest.dayOfWeek() > Qt::Friday)
            latest = latest.addDays(-1);
        std::vector<vd::PriceRecord> bars;
        for (QDate day = latest.addYears(-2); day < latest; day = day.addDays(1))
            if (day.dayOfWeek() <= Qt::Friday)
                bars.push_back(builders::priceBar(QStringLiteral("ZQA"), day, 2));
        builders::writePriceFile(path(kPriceFile), bars);
        // Where the user saves a backup.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path(kArchive)).path()));
        writeFile(kWatchList, QByteArray());
        // A quote page the user has chosen: the options save its choice.
        writeFile(marketFolder(kWebContent) + QStringLiteral("/Quotes.vdn"),
                  QByteArray("Quote").leftJustified(50, ' ') + QByteArray("http://127.0.0.1:9/").leftJustified(300, ' '));
        writeFile(kWebContentChoices, QByteArray("Quotes").leftJustified(50, ' ') + QByteArray("Quote").leftJustified(50, ' '));
        // Its bars: one more for the symbol, and the first of one newly
        // listed, whose price file the import makes.
        const QByteArray date = latest.toString(QStringLiteral("yyyyMMdd")).toLatin1();
        writeFile(marketFolder(kIncoming) + QStringLiteral("/evening.txt"),
                  "ZQA," + date + ",2,2,2,2,100\nZQB," + date + ",3,3,3,3,100\n");
    }

    // Plants `planting` for the start, each user feature that has a row
    // for a planted place, the exit and the update programs that use one,
    // with `inChild` run in each of their processes before it starts, and
    // judges every row. A feature in which the program ends or stops
    // answering is judged so, and the features after it get a start of
    // their own.
    void runTable(const Planting& planting, const std::function<void()>& inChild)
    {
        std::vector<Feature> driven;
        for (const Feature& feature : userFeatures(root()))
            if (std::any_of(planting.places.begin(), planting.places.end(),
                            [&](const QString& place) { return planting.hasRow(feature, place); }))
                driven.push_back(feature);
        std::size_t next = 0;
        for (int start = 0;; ++start) {
            const std::vector<Feature> remaining(driven.begin() + static_cast<std::ptrdiff_t>(next), driven.end());
            std::vector<int> stepCounts;
            const QStringList steps = stepsOf(remaining, stepCounts);
            QStringList answers;
            for (const Feature& feature : remaining)
                answers << feature.answers;
            const ProgramLog log = run(steps, answers, inChild, start);
            if (start == 0)
                judge(log, theStart(), 0, 1, planting, endedAtItsStart(log));
            if (start == 0 && endedAtItsStart(log)) {
                for (const Feature& feature : driven)
                    skipRows(feature, planting, QStringLiteral("the program does not start while this place stands "
                                                               "so; it said so at its start"));
                skipRows(theExit(), planting, QStringLiteral("the program did not start"));
                break;
            }
            // A start that never came up leaves nothing to drive: its rows
            // tell why.
            if (log.stepCount() == 0) {
                for (const Feature& feature : remaining)
                    skipRows(feature, planting, QStringLiteral("the start did not come up"));
                skipRows(theExit(), planting, QStringLiteral("the start did not come up"));
                break;
            }
            int first = 1;
            std::size_t judged = 0;
            for (; judged < remaining.size(); ++judged) {
                const int after = first + stepCounts[judged];
                judge(log, remaining[judged], first, after, planting);
                first = after;
                if (log.stepCount() < after)
                    break;
            }
            if (judged == remaining.size()) {
                judge(log, theExit(), first, -1, planting);
                break;
            }
            next += judged + 1;
        }
        std::vector<UpdateProgram> updaters;
        for (const UpdateProgram& program : updatePrograms()) {
            if (std::any_of(planting.places.begin(), planting.places.end(),
                            [&](const QString& place) { return planting.hasRow(program.feature, place); }))
                updaters.push_back(program);
        }
        const std::vector<UpdateRun> runs = runUpdatePrograms(updaters, inChild);
        for (std::size_t k = 0; k < runs.size(); ++k)
            judgeUpdateProgram(runs[k], updaters[k].feature, planting);
    }

    // Tells each failed row as a failure, each skipped one with its
    // reason, and the counts; `skipped` rows more could not be run at all.
    void tellRows(const QString& group, int skipped = 0)
    {
        tellTableRows(m_rows, "PLACES  ", group.toStdString(), skipped);
    }

    // The rows `planting` makes, for a table that cannot be run here.
    static int rowCount(const Planting& planting)
    {
        std::vector<Feature> features = userFeatures(QString());
        features.push_back(theStart());
        features.push_back(theExit());
        for (const UpdateProgram& program : updatePrograms())
            features.push_back(program.feature);
        int count = 0;
        for (const Feature& feature : features)
            for (const QString& place : planting.places)
                count += planting.hasRow(feature, place) ? 1 : 0;
        return count;
    }

    // Adds a failed row of what stood at `place` after the runs, when it
    // is not `was`.
    void expectUnchanged(const Planting& planting, const QString& place, const Snapshot& was)
    {
        if (snapshotOf(path(place)) != was)
            m_rows.push_back({QStringLiteral("after the runs x ") + planting.way + QStringLiteral(" x ") + place,
                              {QStringLiteral("what stood there was changed")}});
    }

private:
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
            if (feature.leavesIn != AnyView)
                view = feature.leavesIn;
            steps << feature.steps;
            counts.push_back(static_cast<int>(steps.size() - before));
        }
        return steps;
    }

    // Runs the program with `inChild` run in it before it starts, presses
    // `steps`, then ends it as the user does (unless it has ended); the log
    // of its boxes and steps, kept as "boxes-<start>.log".
    ProgramLog run(QStringList steps, const QStringList& answers, const std::function<void()>& inChild, int start)
    {
        // A last step that every view shows: reached, the last feature let the program go on.
        steps << QStringLiteral("lblClock");
        // The boxes and the steps in one log, in the order they came.
        m_environment.insert(QStringLiteral("VD_TEST_PRESS_LOG"), path(QStringLiteral("boxes.log")));
        QFile::remove(path(QStringLiteral("boxes.log")));
        // Every start begins as the first, in the desktop view: the settings
        // the start before saved (the view it ended in among them) go.
        for (const QString& name : QDir(root()).entryList({QStringLiteral("registry.reg*")}, QDir::Files | QDir::Hidden))
            QFile::remove(path(name));
        QProcess program;
        startDriven(program, steps.join(u';'), answers.join(u'\n') + u'\n', inChild);
        const auto logged = [&] { return ProgramLog{boxes().split(u'\n', Qt::SkipEmptyParts)}; };
        waitWhileItGoesOn(program, [&] { return logged().lines; }, steps.size(), kStallMs);
        m_endedBeforeExit = program.state() != QProcess::Running;
        if (!m_endedBeforeExit)
            ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
        m_exited = program.waitForFinished(kStallMs);
        if (!m_exited)
            end(program);
        m_exitStatus = program.exitStatus() == QProcess::NormalExit ? program.exitCode() : -1;
        const ProgramLog log = logged();
        QFile::rename(path(QStringLiteral("boxes.log")), path(QStringLiteral("boxes-%1.log").arg(start)));
        return log;
    }

    // Whether the program ended by itself at its start, with no fault: a
    // planted place it cannot run without (the folder of its running
    // marker), told at the start.
    bool endedAtItsStart(const ProgramLog& log) const
    {
        return m_endedBeforeExit && m_exitStatus == 0 && log.stepCount() == 0
               && log.lines.filter(QStringLiteral("Fatal Program Error")).isEmpty();
    }

    void skipRows(const Feature& feature, const Planting& planting, const QString& why)
    {
        for (const QString& place : planting.places)
            if (planting.hasRow(feature, place))
                m_rows.push_back(
                    {feature.name + QStringLiteral(" x ") + planting.way + QStringLiteral(" x ") + place, {}, why});
    }

    // Judges the rows of `feature`, whose steps are the `first`-th to the
    // `next`-th pressed (the start: 0 to 1; the exit: the last to -1);
    // `mayEnd`: the program may end there (after telling why).
    void judge(const ProgramLog& log, const Feature& feature, int first, int next, const Planting& planting,
               bool mayEnd = false)
    {
        const QStringList boxes = log.segment(first, next);
        const bool reached = mayEnd || (next < 0 ? m_exited : log.stepCount() >= next);
        QStringList faults;
        if (const QStringList fatal = boxes.filter(QStringLiteral("Fatal Program Error")); !fatal.isEmpty())
            faults << QStringLiteral("a fatal error");
        if (!reached)
            faults << (m_endedBeforeExit ? QStringLiteral("the program ended before the next step")
                                         : QStringLiteral("the next step was not reached"));
        if (next < 0 && m_exitStatus != 0)
            faults << QStringLiteral("the exit ended with status ") + QString::number(m_exitStatus);
        judgeBoxes(boxes, feature, planting, faults);
    }

    // Judges, for each planted place `feature` has a row for, the boxes
    // that name it, after `faults` of the feature as a whole. Those faults
    // are laid on the places it must tell, when it must tell any: the
    // places it has no work in did not bring them.
    void judgeBoxes(const QStringList& boxes, const Feature& feature, const Planting& planting, const QStringList& faults)
    {
        const bool worksInAny = std::any_of(planting.places.begin(), planting.places.end(), [&](const QString& place) {
            return planting.mustTell(feature, place);
        });
        for (const QString& place : planting.places) {
            if (!planting.hasRow(feature, place))
                continue;
            RowResult row{feature.name + QStringLiteral(" x ") + planting.way + QStringLiteral(" x ") + place,
                          !worksInAny || planting.mustTell(feature, place) ? faults : QStringList()};
            const QStringList naming = boxesNaming(boxes, path(place));
            const auto listed = feature.listedBy.find(place);
            const bool offered = listed == feature.listedBy.end()
                                 || !boxes.contains(QStringLiteral("passed over\t") + listed->second);
            if (planting.mustTell(feature, place) && offered) {
                QStringList distinct = naming;
                distinct.removeDuplicates();
                if (naming.isEmpty() || naming.size() > feature.actions || distinct.size() != naming.size()
                    || naming.size() != naming.filter(planting.cause).size())
                    row.faults << QStringLiteral("not one box naming the place and \"") + planting.cause
                                      + QStringLiteral("\": ")
                                      + (naming.isEmpty() ? QStringLiteral("none") : naming.join(QStringLiteral(" | ")));
            } else if (!naming.isEmpty()) {
                row.faults << QStringLiteral("a box where the place is fine for the feature: ")
                                  + naming.join(QStringLiteral(" | "));
            }
            m_rows.push_back(row);
        }
    }

    // What an update program showed and how it ended.
    struct UpdateRun {
        QStringList boxes;
        bool ended = false;
        int status = -1;
    };

    // Runs the staged update programs `programs` in the installation, all at
    // once (neither waits for the other nor works on what the other does),
    // each to its end, with `inChild` run in each first.
    std::vector<UpdateRun> runUpdatePrograms(const std::vector<UpdateProgram>& programs,
                                             const std::function<void()>& inChild)
    {
        if (programs.empty())
            return {};
        // The program the launcher starts, a stand-in while they run.
        EXPECT_TRUE(QFile::rename(path(QStringLiteral("vd")), path(QStringLiteral("vd.program"))));
        writeFile(QStringLiteral("vd"), "#!/bin/sh\nexit 0\n");
        QFile::setPermissions(path(QStringLiteral("vd")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment environment = m_environment;
        environment.remove(QStringLiteral("LD_PRELOAD"));
        environment.remove(QStringLiteral("VD_TEST_PRESS"));
        // No server to reach: the discard port of this machine, where nothing listens.
        environment.insert(QStringLiteral("PULLWICK_UPDATE_URL"), QStringLiteral("http://127.0.0.1:9/"));
        std::vector<std::unique_ptr<QProcess>> processes;
        for (const UpdateProgram& program : programs) {
            if (!QFileInfo::exists(path(program.executable))) {
                EXPECT_TRUE(QFile::copy(stagedInstallation() + u'/' + program.executable, path(program.executable)));
            }
            environment.insert(QStringLiteral("VD_MODAL_LOG"), path(program.executable + QStringLiteral(".log")));
            auto& process = *processes.emplace_back(std::make_unique<QProcess>());
            process.setProcessEnvironment(environment);
            process.setWorkingDirectory(root());
            if (inChild)
                process.setChildProcessModifier(inChild);
            expectNoHandlePathsInErrorOutput(process, program.executable);
            process.start(path(program.executable), {});
        }
        std::vector<UpdateRun> runs;
        for (std::size_t k = 0; k < programs.size(); ++k) {
            QProcess& process = *processes[k];
            UpdateRun& run = runs.emplace_back();
            run.ended = process.waitForFinished(kStallMs);
            if (!run.ended)
                end(process);
            run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
            run.boxes = QString::fromUtf8(readFile(programs[k].executable + QStringLiteral(".log")))
                            .split(u'\n', Qt::SkipEmptyParts);
        }
        QFile::remove(path(QStringLiteral("vd")));
        EXPECT_TRUE(QFile::rename(path(QStringLiteral("vd.program")), path(QStringLiteral("vd"))));
        return runs;
    }

    void judgeUpdateProgram(const UpdateRun& run, const Feature& feature, const Planting& planting)
    {
        QStringList faults;
        if (!run.boxes.filter(QStringLiteral("Fatal Program Error")).isEmpty())
            faults << QStringLiteral("a fatal error");
        if (!run.ended)
            faults << QStringLiteral("it did not end by itself");
        else if (run.status < 0)
            faults << QStringLiteral("it crashed");
        judgeBoxes(run.boxes, feature, planting, faults);
    }

    std::vector<RowResult> m_rows;
    bool m_endedBeforeExit = false;
    bool m_exited = false;
    int m_exitStatus = -1;
};

// ----------------------------------------------------- the folder table

// The folders that share a start, planted one way.
struct FolderGroup {
    WayOfFolder way;
    int part;
    QStringList places;
};

bool folderHasRow(const Feature& feature, const QString& place)
{
    return feature.name == QStringLiteral("start") || feature.name == QStringLiteral("exit") || feature.uses(place);
}

std::vector<FolderGroup> folderGroups()
{
    std::vector<FolderGroup> groups;
    for (const WayOfFolder& way : kFolderWays) {
        int part = 0;
        for (const QStringList& places : sharingAStart(installationFolders(), folderHasRow))
            groups.push_back({way, ++part, places});
    }
    return groups;
}

std::string groupName(const FolderGroup& group)
{
    return std::string(group.way.name) + "_part_" + std::to_string(group.part);
}

void PrintTo(const FolderGroup& group, std::ostream* out) { *out << groupName(group); }

class PlantedFolders : public PlaceTable, public testing::WithParamInterface<FolderGroup> {
protected:
    Planting planting() const
    {
        const WayOfFolder& way = GetParam().way;
        return {GetParam().places, QString::fromLatin1(way.name), QString::fromLatin1(way.cause), folderHasRow,
                [refuses = way.refuses](const Feature& feature, const QString& place) {
                    switch (refuses) {
                    case Refuses::Everything: return feature.uses(place) || feature.name == QStringLiteral("start");
                    case Refuses::Writing: return feature.opensToWriteIn(place);
                    case Refuses::Bytes: return feature.needsRoomIn(place);
                    }
                    return false;
                }};
    }

    // Plants the way at `place`: a link to a folder outside that holds what
    // was there, a link to nowhere, a file at its name, or the mode 0777
    // (read-only and full are mounted in the program's own process).
    void plant(const QString& place, const QString& outside)
    {
        const QString at = path(place);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path(outside)).path()));
        switch (GetParam().way.way) {
        case Way::LinkOutside:
            ASSERT_TRUE(QDir().rename(at, path(outside)));
            writeFile(outside + QStringLiteral("/kept"), "kept outside");
            ASSERT_TRUE(QFile::link(path(outside), at));
            break;
        case Way::LinkNowhere:
            ASSERT_TRUE(QDir(at).removeRecursively());
            ASSERT_TRUE(QFile::link(path(outside), at));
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
    const Planting planted = planting();
    const QString group = QString::fromStdString(groupName(GetParam()));
    const Way way = GetParam().way.way;
    const bool mounted = way == Way::ReadOnly || way == Way::Full;
    bool (*mount)(const char*) = way == Way::ReadOnly ? child_mounts::bindReadOnly : child_mounts::mountFull;
    std::vector<QByteArray> mountPoints;
    for (const QString& place : planted.places)
        mountPoints.push_back(QFile::encodeName(path(place)));
    if (mounted && !child_mounts::mayMount(mount, mountPoints.front().constData())) {
        tellRows(group, rowCount(planted));
        GTEST_SKIP() << "this process may not mount a file system (a mount namespace of its own needs the right "
                        "to administer the system)";
    }
    std::map<QString, Snapshot> before;
    for (int number = 0; number < planted.places.size(); ++number) {
        const QString outside = QStringLiteral("outside/%1").arg(number);
        ASSERT_NO_FATAL_FAILURE(plant(planted.places[number], outside));
        before[planted.places[number]] = snapshotOf(path(planted.places[number]));
        before[outside] = snapshotOf(path(outside));
    }
    runTable(planted, [&] {
        if (!mounted)
            return;
        if (!child_mounts::ownNamespace())
            ::_exit(126);
        for (const QByteArray& folder : mountPoints)
            if (!mount(folder.constData()))
                ::_exit(126);
    });
    for (const auto& [place, was] : before)
        expectUnchanged(planted, place, was);
    tellRows(group);
}

INSTANTIATE_TEST_SUITE_P(Table, PlantedFolders, testing::ValuesIn(folderGroups()),
                         [](const testing::TestParamInfo<FolderGroup>& info) { return groupName(info.param); });

// ------------------------------------------------------- the file table

namespace {
// The data files that share a start, planted one way.
struct FileGroup {
    WayOfFile way;
    int part;
    QStringList files;
};

bool fileHasRow(const Feature& feature, const QString& file) { return feature.files.contains(file); }

std::vector<FileGroup> fileGroups()
{
    QStringList files = theStart().files + theExit().files;
    for (const Feature& feature : userFeatures(QString()))
        files += feature.files;
    files.removeDuplicates();
    std::vector<FileGroup> groups;
    for (const WayOfFile& way : kFileWays) {
        int part = 0;
        for (const QStringList& group : sharingAStart(files, fileHasRow))
            groups.push_back({way, ++part, group});
    }
    return groups;
}

std::string groupName(const FileGroup& group)
{
    return std::string(group.way.name) + "_part_" + std::to_string(group.part);
}

void PrintTo(const FileGroup& group, std::ostream* out) { *out << groupName(group); }

class PlantedFiles : public PlaceTable, public testing::WithParamInterface<FileGroup> {
protected:
    Planting planting() const
    {
        return {GetParam().files, QString::fromLatin1(GetParam().way.name), QString::fromLatin1(GetParam().way.cause),
                fileHasRow, fileHasRow};
    }

    // Plants the way at the data file `file`: a folder holding a file, a
    // fifo, a file (made the superuser's and unreadable to others later), a
    // link to nowhere (a file in a folder that stays empty), or a link to a
    // file in the folder "outside" that holds what stood at the name (or a
    // few bytes where nothing did).
    void plant(const QString& file)
    {
        const QString at = path(file);
        if (GetParam().way.way == FileWay::LinkOutside) {
            const QString outside = path(kOutside + u'/' + file);
            ASSERT_TRUE(QDir().mkpath(QFileInfo(outside).path()));
            if (!QFile::rename(at, outside))
                writeFile(kOutside + u'/' + file, "kept outside");
        }
        QFile::remove(at);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(at).path()));
        switch (GetParam().way.way) {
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
        case FileWay::LinkOutside:
            ASSERT_TRUE(QFile::link(path(kOutside + u'/' + file), at));
            break;
        }
    }

    // Where the links to files outside lead.
    inline static const QString kOutside = QStringLiteral("outside");

    // Gives the installation to the other user and makes the planted files
    // the superuser's, readable by no one else; the other user's home.
    void makeUnreadable(const QStringList& files)
    {
        giveToOtherUser();
        for (const QString& file : files) {
            ::lchown(QFile::encodeName(path(file)).constData(), 0, 0);
            ::chmod(QFile::encodeName(path(file)).constData(), 0600);
        }
    }
};
} // namespace

TEST_P(PlantedFiles, each_feature_that_opens_the_file_tells_it_in_one_box_and_goes_on)
{
    ASSERT_NO_FATAL_FAILURE(seed());
    const Planting planted = planting();
    const QString group = QString::fromStdString(groupName(GetParam()));
    const bool unreadable = GetParam().way.way == FileWay::Unreadable;
    if (unreadable && ::geteuid() != 0) {
        tellRows(group, rowCount(planted));
        GTEST_SKIP() << "a file this user may not read needs a second user, whom only the superuser may become";
    }
    for (const QString& file : planted.places)
        ASSERT_NO_FATAL_FAILURE(plant(file));
    if (unreadable)
        makeUnreadable(planted.places);
    // A file made where a link to nowhere leads would show in its folder,
    // one written through a link outside in that folder.
    std::map<QString, Snapshot> before;
    for (const QString& file : planted.places + QStringList{QStringLiteral("nowhere"), kOutside})
        before[file] = snapshotOf(path(file));
    runTable(planted, [unreadable] {
        if (unreadable)
            becomeOtherUser();
    });
    if (unreadable)
        giveTo(0);
    for (const auto& [file, was] : before)
        expectUnchanged(planted, file, was);
    tellRows(group);
}

INSTANTIATE_TEST_SUITE_P(Table, PlantedFiles, testing::ValuesIn(fileGroups()),
                         [](const testing::TestParamInfo<FileGroup>& info) { return groupName(info.param); });
