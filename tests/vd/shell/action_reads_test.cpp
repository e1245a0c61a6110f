// What the user's actions read again, met at every action the user asks
// for: a file that cannot be read, or a stored condition that is refused, is
// told at each action that meets it, once in that action, never once a run,
// and left as it is.
//
// The rows come from the source tree: every source file of the program that
// tells something once a run (tellUnusablePlaceOnce, damaged_file::report...,
// damaged_file::firstRefusal) is a teller, and each has an entry below: the
// user actions that reach it and what it reads at them, or why no action of
// the user meets its place twice (none reaches it, or the action mends what
// it told). A teller without an entry, or an entry whose file no longer
// tells, fails the check, so a new teller is a new row.
//
// A file row plants its file before the start, which tells it once; a
// condition row stores its refused condition once the program runs. Then the
// user does the action twice, and each time exactly one box names the place
// and the reason, and the place's folder is left as it was.
#include "tests/vd/shell/shell_program.h"

#include "tests/support/printers.h"
#include "tests/support/program/planted_place_snapshot.h"
#include "tests/support/source_callers.h"
#include "vd/core/core_context.h"
#include "vd/core/record_codec.h"
#include "vd/core/window_hooks.h"
#include "vd/market_data/modStockData.h"
#include "vd/market_data_forms/CD_frmDataProcessor.h"
#include "vd/market_watch/filter_list.h"
#include "vd/market_watch/market_watch_context.h"
#include "vd/market_watch_forms/CD_frmAlerts.h"
#include "vd/market_watch_forms/MARKET_frmFilterDesigner.h"
#include "vd/security_info/alert_slots.h"
#include "vd/shell/OPTIONS_frmOptions.h"
#include "vd/shell/startup.h"
#include "vd/market_data/modSectors.h"
#include "vd/ui_common/CD_frmExceptionHandler.h"
#include "vd/ui_common/CD_frmMsgbox.h"
#include "platform/ui/clickable_label.h"
#include "platform/ui/modal_seam.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <functional>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

using namespace vd;

