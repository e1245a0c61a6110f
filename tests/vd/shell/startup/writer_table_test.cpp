// Every writer of a data file that a user's action reaches, refused each way
// the user's disk can refuse a write, and met twice in one run: the program
// as a whole process, driven through its windows.
//
// The rows come from the source tree: every source file of the program that
// calls a file writer (those of the core and the program's own writers over
// them) is a caller, and each caller has an entry below that says how the
// user reaches it, or why no user's action does. A caller without an entry,
// or an entry whose file no longer calls a writer, fails the check, so a new
// writer is a new row. A row is a caller, a way and an attempt.
//
// Each attempt shows exactly one box, which names the file by its path
// (never an open folder's handle) and the system's reason; the action is not
// reported as done (the dialog stays open for the second attempt); and the
// file keeps its bytes.
#include "tests/support/builders/builders.h"
#include "tests/support/program/child_mounts.h"
#include "tests/support/program/driven_table.h"
#include "tests/support/program/program_process.h"
#include "tests/support/source_callers.h"
#include "vd/market_data/CompanyInfoRecord.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QRegularExpression>

#include <vector>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The file writers: the core's, and the program's writers of price and
// information files over them, which its actions call.
const QStringList kFileWriters = {
    QStringLiteral("updatePlainFile"), QStringLiteral("rewriteFileAtomically"), QStringLiteral("writeRecordAt"),
    QStringLiteral("openForUpdate"),   QStringLiteral("Write_Info"),            QStringLiteral("WRITE_StockData"),
    QStringLiteral("writePriceHistory")};
// Where the writers themselves are: their calls there are the writers'
// own, not a caller's.
const QStringList kWritersOwnFiles = {QStringLiteral("vd/core/record_file.cpp"),
                                      QStringLiteral("vd/market_data/modStockData.cpp")};

// The program's source files that call a file writer, relative to the source tree.
QStringList writerCallers()
{
    return sourceFilesCalling(QRegularExpression(QStringLiteral("\\b(%1)\\s*\\(").arg(kFileWriters.join(u'|'))),
                              kWritersOwnFiles);
}

const QString kInfoFile = QStringLiteral("Data/Info/ASX/_ZQA.vdi");
const QString kPriceFile = QStringLiteral("Data/Price Data/ASX/_ZQA.vdd");
const QString kRenamedInfoFile = QStringLiteral("Data/Info/ASX/_ZQB.vdi");
const QString kColumnsFile = QStringLiteral("Data/Settings/list_0.vd_");
const QString kBalanceInfoFile = QStringLiteral("Data/Info/ASX/_ZQC.vdi");
const QString kInstalmentInfoFile = QStringLiteral("Data/Info/ASX/_ZQD.vdi");
const QString kWebContentChoices = QStringLiteral("Data/Web Content/ASX/Settings.vdn");
const QString kFilterSetFile = QStringLiteral("Data/Filter Sets/ASX/FilterSets.vdf");
const QString kWatchList = QStringLiteral("Data/Watch Lists/ASX/Kept.vdl");
const QString kReportPage = QStringLiteral("Data/HTML/Report.html");
const QString kReportTemplate = QStringLiteral("Data/HTML/TEMPLATE_Report/Portfolio_Performance.html");
// The name the user gives a new set or list, and the report's options taken as they are.
const QString kNamed = QStringLiteral("input box\t\tMine");
const QString kReportOptions = QStringLiteral("options dialog\tREPORT_frmPortfolioPerformance\tclick=lblOK");

// The steps of a purchase and of an instalment, each a whole attempt.
const QStringList kBuy = {QStringLiteral("lblTransactions"), QStringLiteral("lstMenu=Buy"),
                          QStringLiteral("txtSymbol=ZQA"),   QStringLiteral("txtPrice=2"),
                          QStringLiteral("txtQuantity=10"),  QStringLiteral("txtStopLoss=1"),
                          QStringLiteral("txtTargetPrice=3"), QStringLiteral("lblDate"),
                          QStringLiteral("lblOK")};
const QStringList kPayInstalment = {QStringLiteral("lstPV=ZQD"), QStringLiteral("picInstalment"),
                                    QStringLiteral("lstMenu=Instalment: Interim"), QStringLiteral("txtInstalment=0.5"),
                                    QStringLiteral("lblDate"), QStringLiteral("lblOK")};

// The last weekday before today: its bar is not stored yet.
QDate lastWeekday()
{
    QDate day = QDate::currentDate().addDays(-1);
    while (day.dayOfWeek() > Qt::Friday)
        day = day.addDays(-1);
    return day;
}

