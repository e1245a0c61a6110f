// What a change of market reads again, met at every change the user asks
// for: a file that cannot be read is told at each change, once in it, never
// once a run, and left as it is.
//
// The rows come from the source tree: every source file of the program that
// tells something once a run (tellUnusablePlaceOnce, damaged_file::report...,
// damaged_file::firstRefusal) is a teller, and each has an entry below: the
// files a change of market has it read, or why no change meets its place
// twice (none reaches it, or the change mends what it told). A teller without an entry,
// or an entry whose file no longer tells, fails the check, so a new teller is
// a new row.
//
// A row plants its file before the start, which tells it once; then the user
// changes the market twice, and each change shows exactly one box naming the
// file by its path and the reason, and leaves its folder as it was.
#include "tests/vd/shell/shell_program.h"

#include "tests/support/printers.h"
#include "tests/support/program/planted_place_snapshot.h"
#include "vd/core/core_context.h"
#include "vd/core/record_codec.h"
#include "vd/shell/startup.h"
#include "vd/market_data/modSectors.h"
#include "vd/ui_common/CD_frmMsgbox.h"
#include "platform/ui/modal_seam.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <optional>

#include <sys/stat.h>
#include <unistd.h>

using namespace vd;

namespace {

// What is planted at a file's name.
enum class Planted { Folder, Fifo, LinkOutside };

QString reasonOf(Planted planted)
{
    switch (planted) {
    case Planted::Folder:
        return QStringLiteral("it is a folder");
    case Planted::Fifo:
        return QStringLiteral("it is not a plain file");
    case Planted::LinkOutside:
        return QStringLiteral("it is a link");
    }
    return {};
}

// A teller and a file it reads at a change of market, with the files the
// reading needs first (a choice that names the file) and what the box says
// of it; or why no change meets the teller's place twice.
struct MarketFile {
    QString name;
    QString teller;
    QString file = {};
    std::vector<std::pair<QString, QByteArray>> needs = {};
    QString told = QStringLiteral("cannot be opened and was not read");
    QString skipped = {};
};

QByteArray webContentChoice(const QString& provider, const QString& entry)
{
    RecordWriter choice(100);
    choice.putText(0, 50, provider);
    choice.putText(50, 50, entry);
    return choice.bytes();
}

std::vector<MarketFile> marketFiles()
{
    const QString portfolios = QStringLiteral("vd/portfolio/modPortfolio_model.cpp");
    const QString portfolioFolder = QStringLiteral("Data/Portfolio Data/ASX/");
    return {
        {.name = QStringLiteral("sector_list"),
         .teller = QStringLiteral("vd/market_data/modSectors.cpp"),
         .file = QStringLiteral("Data/Sectors/ASX/Sectors.vds")},
        {.name = QStringLiteral("portfolios"), .teller = portfolios, .file = portfolioFolder + "Portfolio.vdp"},
        {.name = QStringLiteral("holdings"), .teller = portfolios, .file = portfolioFolder + "Portfolio.vde"},
        {.name = QStringLiteral("transactions"), .teller = portfolios, .file = portfolioFolder + "Portfolio.vdt"},
        {.name = QStringLiteral("web_content_choices"),
         .teller = QStringLiteral("vd/html_views/web_content.cpp"),
         .file = QStringLiteral("Data/Web Content/ASX/Settings.vdn")},
        {.name = QStringLiteral("web_content_provider"),
         .teller = QStringLiteral("vd/html_views/web_content.cpp"),
         .file = QStringLiteral("Data/Web Content/ASX/Example Finance.vdn"),
         .needs = {{QStringLiteral("Data/Web Content/ASX/Settings.vdn"),
                    webContentChoice(QStringLiteral("Example Finance"), QStringLiteral("Chart"))}}},
        {.name = QStringLiteral("desktop_template"),
         .teller = QStringLiteral("vd/html_views/modDesktop.cpp"),
         .file = QStringLiteral("Data/HTML/TEMPLATE_Desktop/Default.html")},
        {.name = QStringLiteral("desktop_page"),
         .teller = QStringLiteral("vd/html_views/modDesktop.cpp"),
         .file = QStringLiteral("Data/HTML/Desktop.html"),
         .told = QStringLiteral("cannot be written")},
        {.name = QStringLiteral("desktop_quick_links"),
         .teller = QStringLiteral("vd/html_views/installed_desktop_sources.cpp"),
         .file = QStringLiteral("Data/URL/Quick Links.vdu")},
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
        {.name = QStringLiteral("alert_conditions"),
         .teller = QStringLiteral("vd/market_watch/modAlerts.cpp"),
         .skipped = QStringLiteral("alerts are checked by an import, data entry and the alerts dialog, never by a "
                                   "change of market")},
        {.name = QStringLiteral("filter_conditions"),
         .teller = QStringLiteral("vd/market_watch/screening_run.cpp"),
         .skipped = QStringLiteral("a filter's conditions are checked when the filter runs, never by a change of "
                                   "market")},
    };
}

// A row: a file and what is planted at its name (none for a skipped
// teller).
struct MarketFileRow {
    MarketFile file;
    std::optional<Planted> planted;
};

std::vector<MarketFileRow> marketFileRows()
{
    std::vector<MarketFileRow> rows;
    for (const MarketFile& file : marketFiles()) {
        if (!file.skipped.isEmpty())
            rows.push_back({file, std::nullopt});
        else
            for (const Planted planted : {Planted::Folder, Planted::Fifo, Planted::LinkOutside})
                rows.push_back({file, planted});
    }
    return rows;
}

std::string rowName(const MarketFileRow& row)
{
    static const char* const ways[] = {"folder", "fifo", "link_outside"};
    std::string name = row.file.name.toStdString();
    if (row.planted)
        name += std::string("_") + ways[static_cast<int>(*row.planted)];
    return name;
}

void PrintTo(const MarketFileRow& row, std::ostream* out) { *out << rowName(row); }

// The source files that tell something once a run; the tellers' own files
// are not among them.
QStringList tellersInSource()
{
    const QRegularExpression call(
        QStringLiteral("\\b(tellUnusablePlaceOnce|damaged_file::(report\\w+|firstRefusal))\\s*\\("));
    const QStringList own = {QStringLiteral("vd/core/unusable_place.cpp"), QStringLiteral("vd/core/damaged_file.cpp")};
    QStringList tellers;
    QDirIterator it(sourceTree() + QStringLiteral("/vd"), {QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString relative = file.mid(sourceTree().size() + 1);
        QFile source(file);
        if (!own.contains(relative) && source.open(QIODevice::ReadOnly)
            && call.match(QString::fromUtf8(source.readAll())).hasMatch())
            tellers << relative;
    }
    tellers.sort();
    return tellers;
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

class MarketChangeReads : public ShellProgram, public ::testing::WithParamInterface<MarketFileRow> {
protected:
    void SetUp() override
    {
        ShellProgram::SetUp();
        copyStagedInstallation();
    }

    void plant(const MarketFile& file, Planted planted)
    {
        for (const auto& [needed, bytes] : file.needs)
            writeFile(needed, bytes);
        const QString at = path(file.file);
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
        }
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

    QTemporaryDir m_outside;
};

} // namespace

TEST(MarketChangeTellers, every_source_file_that_tells_once_a_run_has_an_entry)
{
    QStringList listed;
    for (const MarketFile& file : marketFiles())
        if (!listed.contains(file.teller))
            listed << file.teller;
    listed.sort();
    EXPECT_EQ(listed, tellersInSource());
}

TEST_P(MarketChangeReads, each_change_tells_the_file_once_by_its_path_and_reason_and_leaves_it)
{
    const MarketFile& market = GetParam().file;
    if (!GetParam().planted)
        GTEST_SKIP() << market.teller.toStdString() << ": " << market.skipped.toStdString();
    const Planted planted = *GetParam().planted;
    ASSERT_NO_FATAL_FAILURE(plant(market, planted));
    const QString file = path(market.file);
    const QString told = QStringLiteral("The file %1 %2: %3.").arg(file, market.told, reasonOf(planted));
    EXPECT_EQ(startTellingPlaces().filter(told).size(), 1) << "the start tells it once";
    const QString folder = QFileInfo(file).path();
    const QStringList before = folderState(folder);
    ModalScript script;
    for (int change = 1; change <= 2; ++change) {
        const std::size_t from = script.shown().size();
        script.answerMessageBox(CD_frmMsgbox::Ok);
        modMain::SaveMarket(QStringLiteral("ASX"), true, QStringLiteral("ASX"));
        QStringList texts;
        for (std::size_t k = from; k < script.shown().size(); ++k)
            texts << script.shown()[k].text;
        EXPECT_EQ(texts.filter(file).size(), 1) << "change " << change << ": " << texts.join(u'\n').toStdString();
        EXPECT_EQ(texts.filter(told).size(), 1) << "change " << change << ": " << told.toStdString();
    }
    EXPECT_EQ(folderState(folder), before);
}

INSTANTIATE_TEST_SUITE_P(MarketFiles, MarketChangeReads, ::testing::ValuesIn(marketFileRows()),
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