namespace {

// What is planted: a folder, a fifo or a link at a file's name, or a stored
// condition whose options the program refuses (in an information file's
// alerts, in the filter list).
enum class Planted { Folder, Fifo, LinkOutside, RefusedAlert, RefusedFilter };

const std::vector<Planted> kFileWays = {Planted::Folder, Planted::Fifo, Planted::LinkOutside};

// The user's actions that read again what the start or an earlier action
// read.
enum class UserAction {
    MarketChange,
    OptionsSave,
    // The alert check of one symbol, which a price entered by hand, the
    // information wizard's Finish and a buy run.
    SymbolAlertCheck,
    AlertsDialog,
    Import,
    FilterRun,
};

const char* nameOf(UserAction action)
{
    switch (action) {
    case UserAction::MarketChange:
        return "market_change";
    case UserAction::OptionsSave:
        return "options_save";
    case UserAction::SymbolAlertCheck:
        return "symbol_alert_check";
    case UserAction::AlertsDialog:
        return "alerts_dialog";
    case UserAction::Import:
        return "import";
    case UserAction::FilterRun:
        return "filter_run";
    }
    return "";
}

const char* nameOf(Planted planted)
{
    switch (planted) {
    case Planted::Folder:
        return "folder";
    case Planted::Fifo:
        return "fifo";
    case Planted::LinkOutside:
        return "link_outside";
    case Planted::RefusedAlert:
        return "refused_alert";
    case Planted::RefusedFilter:
        return "refused_filter";
    }
    return "";
}

QString reasonOf(Planted planted)
{
    switch (planted) {
    case Planted::Folder:
        return QStringLiteral("it is a folder");
    case Planted::Fifo:
        return QStringLiteral("it is not a plain file");
    case Planted::LinkOutside:
        return QStringLiteral("it is a link");
    case Planted::RefusedAlert:
    case Planted::RefusedFilter:
        return QStringLiteral("its options (1 days) are refused. The Duration for a Moving Average must be a whole "
                              "number between 2 and 32767 (inclusive).");
    }
    return {};
}

// The symbol whose information file holds the refused alert, and the
// condition refused.
const QString kAlertSymbol = QStringLiteral("ZQA");
const QString kRefusedCondition = QStringLiteral("MA (1 days) > 0");

// An action that reaches a teller but does not read its place as planted
// some ways, and why.
struct Unreached {
    UserAction action;
    std::vector<Planted> ways;
    QString why;
};

// A teller, the user actions that reach it, and the file it reads at them
// with the files the reading needs first (a choice that names the file) and
// what the box says of it; or why no action of the user meets the teller's
// place twice.
struct ActionRead {
    QString name;
    QString teller;
    std::vector<UserAction> actions = {};
    QString file = {};
    std::vector<std::pair<QString, QByteArray>> needs = {};
    QString told = QStringLiteral("cannot be opened and was not read");
    std::vector<Planted> ways = kFileWays;
    std::vector<Unreached> unreached = {};
    QString skipped = {};
};

QByteArray webContentChoice(const QString& provider, const QString& entry)
{
    RecordWriter choice(100);
    choice.putText(0, 50, provider);
    choice.putText(50, 50, entry);
    return choice.bytes();
}

std::vector<ActionRead> actionReads()
{
    using enum UserAction;
    const QString portfolios = QStringLiteral("vd/portfolio/modPortfolio_model.cpp");
    const QString portfolioFolder = QStringLiteral("Data/Portfolio Data/ASX/");
    const QString webContent = QStringLiteral("vd/html_views/web_content.cpp");
    return {
        {.name = QStringLiteral("sector_list"),
         .teller = QStringLiteral("vd/market_data/modSectors.cpp"),
         .actions = {MarketChange},
         .file = QStringLiteral("Data/Sectors/ASX/Sectors.vds")},
        {.name = QStringLiteral("portfolios"),
         .teller = portfolios,
         .actions = {MarketChange},
         .file = portfolioFolder + "Portfolio.vdp"},
        {.name = QStringLiteral("holdings"),
         .teller = portfolios,
         .actions = {MarketChange},
         .file = portfolioFolder + "Portfolio.vde"},
        {.name = QStringLiteral("transactions"),
         .teller = portfolios,
         .actions = {MarketChange},
         .file = portfolioFolder + "Portfolio.vdt"},
        {.name = QStringLiteral("web_content_choices"),
         .teller = webContent,
         .actions = {MarketChange, OptionsSave},
         .file = QStringLiteral("Data/Web Content/ASX/Settings.vdn"),
         .unreached = {{OptionsSave, kFileWays,
                        QStringLiteral("the options' save writes the choices before it reads them: choices it cannot "
                                       "write are told at every save as not written, and not read")}}},
        {.name = QStringLiteral("web_content_provider"),
         .teller = webContent,
         .actions = {MarketChange, OptionsSave},
         .file = QStringLiteral("Data/Web Content/ASX/Example Finance.vdn"),
         .needs = {{QStringLiteral("Data/Web Content/ASX/Settings.vdn"),
                    webContentChoice(QStringLiteral("Example Finance"), QStringLiteral("Chart"))}},
         .unreached = {{OptionsSave, kFileWays,
                        QStringLiteral("the options' save keeps only the choices its dialog could list, and the "
                                       "dialog lists no provider it cannot read: the save reads nothing of it")}}},
        {.name = QStringLiteral("desktop_template"),
         .teller = QStringLiteral("vd/html_views/modDesktop.cpp"),
         .actions = {MarketChange, OptionsSave},
         .file = QStringLiteral("Data/HTML/TEMPLATE_Desktop/Default.html"),
         .unreached = {{OptionsSave, {Planted::Folder, Planted::Fifo},
                        QStringLiteral("the options dialog lists only files as templates: with the template in use "
                                       "a folder or a fifo, the save stops at \"No desktop template selected\" "
                                       "before the page is made")}}},
        {.name = QStringLiteral("desktop_page"),
         .teller = QStringLiteral("vd/html_views/modDesktop.cpp"),
         .actions = {MarketChange, OptionsSave},
         .file = QStringLiteral("Data/HTML/Desktop.html"),
         .told = QStringLiteral("cannot be written")},
        {.name = QStringLiteral("desktop_quick_links"),
         .teller = QStringLiteral("vd/html_views/installed_desktop_sources.cpp"),
         .actions = {MarketChange, OptionsSave},
         .file = QStringLiteral("Data/URL/Quick Links.vdu")},
        {.name = QStringLiteral("alert_conditions"),
         .teller = QStringLiteral("vd/market_watch/modAlerts.cpp"),
         .actions = {SymbolAlertCheck, AlertsDialog, Import},
         .ways = {Planted::RefusedAlert}},
        {.name = QStringLiteral("filter_conditions"),
         .teller = QStringLiteral("vd/market_watch/screening_run.cpp"),
         .actions = {FilterRun},
         .ways = {Planted::RefusedFilter}},
        {.name = QStringLiteral("market_list"),
         .teller = QStringLiteral("vd/core/modMain_folders.cpp"),
         .skipped = QStringLiteral("the folders and the market list are checked and read at the start only")},
        {.name = QStringLiteral("schedule"),
         .teller = QStringLiteral("vd/core/modTimer.cpp"),
         .skipped = QStringLiteral("the schedule is read and recorded by its timer")},
        {.name = QStringLiteral("column_files"),
         .teller = QStringLiteral("vd/ui_common/modListView.cpp"),
         .skipped = QStringLiteral("the columns' files are read at the start only")},
        {.name = QStringLiteral("favourites"),
         .teller = QStringLiteral("vd/html_views/favourites_store.cpp"),
         .skipped = QStringLiteral("the favourites are read as the web view loads, and again at a deletion, "
                                   "which tells at every deletion")},
        {.name = QStringLiteral("restore_staging"),
         .teller = QStringLiteral("vd/shell/restore_staging.cpp"),
         .skipped = QStringLiteral("an interrupted restore is settled at the start")},
        {.name = QStringLiteral("backup_leftovers"),
         .teller = QStringLiteral("vd/shell/backup_leftovers.cpp"),
         .skipped = QStringLiteral("a backup's leftovers are removed at the start")},
        {.name = QStringLiteral("priority_watch_lists"),
         .teller = QStringLiteral("vd/core/settings_table.cpp"),
         .skipped = QStringLiteral("a change reads the priority watch list names of the market it makes current; a "
                                   "refused name gives way to its default, which the change leaving that market "
                                   "stores in its place, so no second change meets it")},
    };
}

// A row: a teller, what is planted and the action that meets it (none for a
// teller no action reaches), or why that action does not read it.
struct ActionReadRow {
    ActionRead read;
    std::optional<Planted> planted;
    std::optional<UserAction> action;
    QString skipped;
};

// Why `action` does not read the place of `read` planted that way; empty
// when it does.
QString unreachedBecause(const ActionRead& read, UserAction action, Planted planted)
{
    for (const Unreached& unreached : read.unreached)
        if (unreached.action == action && std::ranges::find(unreached.ways, planted) != unreached.ways.end())
            return unreached.why;
    return {};
}

std::vector<ActionReadRow> actionReadRows()
{
    std::vector<ActionReadRow> rows;
    for (const ActionRead& read : actionReads()) {
        if (!read.skipped.isEmpty())
            rows.push_back({read, std::nullopt, std::nullopt, read.skipped});
        else
            for (const UserAction action : read.actions)
                for (const Planted planted : read.ways)
                    rows.push_back({read, planted, action, unreachedBecause(read, action, planted)});
    }
    return rows;
}

std::string rowName(const ActionReadRow& row)
{
    std::string name = row.read.name.toStdString();
    if (row.planted && row.read.ways.size() > 1)
        name += std::string("_") + nameOf(*row.planted);
    if (row.action)
        name += std::string("_at_") + nameOf(*row.action);
    return name;
}

void PrintTo(const ActionReadRow& row, std::ostream* out) { *out << rowName(row); }

// The source files that tell something once a run; the tellers' own files
// are not among them.
QStringList tellersInSource()
{
    return sourceFilesCalling(
        QRegularExpression(QStringLiteral("\\b(tellUnusablePlaceOnce|damaged_file::(report\\w+|firstRefusal))\\s*\\(")),
        {QStringLiteral("vd/core/unusable_place.cpp"), QStringLiteral("vd/core/damaged_file.cpp")});
}

// What a folder holds, one line an entry, links not followed.
QStringList folderState(const QString& folder)
{
    QStringList state;
    for (const QString& name :
         QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name))
        state << name + QStringLiteral(": ") + standingAt(folder + QLatin1Char('/') + name);
    return state;
}