// How the user reaches a caller's write: the steps that open its dialog;
// the steps of one attempt, whose last writes; those of the second attempt,
// when they are not the first's (by default its writing step again, pressed
// only where the dialog is still open); the steps that close the dialog;
// the answers to the questions the action asks; the file written; and the
// files the action changes as the user asked (kept out of the check that
// nothing is lost). A caller that no user's action reaches says what does
// reach it (`background`); one the table does not drive says why
// (`notDriven`): its rows are skipped with that reason.
struct UserWrite {
    QString caller;
    QString action;
    QString file = {};
    QStringList open = {};
    QStringList write = {};
    QStringList close = {};
    QStringList answers = {};
    QString notDriven = {};
    QString background = {};
    QStringList again = {};
    QStringList changes = {};
    // The view its steps start from (the number of its view button), or
    // -1: any.
    int view = -1;
    // Whether the way is planted at the folder of `file`: the action makes
    // it, so no immutable file can stand there.
    bool atFolder = false;
    // The start of the program it is driven in: rows whose refused files
    // would stop the other rows' actions first have a start of their own.
    int start = 0;

    QStringList secondAttempt() const { return again.isEmpty() ? QStringList{u'?' + write.last()} : again; }
};

// The view buttons of the views the rows start from.
constexpr int kDesktopView = 0;
constexpr int kPortfolioView = 1;
constexpr int kMarketView = 3;

std::vector<UserWrite> userWrites()
{
    const QString pickedDay = QStringLiteral("date picker\t\t") + lastWeekday().toString(Qt::ISODate);
    return {
        {.caller = QStringLiteral("vd/security_info_forms/CD_frmStockInfoWizard.cpp"),
         .action = QStringLiteral("the information wizard's Finish"),
         .file = kInfoFile,
         .open = {QStringLiteral("txtWebLookup=ZQA"), QStringLiteral("lblQuickAccess"),
                  QStringLiteral("lstMenu=View/Edit Information")},
         .write = {QStringLiteral("lblFinish")},
         // Closed without saving, when it is still open.
         .close = {QStringLiteral("?lblExit")}},
        // The bar of the last weekday, typed for ZQA, a symbol held.
        {.caller = QStringLiteral("vd/market_data_upkeep/CD_frmIntelligentManualDataEntry.cpp"),
         .action = QStringLiteral("manual data entry's Add"),
         .file = kPriceFile,
         .open = {QStringLiteral("lblModules"), QStringLiteral("lstMenu=Intelligent Manual Data Entry"),
                  QStringLiteral("lblDate"), QStringLiteral("txtHigh=3"), QStringLiteral("txtLow=1"),
                  QStringLiteral("txtOpen=2"), QStringLiteral("txtClose=2"), QStringLiteral("txtVolume=100")},
         .write = {QStringLiteral("lblAddData")},
         // Closed with the symbol still to be updated.
         .close = {QStringLiteral("?lblOK")},
         .answers = {pickedDay, QStringLiteral("message box\tExit Confirmation\t6")}},
        // Opened from the information manager, which is closed after it.
        {.caller = QStringLiteral("vd/market_data_upkeep/CD_frmSplitAdjustment.cpp"),
         .action = QStringLiteral("split adjustment's OK"),
         .file = kPriceFile,
         .open = {QStringLiteral("lblModules"), QStringLiteral("lstMenu=Information Manager"),
                  QStringLiteral("lstSymbols=ZQA"), QStringLiteral("lblSplitAdjustment"),
                  QStringLiteral("txtRatioLeft=1"), QStringLiteral("txtRatioRight=2")},
         .write = {QStringLiteral("lblOK")},
         .close = {QStringLiteral("?lblCancel"), QStringLiteral("?lblOK")}},
        // ZQA renamed ZQB, whose information is replaced when the user agrees.
        {.caller = QStringLiteral("vd/market_data_upkeep/symbol_rename.cpp"),
         .action = QStringLiteral("Rename Company's OK"),
         .file = kRenamedInfoFile,
         .open = {QStringLiteral("lblModules"), QStringLiteral("lstMenu=Information Manager"),
                  QStringLiteral("lstSymbols=ZQA"), QStringLiteral("lblRenameCompany"),
                  QStringLiteral("txtNewSymbol=ZQB")},
         .write = {QStringLiteral("lblOK")},
         .close = {QStringLiteral("?lblExit"), QStringLiteral("?lblOK")},
         .answers = {QStringLiteral("message box\tConfirm Rename\t6"),
                     QStringLiteral("message box\tConfirm Rename\t6")}},
        // The options saved with the quote page chosen: the rest of the
        // options are stored and the dialog closes, so the second attempt
        // opens it again.
        {.caller = QStringLiteral("vd/shell/OPTIONS_frmOptions.cpp"),
         .action = QStringLiteral("the options' save"),
         .file = kWebContentChoices,
         .write = {QStringLiteral("lblOptions"), QStringLiteral("lblSave")},
         .again = {QStringLiteral("lblOptions"), QStringLiteral("lblSave")}},
        // A filter set named in the designer, which stays open after a
        // save that failed; closed by applying the filter.
        {.caller = QStringLiteral("vd/market_watch/filter_sets.cpp"),
         .action = QStringLiteral("a filter set's save"),
         .file = kFilterSetFile,
         .open = {QStringLiteral("lblFilter")},
         .write = {QStringLiteral("lblSave")},
         .close = {QStringLiteral("?lblApply")},
         .answers = {kNamed, kNamed},
         .view = kMarketView},
        // A symbol added to a saved watch list in its editor, opened from
        // the manager: a list with symbols in it, which a full disk refuses
        // as well. The editor stays open after a save that failed, the
        // symbol still listed; closed without saving, then the manager.
        {.caller = QStringLiteral("vd/market_watch/modMarketWatch.cpp"),
         .action = QStringLiteral("a watch list's save"),
         .file = kWatchList,
         .open = {QStringLiteral("lblList"), QStringLiteral("lstMenu=Manage Watch Lists"),
                  QStringLiteral("lstSavedLists=Kept"), QStringLiteral("lblEditList"), QStringLiteral("txtSymbol=ZQA"),
                  QStringLiteral("lblAdd")},
         .write = {QStringLiteral("lblOK")},
         .close = {QStringLiteral("?lblExit"), QStringLiteral("?lblOK")},
         .view = kMarketView},
        // A purchase of ZQA with a stop loss and a target price: one action
        // with its alerts, so nothing is recorded and the dialog stays open
        // for the second attempt, its OK pressed again.
        {.caller = QStringLiteral("vd/portfolio_dialogs/PORTFOLIO_frmBuy.cpp"),
         .action = QStringLiteral("a buy's alerts"),
         .file = kInfoFile,
         .write = kBuy,
         .close = {QStringLiteral("?lblExit")},
         .answers = {pickedDay},
         .view = kPortfolioView},
        // An instalment paid on ZQD, an instalment warrant held, and taken
        // off its exercise price: one action, so nothing is recorded and the
        // dialog stays open for the second attempt, its OK pressed again.
        {.caller = QStringLiteral("vd/portfolio_dialogs/PORTFOLIO_frmInstalment.cpp"),
         .action = QStringLiteral("an instalment's price"),
         .file = kInstalmentInfoFile,
         .write = kPayInstalment,
         .close = {QStringLiteral("?lblExit")},
         .answers = {pickedDay, QStringLiteral("message box\tUpdate Stockinfo File\t6"),
                     QStringLiteral("message box\tUpdate Stockinfo File\t6")},
         .view = kPortfolioView},
        // The outstanding balance of ZQC, an endowment warrant held: stored
        // first, so nothing is recorded and the dialog stays open.
        {.caller = QStringLiteral("vd/portfolio_dialogs/PORTFOLIO_frmUpdateBalance.cpp"),
         .action = QStringLiteral("Update Balance"),
         .file = kBalanceInfoFile,
         .open = {QStringLiteral("lstPV=ZQC"), QStringLiteral("picOBalance"), QStringLiteral("txtNewBalance=1.5"),
                  QStringLiteral("lblDate")},
         .write = {QStringLiteral("lblOK")},
         .close = {QStringLiteral("?lblExit")},
         .answers = {pickedDay},
         .view = kPortfolioView},
        // Saved with everything else as a portfolio is deleted (and at the
        // exit, and before a restore).
        {.caller = QStringLiteral("vd/ui_common/modListView.cpp"),
         .action = QStringLiteral("the grid columns' save"),
         .file = kColumnsFile,
         .open = {QStringLiteral("lblPortfolioList"), QStringLiteral("lstMenu=Manage Portfolios")},
         .write = {QStringLiteral("lstPortfolios=Second"), QStringLiteral("lblDelete")},
         .close = {QStringLiteral("?lblOK")},
         .answers = {QStringLiteral("message box\tDelete Confirmation\t6"),
                     QStringLiteral("message box\tDelete Confirmation\t6")},
         .again = {QStringLiteral("?lstPortfolios=Third"), QStringLiteral("?lblDelete")},
         .changes = {QStringLiteral("Data/Portfolio Data/"), QStringLiteral("Data/Settings/list_1.vd_"),
                     QStringLiteral("Data/Settings/list_2.vd_")},
         .view = kPortfolioView},
        // The portfolio performance report, made again for the second
        // attempt; it leaves the program in the web view.
        {.caller = QStringLiteral("vd/reports/shared_report.cpp"),
         .action = QStringLiteral("a report's page"),
         .file = kReportPage,
         .write = {QStringLiteral("lblReports"), QStringLiteral("lstMenu=Portfolio Performance")},
         .answers = {kReportOptions, kReportOptions},
         .again = {QStringLiteral("lblReports"), QStringLiteral("lstMenu=Portfolio Performance")},
         .view = kDesktopView},
        // The chart of ZQA saved as a chart set, twice under one name (the
        // first was not stored).
        {.caller = QStringLiteral("vd/charting_window/chart_sets.cpp"),
         .action = QStringLiteral("a chart set's save"),
         .file = QStringLiteral("Data/Chart Sets/ASX/Mine.vdc"),
         .open = {QStringLiteral("txtWebLookup=ZQA"), QStringLiteral("lblQuickAccess"),
                  QStringLiteral("lstMenu=View Price Chart"), QStringLiteral("?picView[2]")},
         .write = {QStringLiteral("lblViewManager"), QStringLiteral("lstMenu=Save Current Setup")},
         .answers = {QStringLiteral("message box\tAction Confirmation\t6"),
                     QStringLiteral("message box\tAction Confirmation\t6"), kNamed, kNamed},
         .again = {QStringLiteral("lblViewManager"), QStringLiteral("lstMenu=Save Current Setup")},
         .atFolder = true},
        // A portfolio deleted, its three files replaced together: the way
        // is planted at their folder, which the box names (the start opens
        // them to be written, so they stay writable). Its own start: a
        // refused portfolio folder would stop the buy, the instalment and
        // the columns' rows before their own writes. The manager stays
        // open with the portfolio still listed.
        {.caller = QStringLiteral("vd/portfolio/modPortfolioIO.cpp"),
         .action = QStringLiteral("the portfolios' save"),
         .file = QStringLiteral("Data/Portfolio Data/ASX"),
         .open = {QStringLiteral("lblPortfolioList"), QStringLiteral("lstMenu=Manage Portfolios")},
         .write = {QStringLiteral("lstPortfolios=Kept"), QStringLiteral("lblDelete")},
         .close = {QStringLiteral("?lblOK")},
         .answers = {QStringLiteral("message box\tDelete Confirmation\t6"),
                     QStringLiteral("message box\tDelete Confirmation\t6")},
         .again = {QStringLiteral("?lstPortfolios=Kept"), QStringLiteral("?lblDelete")},
         .changes = {QStringLiteral("Data/Settings/list_")},
         .view = kPortfolioView,
         .start = 1},
        {.caller = QStringLiteral("vd/html_views/modDesktop.cpp"),
         .action = QStringLiteral("the desktop page"),
         .background = QStringLiteral("the program brings the desktop page up to date by itself: told once a run; "
                                      "in a change of market and the options' save once in each (the action "
                                      "reads table drives those)")},
        {.caller = QStringLiteral("vd/html_views/web_content.cpp"),
         .action = QStringLiteral("the web content choices"),
         .background = QStringLiteral("opened to be read at the start and at a change of market")},
        {.caller = QStringLiteral("vd/core/modTimer.cpp"),
         .action = QStringLiteral("the schedule's record"),
         .background = QStringLiteral("the timer records the scheduled work it ran; the start makes a missing "
                                      "schedule empty")},
        {.caller = QStringLiteral("vd/core/modMain_folders.cpp"),
         .action = QStringLiteral("the market list"),
         .background = QStringLiteral("opened at the start, made empty when missing")},
        {.caller = QStringLiteral("vd/market_data/modSectors.cpp"),
         .action = QStringLiteral("the sector list"),
         .background = QStringLiteral("opened to be read at the start and at a change of market")},
    };
}