void clickOn(QWidget& form, const char* name)
{
    auto* label = form.findChild<platform::ui::ClickableLabel*>(QLatin1String(name));
    ASSERT_NE(label, nullptr) << name;
    QTest::mouseClick(label, Qt::LeftButton);
}

// What the user does before the action, an action of its own: opening the
// options.
void prepareAction(UserAction action)
{
    if (action == UserAction::OptionsSave)
        OPTIONS_frmOptions::Invoke();
}

// Runs the action as the user asks for it.
void runAction(UserAction action)
{
    switch (action) {
    case UserAction::MarketChange:
        modMain::SaveMarket(QStringLiteral("ASX"), true, QStringLiteral("ASX"));
        return;
    case UserAction::OptionsSave:
        OPTIONS_frmOptions::existing()->lblSave_Click();
        return;
    case UserAction::SymbolAlertCheck:
        // As a price entered, the wizard's Finish and a buy check it, the
        // list of what could not be checked shown after.
        windowHooks().checkAlerts(kAlertSymbol);
        CD_frmExceptionHandler::EXCEPTION_Display();
        return;
    case UserAction::AlertsDialog:
        CD_frmAlerts::Invoke(kAlertSymbol)->Unload();
        return;
    case UserAction::Import: {
        CD_frmDataProcessor& import = CD_frmDataProcessor::instance();
        import.Invoke(false);
        import.lblStart_Click();
        // What the window's timer does once Start has set it going.
        import.tmrMain_Timer();
        import.lblExit_Click();
        return;
    }
    case UserAction::FilterRun: {
        // The list of alerts shown again and the condition chosen anew.
        modMarketWatch::Filter_CLEAR();
        modMarketWatch::Filter_ADD(QStringLiteral("MA (1 days)"), QStringLiteral(">"), QStringLiteral("0"));
        marketWatch().currentWatchList = QStringLiteral("ALERTS");
        MARKET_frmFilterDesigner& designer = MARKET_frmFilterDesigner::instance();
        designer.Show();
        clickOn(designer, "lblApply");
        return;
    }
    }
}