// The ways the user's disk refuses a write of a file that is there.
enum class Refusal { Immutable, NotTheUsers, Full };

struct WayOfRefusing {
    Refusal refusal;
    const char* name;
    const char* cause;
};

constexpr WayOfRefusing kWays[] = {
    {Refusal::Immutable, "immutable", "Operation not permitted"},
    // A file that is the superuser's in a folder its user may not write,
    // the program run by that user.
    {Refusal::NotTheUsers, "not_writable_by_the_user", "Permission denied"},
    {Refusal::Full, "full_disk", "No space left on device"},
};

void PrintTo(const WayOfRefusing& way, std::ostream* out) { *out << way.name; }


// How long the program may take over a step on a loaded machine before it
// counts as stopped.
constexpr int kStallMs = 30000;

// Sets or clears the immutable flag of `file`; false when the file system
// or this process cannot.
bool setImmutable(const QString& file, bool immutable)
{
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return done;
}

class WriterTable : public ProgramProcess, public testing::WithParamInterface<WayOfRefusing> {
protected:
    void TearDown() override
    {
        unplant();
        ProgramProcess::TearDown();
    }

    // Takes the way planted away: the flags and modes as they were, the
    // installation the superuser's again, no folder to fill.
    void unplant()
    {
        for (const QString& file : m_immutable)
            setImmutable(path(file), false);
        m_immutable.clear();
        for (auto it = m_modes.rbegin(); it != m_modes.rend(); ++it)
            ::chmod(it->first.constData(), it->second);
        m_modes.clear();
        if (GetParam().refusal == Refusal::NotTheUsers)
            giveTo(0);
        m_fullFolders.clear();
    }

    // Sets the mode of `at`, keeping the one it had for unplant().
    void changeMode(const QByteArray& at, mode_t mode)
    {
        struct stat status {};
        if (::lstat(at.constData(), &status) == 0)
            m_modes.emplace_back(at, status.st_mode & 07777);
        ::chmod(at.constData(), mode);
    }

    // The installation of a user who holds ZQA, an index, and keeps its
    // information and a month of its prices, the information of ZQB, and
    // two warrants held, ZQC and ZQD, with their prices.
    void seed()
    {
        QDir().mkpath(path(QStringLiteral("Data/Info/ASX")));
        writeFile(kInfoFile, vd::encodeCompanyInfoRecord(builders::info(QStringLiteral("ZQA"), 4, -1)));
        writeFile(kRenamedInfoFile, vd::encodeCompanyInfoRecord(builders::info(QStringLiteral("ZQB"), 4, -1)));
        // Warrants: an endowment one with a balance outstanding, an instalment one.
        writeFile(kBalanceInfoFile, vd::encodeCompanyInfoRecord(builders::info(QStringLiteral("ZQC"), 2, 3)));
        vd::CompanyInfoRecord instalmentWarrant = builders::info(QStringLiteral("ZQD"), 2, 2);
        instalmentWarrant.ExercisePrice = 2;
        writeFile(kInstalmentInfoFile, vd::encodeCompanyInfoRecord(instalmentWarrant));
        QDir().mkpath(path(QStringLiteral("Data/Price Data/ASX")));
        for (const char* symbol : {"ZQA", "ZQC", "ZQD"}) {
            std::vector<vd::PriceRecord> bars;
            for (QDate day = lastWeekday().addMonths(-1); day < lastWeekday(); day = day.addDays(1))
                if (day.dayOfWeek() <= Qt::Friday)
                    bars.push_back(builders::priceBar(QString::fromLatin1(symbol), day, 2));
            builders::writePriceFile(path(QStringLiteral("Data/Price Data/ASX/_%1.vdd").arg(QLatin1String(symbol))),
                                     bars);
        }
        vd::PortfolioEntry kept = builders::portfolio(QStringLiteral("Kept"), 1000);
        for (const char* held : {"ZQA", "ZQC", "ZQD"}) {
            kept.Holdings.push_back(builders::holding(QString::fromLatin1(held), 100, 2));
            kept.Holdings.back().PortfolioNumber = 1;
        }
        builders::writePortfolioFiles(path(QStringLiteral("Data/Portfolio Data/ASX")),
                                      {kept, builders::portfolio(QStringLiteral("Second")),
                                       builders::portfolio(QStringLiteral("Third"))});
        // The columns of the three grids as a run before left them: each
        // shown, 80 pixels wide, in its own order.
        QByteArray columns;
        for (int column = 0; column < 64; ++column)
            columns += QByteArray::fromHex("5000000001000000");
        for (const char* table : {"0", "1", "2"})
            writeFile(QStringLiteral("Data/Settings/list_%1.vd_").arg(QLatin1String(table)), columns);
        // The desktop page the program brings up to date after a change,
        // and the report's, with the page a report made before.
        for (const QString& page : {QStringLiteral("Data/HTML/TEMPLATE_Desktop/Default.html"), kReportTemplate}) {
            QDir().mkpath(QFileInfo(path(page)).path());
            QFile::copy(stagedInstallation() + u'/' + page, path(page));
        }
        writeFile(kReportPage, "<html>an earlier report</html>");
        // The quote page the user has chosen, whose choice the options save;
        // no filter set saved yet; the folders of chart sets and watch lists.
        writeFile(QStringLiteral("Data/Web Content/ASX/Quotes.vdn"),
                  QByteArray("Quote").leftJustified(50, ' ') + QByteArray("http://127.0.0.1:9/").leftJustified(300, ' '));
        writeFile(kWebContentChoices, QByteArray("Quotes").leftJustified(50, ' ') + QByteArray("Quote").leftJustified(50, ' '));
        writeFile(kFilterSetFile, QByteArray());
        for (const char* folder : {"Data/Chart Sets/ASX", "Data/Watch Lists/ASX"})
            QDir().mkpath(path(QString::fromLatin1(folder)));
        // A watch list of one symbol, to which the user adds another.
        writeFile(kWatchList, QByteArray("ZQC").leftJustified(15, ' '));
    }