class ActionReads : public ShellProgram, public ::testing::WithParamInterface<ActionReadRow> {
protected:
    void SetUp() override
    {
        ShellProgram::SetUp();
        copyStagedInstallation();
    }

    void plantFile(const ActionRead& read, Planted planted)
    {
        for (const auto& [needed, bytes] : read.needs)
            writeFile(needed, bytes);
        const QString at = path(read.file);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(at).path()));
        QFile::remove(at);
        switch (planted) {
        case Planted::Folder:
            ASSERT_TRUE(QDir().mkdir(at));
            break;
        case Planted::Fifo:
            ASSERT_EQ(::mkfifo(QFile::encodeName(at).constData(), 0644), 0);
            break;
        case Planted::LinkOutside: {
            ASSERT_TRUE(m_outside.isValid());
            QFile elsewhere(m_outside.filePath(QStringLiteral("elsewhere")));
            ASSERT_TRUE(elsewhere.open(QIODevice::WriteOnly));
            ASSERT_EQ(elsewhere.write(QByteArray(400, 'x')), 400);
            elsewhere.close();
            ASSERT_TRUE(QFile::link(elsewhere.fileName(), at));
            break;
        }
        default:
            FAIL() << "not a file";
        }
    }

    // The information file of the alert symbol with the refused condition
    // in its first slot, its alerts active; the list of alerts holds it.
    static void storeRefusedAlert()
    {
        CompanyInfoRecord record = modStockData::READ_Info(kAlertSymbol);
        alert_slots::fill(record.Alerts[0], QStringLiteral("MA (1 days)"), 2, QStringLiteral("0"));
        record.AlertActive = -1;
        record.HasAlerts = -1;
        modStockData::Write_Info(kAlertSymbol, record);
    }

    // Starts the program answering every box of the start, which tells the
    // places it met once a run; gives the boxes' texts.
    QStringList startTellingPlaces()
    {
        auto& seam = platform::ui::modalSeam();
        seam.reset();
        seam.setScriptActive(true);
        startProgram();
        QStringList texts;
        for (const auto& box : seam.shown())
            texts << box.text;
        seam.reset();
        finishStart();
        return texts;
    }

    // The texts of the boxes the action showed, every box answered as it
    // comes.
    static QStringList boxesOf(UserAction action)
    {
        auto& seam = platform::ui::modalSeam();
        seam.reset();
        seam.setScriptActive(true);
        prepareAction(action);
        seam.reset();
        seam.setScriptActive(true);
        runAction(action);
        QStringList texts;
        for (const auto& box : seam.shown())
            texts << box.text;
        seam.reset();
        return texts;
    }

    QTemporaryDir m_outside;
};

} // namespace

TEST(ActionReadTellers, every_source_file_that_tells_once_a_run_has_an_entry)
{
    QStringList listed;
    for (const ActionRead& read : actionReads())
        if (!listed.contains(read.teller))
            listed << read.teller;
    listed.sort();
    EXPECT_EQ(listed, tellersInSource());
}