    // Plants the way at each of `files` (a folder where the action makes
    // its file); why it cannot here, when it cannot.
    QString plant(const QStringList& files)
    {
        const auto isFolder = [this](const QString& place) { return QFileInfo(path(place)).isDir(); };
        switch (GetParam().refusal) {
        case Refusal::Immutable:
            for (const QString& file : files) {
                if (!setImmutable(path(file), true))
                    return QStringLiteral("this file system or this process cannot make a file immutable");
                m_immutable << file;
            }
            return {};
        case Refusal::NotTheUsers:
            if (::geteuid() != 0)
                return QStringLiteral("a file this user may not write needs a second user, whom only the superuser "
                                      "may become");
            giveToOtherUser();
            // The file is the superuser's, and its folder, the user's own,
            // is not writable (a file replaced whole, written beside itself
            // and renamed over, needs only its folder); a folder where a
            // file is made, the user's own, is not writable.
            for (const QString& file : files) {
                const QByteArray at = QFile::encodeName(path(file));
                if (isFolder(file)) {
                    changeMode(at, 0555);
                    continue;
                }
                ::lchown(at.constData(), 0, 0);
                changeMode(at, 0644);
                changeMode(QFile::encodeName(path(QFileInfo(file).path())), 0555);
            }
            return {};
        case Refusal::Full:
            for (const QString& file : files) {
                const QByteArray folder = QFile::encodeName(path(isFolder(file) ? file : QFileInfo(file).path()));
                if (std::find(m_fullFolders.begin(), m_fullFolders.end(), folder) != m_fullFolders.end())
                    continue;
                m_fullFolders.push_back(folder);
                if (!child_mounts::mayMount(child_mounts::mountFull, m_fullFolders.back().constData()))
                    return QStringLiteral("this process may not mount a file system (a mount namespace of its own "
                                          "needs the right to administer the system)");
            }
            return {};
        }
        return {};
    }

    // What runs in the program's process before it does.
    std::function<void()> inChild() const
    {
        switch (GetParam().refusal) {
        case Refusal::Immutable: return {};
        case Refusal::NotTheUsers:
            return becomeOtherUser;
        case Refusal::Full:
            return [folders = m_fullFolders] {
                if (!child_mounts::ownNamespace())
                    ::_exit(126);
                for (const QByteArray& folder : folders)
                    if (!child_mounts::mountFull(folder.constData()))
                        ::_exit(126);
            };
        }
        return {};
    }

    // Runs the program pressing `steps`, then ends it as the user does; the
    // lines it logged, boxes and steps in their order.
    QStringList run(QStringList steps, const QStringList& answers)
    {
        steps << QStringLiteral("lblClock");
        // A log of this start's own.
        QFile::remove(path(QStringLiteral("boxes.log")));
        m_environment.insert(QStringLiteral("VD_TEST_PRESS_LOG"), path(QStringLiteral("boxes.log")));
        QProcess program;
        startDriven(program, steps.join(u';'), answers.join(u'\n') + u'\n', inChild());
        const auto logged = [&] { return boxes().split(u'\n', Qt::SkipEmptyParts); };
        waitWhileItGoesOn(program, logged, steps.size(), kStallMs);
        m_seenInFullFolders.clear();
        m_stillRunning = program.state() == QProcess::Running;
        if (m_stillRunning) {
            m_seenInFullFolders = filesOfFullFolders(program.processId());
            ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
        }
        if (!program.waitForFinished(kStallMs))
            end(program);
        return logged();
    }

    // The hashes of the files in the full folders, relative to the
    // installation, as the running program `pid` sees them through its own
    // mounts: what it wrote there is on a file system of its own, gone when
    // it ends.
    std::map<QString, QByteArray> filesOfFullFolders(qint64 pid) const
    {
        std::map<QString, QByteArray> hashes;
        const QString itsRoot = QStringLiteral("/proc/%1/root%2/").arg(pid).arg(root());
        for (const QByteArray& folder : m_fullFolders) {
            QDirIterator files(QStringLiteral("/proc/%1/root").arg(pid) + QFile::decodeName(folder), QDir::Files,
                               QDirIterator::Subdirectories);
            while (files.hasNext()) {
                QFile file(files.next());
                if (file.open(QIODevice::ReadOnly))
                    hashes[file.fileName().mid(itsRoot.size())] =
                        QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1);
            }
        }
        return hashes;
    }

    // The hash of `file` (relative to the installation) after the run: as
    // the program saw it when the way was a full folder of it; none when
    // it was gone.
    QByteArray hashAfterRun(const QString& file, const std::vector<QByteArray>& fullFolders) const
    {
        const QByteArray at = QFile::encodeName(path(file));
        if (std::none_of(fullFolders.begin(), fullFolders.end(),
                         [&](const QByteArray& folder) { return at.startsWith(folder + '/'); }))
            return QCryptographicHash::hash(readFile(file), QCryptographicHash::Sha1);
        const auto seen = m_seenInFullFolders.find(file);
        return seen == m_seenInFullFolders.end() ? QByteArray() : seen->second;
    }

    // The boxes logged after the `step`-th step (from 1) and before the
    // next; whether that step was pressed (not passed over, nor unreached).
    static QStringList boxesAfter(const QStringList& log, int step, bool& pressed)
    {
        QStringList found;
        int steps = 0;
        pressed = false;
        for (const QString& line : log) {
            if (isDriverStep(line)) {
                if (++steps == step)
                    pressed = line.startsWith(QStringLiteral("pressed\t"));
                continue;
            }
            if (steps == step)
                found << line;
        }
        return found;
    }

    // Judges the attempts of `write`, whose writing steps were the
    // `attempts`-th.
    void judge(const UserWrite& write, const QStringList& log, const std::vector<int>& attempts)
    {
        const QString place = path(write.file);
        for (std::size_t k = 0; k < attempts.size(); ++k) {
            TableRow row{write.action + QStringLiteral(" x ") + QString::fromLatin1(GetParam().name)
                          + QStringLiteral(" x attempt %1").arg(k + 1)};
            bool pressed = false;
            QStringList boxes = boxesAfter(log, attempts[k], pressed);
            // The questions the action asks, which the row answers, are its own.
            for (const QString& answer : write.answers)
                boxes.removeIf([question = answer.section(u'\t', 0, 1) + u'\t'](const QString& box) {
                    return box.startsWith(question);
                });
            if (!pressed)
                row.faults << QStringLiteral("not attempted: the dialog had closed as if it had stored");
            // Other places refused the same way (the files beside it) may
            // be told as well, each once.
            const QStringList naming = boxes.filter(place);
            QStringList distinct = boxes;
            distinct.removeDuplicates();
            if (pressed && (distinct.size() != boxes.size() || naming.size() != 1
                            || !naming.first().contains(GetParam().cause)))
                row.faults << QStringLiteral("not one box naming %1 and \"%2\": %3")
                                  .arg(place, QString::fromLatin1(GetParam().cause),
                                       boxes.isEmpty() ? QStringLiteral("none") : boxes.join(QStringLiteral(" | ")));
            if (!boxes.filter(QStringLiteral("/proc/")).isEmpty() || !boxes.filter(QStringLiteral("Fatal")).isEmpty())
                row.faults << QStringLiteral("a box names a handle or a fatal error: ") + boxes.join(u'|');
            row.shown = boxes.join(QStringLiteral(" | "));
            m_rows.push_back(row);
        }
    }

    // Plants the way at the files of `driven` (or the folders of those the
    // actions make), starts the program once and attempts each write twice
    // in turn, its dialog closed after, then takes the way away again; why
    // the way cannot be planted here, when it cannot (every row skipped).
    QString runStart(const std::vector<UserWrite>& driven)
    {
        QStringList files;
        for (const UserWrite& write : driven)
            files << (write.atFolder ? QFileInfo(write.file).path() : write.file);
        files.removeDuplicates();
        // Every data file, so that a write that stopped short is seen to
        // have taken nothing else with it (a rename that went on would
        // remove the old symbol's information).
        std::map<QString, QByteArray> before;
        QDirIterator seeded(path(QStringLiteral("Data")), QDir::Files, QDirIterator::Subdirectories);
        while (seeded.hasNext()) {
            const QString file = seeded.next().mid(root().size() + 1);
            before[file] = QCryptographicHash::hash(readFile(file), QCryptographicHash::Sha1);
        }
        if (const QString cannot = plant(files); !cannot.isEmpty()) {
            for (const UserWrite& write : driven)
                skipRows(write, cannot);
            return cannot;
        }
        QStringList steps;
        QStringList answers;
        std::vector<std::vector<int>> attempts;
        // The program starts in the desktop view; a row that starts from
        // another view switches to it when it is not shown (the view button
        // of the view shown is hidden).
        int view = kDesktopView;
        for (const UserWrite& write : driven) {
            if (write.view >= 0 && write.view != view)
                steps << QStringLiteral("picView[%1]").arg(write.view);
            view = write.view >= 0 ? write.view : view;
            steps << write.open;
            auto& writeAttempts = attempts.emplace_back();
            for (const QStringList& attempt : {write.write, write.secondAttempt()}) {
                steps << attempt;
                writeAttempts.push_back(static_cast<int>(steps.size()));
            }
            steps << write.close;
            answers << write.answers;
        }
        const QStringList log = run(steps, answers);
        EXPECT_TRUE(m_stillRunning) << "the program ended: " << log.join(u'\n').toStdString();
        const std::vector<QByteArray> fullFolders = m_fullFolders;
        unplant();
        for (std::size_t k = 0; k < driven.size(); ++k)
            judge(driven[k], log, attempts[k]);
        QStringList changed;
        for (const UserWrite& write : driven)
            changed << write.changes;
        for (const auto& [file, hash] : before)
            if (std::none_of(changed.begin(), changed.end(), [&](const QString& kept) { return file.startsWith(kept); })
                && hashAfterRun(file, fullFolders) != hash)
                m_rows.push_back({QStringLiteral("nothing lost x ") + QString::fromLatin1(GetParam().name),
                                  {file + QStringLiteral(" was changed or removed")}});
        return {};
    }

    void skipRows(const UserWrite& write, const QString& why)
    {
        for (int attempt = 1; attempt <= 2; ++attempt)
            m_rows.push_back({write.action + QStringLiteral(" x ") + QString::fromLatin1(GetParam().name)
                                  + QStringLiteral(" x attempt %1").arg(attempt),
                              {}, why});
    }

    void tellRows() { tellTableRows(m_rows, "WRITERS ", GetParam().name); }

    std::vector<TableRow> m_rows;
    QStringList m_immutable;
    std::vector<QByteArray> m_fullFolders;
    std::map<QString, QByteArray> m_seenInFullFolders;
    std::vector<std::pair<QByteArray, mode_t>> m_modes;
    bool m_stillRunning = false;
};

} // namespace