TEST_P(ActionReads, each_action_tells_the_place_once_by_its_path_and_reason_and_leaves_it)
{
    const ActionRead& read = GetParam().read;
    if (!GetParam().skipped.isEmpty())
        GTEST_SKIP() << read.teller.toStdString() << ": " << GetParam().skipped.toStdString();
    const Planted planted = *GetParam().planted;
    const UserAction action = *GetParam().action;
    QString place;
    QString told;
    // What the action must leave as it was: the planted file's folder, or
    // the refused condition as stored.
    std::function<QStringList()> kept;
    if (planted == Planted::RefusedAlert || planted == Planted::RefusedFilter) {
        ASSERT_NO_FATAL_FAILURE(startQuietly());
        storeRefusedAlert();
        place = planted == Planted::RefusedAlert ? *modStockData::infoFilePath(kAlertSymbol)
                                                 : QStringLiteral("the filter list");
        told = QStringLiteral("%1 in %2 is not used, %3").arg(kRefusedCondition, place, reasonOf(planted));
        kept = [] {
            const AlertCondition slot = modStockData::READ_Info(kAlertSymbol).Alerts[0];
            return QStringList{slot.Operand1.text().trimmed(), QString::number(slot.Operator),
                               slot.Operand2.text().trimmed()};
        };
    } else {
        ASSERT_NO_FATAL_FAILURE(plantFile(read, planted));
        place = path(read.file);
        told = QStringLiteral("The file %1 %2: %3.").arg(place, read.told, reasonOf(planted));
        EXPECT_EQ(startTellingPlaces().filter(told).size(), 1) << "the start tells it once";
        kept = [folder = QFileInfo(place).path()] { return folderState(folder); };
    }
    const QStringList before = kept();
    for (int time = 1; time <= 2; ++time) {
        const QStringList texts = boxesOf(action);
        EXPECT_EQ(texts.filter(place).size(), 1) << "time " << time << ": " << texts.join(u'\n').toStdString();
        EXPECT_EQ(texts.filter(told).size(), 1) << "time " << time << ": " << told.toStdString();
    }
    EXPECT_EQ(kept(), before);
}

INSTANTIATE_TEST_SUITE_P(ActionReadRows, ActionReads, ::testing::ValuesIn(actionReadRows()),
                         [](const auto& info) { return rowName(info.param); });

namespace {
using MarketChange = ShellProgram;

QStringList sectorNames()
{
    QStringList names;
    for (const SectorListEntry& entry : SectorList())
        names << entry.Name;
    return names;
}
} // namespace

// The market left is saved first: a save its files refuse stops the change
// before anything of the new market is read, and says so.
TEST_F(MarketChange, a_change_whose_portfolio_save_is_refused_leaves_the_market_as_it_was)
{
    copyStagedInstallation();
    copyDemoData();
    ASSERT_NO_FATAL_FAILURE(startQuietly());
    // A folder at the new market's sector list: read, it would be told.
    const QString newSectors = path("Data/Sectors/NZX/Sectors.vds");
    ASSERT_TRUE(QFile::remove(newSectors) && QDir().mkdir(newSectors));
    const QString folder = path("Data/Portfolio Data/ASX");
    ASSERT_TRUE(QDir().rename(folder, path("elsewhere")));
    ASSERT_TRUE(QFile::link(path("elsewhere"), folder));
    const QString sectorsFile = core().SectorsFile;
    const QStringList sectors = sectorNames();
    ASSERT_GT(sectors.size(), 1);

    ModalScript script;
    script.answerMessageBox(CD_frmMsgbox::Ok);
    modMain::SaveMarket(QStringLiteral("ASX"), true, QStringLiteral("NZX"));
    QStringList texts;
    for (const auto& box : script.shown())
        texts << box.text;
    EXPECT_EQ(texts, QStringList{QStringLiteral("The folder %1 is a symbolic link or not a folder; it is not used. The "
                                                "portfolios were not saved. The market was not changed.")
                                     .arg(folder)});
    EXPECT_EQ(core().SectorsFile.toStdString(), sectorsFile.toStdString());
    EXPECT_EQ(sectorNames(), sectors);
    EXPECT_EQ(core().MarketName, QStringLiteral("Australian Securities Exchange"));
    EXPECT_EQ(core().PortfolioPath, folder + QLatin1Char('/'));
}