// Every caller of a file writer has its entry, and every entry its caller.
TEST(WriterCallers, every_caller_of_a_file_writer_has_an_entry_in_the_table)
{
    const QStringList callers = writerCallers();
    ASSERT_FALSE(callers.isEmpty()) << "no source tree at " << sourceTree().toStdString();
    QStringList entries;
    for (const UserWrite& write : userWrites())
        entries << write.caller;
    for (const QString& caller : callers)
        EXPECT_TRUE(entries.contains(caller)) << caller.toStdString() << " calls a file writer and has no entry";
    for (const QString& entry : entries)
        EXPECT_TRUE(callers.contains(entry)) << entry.toStdString() << " has an entry and calls no file writer";
}

// The program started once for the way: each driven write attempted twice
// in turn, its dialog closed after.
TEST_P(WriterTable, each_attempt_tells_the_file_in_one_box_and_stores_nothing)
{
    seed();
    std::map<int, std::vector<UserWrite>> starts;
    for (const UserWrite& write : userWrites()) {
        if (!write.background.isEmpty())
            continue;
        if (!write.notDriven.isEmpty())
            skipRows(write, write.notDriven);
        else
            starts[write.start].push_back(write);
    }
    for (const auto& [start, driven] : starts)
        if (const QString cannot = runStart(driven); !cannot.isEmpty()) {
            tellRows();
            GTEST_SKIP() << cannot.toStdString();
        }
    tellRows();
}

INSTANTIATE_TEST_SUITE_P(Table, WriterTable, testing::ValuesIn(kWays),
                         [](const testing::TestParamInfo<WayOfRefusing>& info) { return std::string(info.param.name); });
