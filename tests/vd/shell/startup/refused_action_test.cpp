// A user's action whose write is refused part-way is one unit: the program
// as a whole process, driven through its windows, its place refused and then
// put right while it runs. After a refusal the files and memory are as
// before the action, so the dialog's next press acts as a first press, a
// Cancel changes nothing, and the exit's save stores nothing of it: the data
// files end byte-identical to the same action done once cleanly (or not at
// all), at the exit and at the next start.
#include "tests/support/builders/builders.h"
#include "tests/support/program/child_mounts.h"
#include "tests/support/program/file_differences.h"
#include "tests/support/program/immutable_flag.h"
#include "tests/support/program/program_process.h"
#include "vd/market_data/CompanyInfoRecord.h"

#include <QDirIterator>
#include <QRegularExpression>

#include <map>

#include <unistd.h>

namespace {

// The file the test makes once it has put the refused place right; the
// driver's step "^lifted" waits for it.
const QString kLifted = QStringLiteral("lifted");
const QString kWaitForLift = QStringLiteral("^lifted");
// How long the program may take over its steps on a loaded machine.
constexpr int kWaitMs = 120000;

const QString kFavourites = QStringLiteral("Data/URL");
const QString kPriceFolder = QStringLiteral("Data/Price Data/ASX");
const QString kPriceFile = QStringLiteral("Data/Price Data/ASX/_ZQA.vdd");

// The steps to the web view's favourites, and those of the add dialog
// filled for a link "One more" under the heading "News".
const QStringList kOpenWebView = {QStringLiteral("picView[4]")};
const QStringList kAddLink = {QStringLiteral("lblAdd"), QStringLiteral("cmbHeader=News"),
                              QStringLiteral("txtName=One more"), QStringLiteral("txtURL=http://127.0.0.1:9/more")};
const QStringList kAddHeading = {QStringLiteral("lblAdd"), QStringLiteral("cmbType=Heading Item"),
                                 QStringLiteral("txtName=Research")};
const QStringList kEditHeading = {QStringLiteral("lstURLs=News"), QStringLiteral("lblEdit"),
                                  QStringLiteral("txtName=Newer")};
// The add dialog opened and cancelled: pressed only once the dialog before
// it has closed, as every other window is disabled while it is open.
const QStringList kDialogClosed = {QStringLiteral("lblAdd"), QStringLiteral("lblCancel")};
// The steps to Rename Company for ZQA, renamed ZQN.
const QStringList kOpenRename = {QStringLiteral("lblModules"), QStringLiteral("lstMenu=Information Manager"),
                                 QStringLiteral("lstSymbols=ZQA"), QStringLiteral("lblRenameCompany"),
                                 QStringLiteral("txtNewSymbol=ZQN"), QStringLiteral("txtNewName=Renamed")};
// Pressed once the rename is done: the manager lists the new symbol.
const QStringList kRenamed = {QStringLiteral("lstSymbols=ZQN")};
// A rename onto a symbol with files would be agreed to.
const QString kReplaceAgreed = QStringLiteral("message box\tConfirm Rename\t6");

const QString kFavouritesNotSaved = QStringLiteral("The favourites were not saved.");
// What a refused rename says it left undone.
const QString kNotRenamed = QStringLiteral("The symbol was not renamed.");
// The cause a box of an immutable place names.
const QString kNotPermitted = QStringLiteral("Operation not permitted");

using DataFiles = std::map<QString, QByteArray>;

// What differs in `actual` from `expected` on one line, empty when nothing does.
QString describe(const DataFiles& expected, const DataFiles& actual)
{
    return fileDifferences(expected, actual).join(QStringLiteral("; "));
}

class RefusedAction : public ProgramProcess {
protected:
    void TearDown() override
    {
        liftRefusals();
        ProgramProcess::TearDown();
    }

    // The installation of a user with the favourites heading "News" of one
    // link, who holds ZQA and keeps its information, a month of its prices,
    // a watch list and a chart set of it.
    void seed()
    {
        const QByteArray link = QByteArray("Old").leftJustified(50, ' ')
                                + QByteArray("http://127.0.0.1:9/old").leftJustified(300, ' ');
        writeFile(kFavourites + QStringLiteral("/News.vdu"), link);
        QDir().mkpath(path(QStringLiteral("Data/Info/ASX")));
        writeFile(QStringLiteral("Data/Info/ASX/_ZQA.vdi"),
                  vd::encodeCompanyInfoRecord(builders::info(QStringLiteral("ZQA"), 4, -1)));
        QDir().mkpath(path(kPriceFolder));
        std::vector<vd::PriceRecord> bars;
        for (QDate day(2024, 3, 1); day < QDate(2024, 4, 1); day = day.addDays(1))
            if (day.dayOfWeek() <= Qt::Friday)
                bars.push_back(builders::priceBar(QStringLiteral("ZQA"), day, 2));
        builders::writePriceFile(path(kPriceFile), bars);
        vd::PortfolioEntry kept = builders::portfolio(QStringLiteral("Kept"), 1000);
        kept.Holdings.push_back(builders::holding(QStringLiteral("ZQA"), 100, 2));
        kept.Holdings.back().PortfolioNumber = 1;
        builders::writePortfolioFiles(path(QStringLiteral("Data/Portfolio Data/ASX")), {kept});
        writeFile(QStringLiteral("Data/Watch Lists/ASX/Kept.vdl"),
                  QByteArray("ZQA").leftJustified(15, ' ') + QByteArray("ZQC").leftJustified(15, ' '));
        writeFile(QStringLiteral("Data/Chart Sets/ASX/Mine.vdc"),
                  QByteArray(6, '\0') + QByteArray("ZQA - Price ()").leftJustified(150, ' '));
        // The desktop page the program shows at its start.
        const QString page = QStringLiteral("Data/HTML/TEMPLATE_Desktop/Default.html");
        QDir().mkpath(QFileInfo(path(page)).path());
        QFile::copy(stagedInstallation() + u'/' + page, path(page));
    }

    // A fresh installation as seed() makes it: no data, settings or logs of
    // an earlier run.
    void reseed()
    {
        QDir(path(QStringLiteral("Data"))).removeRecursively();
        for (const QString& file : {QStringLiteral("registry.reg"), QStringLiteral("boxes.log"), kLifted})
            QFile::remove(path(file));
        QDir().mkpath(path(QStringLiteral("Data/Markets")));
        ASSERT_TRUE(QFile::copy(stagedInstallation() + QStringLiteral("/Data/Markets/Markets.vdm"),
                                path(QStringLiteral("Data/Markets/Markets.vdm"))));
        seed();
    }

    // The user's data files, by their path below the installation: the
    // favourites, the market's information, prices, watch lists, chart sets
    // and portfolios.
    DataFiles dataFiles() const
    {
        DataFiles files;
        for (const char* folder : {"Data/URL", "Data/Info", "Data/Price Data", "Data/Watch Lists", "Data/Chart Sets",
                                   "Data/Portfolio Data"}) {
            QDirIterator found(path(QString::fromLatin1(folder)), QDir::Files | QDir::Hidden,
                               QDirIterator::Subdirectories);
            while (found.hasNext()) {
                const QString file = found.next().mid(root().size() + 1);
                files[file] = readFile(file);
            }
        }
        return files;
    }

    // Makes `place` immutable until liftRefusals(); false when it cannot be.
    bool refuse(const QString& place)
    {
        if (!setImmutable(path(place), true))
            return false;
        m_refused << place;
        return true;
    }

    // Puts the refused places right, then tells the driver so.
    void liftRefusals()
    {
        for (const QString& place : m_refused)
            setImmutable(path(place), false);
        m_refused.clear();
        writeFile(kLifted, QByteArray());
    }

    // Runs the program pressing `steps`, its boxes answered by `answers`
    // (and the others left unanswered). Once `refusals` boxes naming
    // `refused` were shown, the refused places are put right; once the last
    // step was pressed, the program ends as the user ends it (its exit saves
    // what memory holds). `whileRunning` runs before that end. The log:
    // boxes and steps in their order.
    QStringList run(const QStringList& steps, const QStringList& answers = {}, const QString& refused = {},
                    int refusals = 0, const std::function<void(qint64 pid)>& whileRunning = {},
                    const std::function<void()>& inChild = {})
    {
        m_environment.insert(QStringLiteral("VD_TEST_PRESS_LOG"), path(QStringLiteral("boxes.log")));
        QFile::remove(path(QStringLiteral("boxes.log")));
        QProcess program;
        startDriven(program, steps.join(u';'), answers.join(u'\n') + u'\n', inChild);
        const auto log = [this] { return boxes().split(u'\n', Qt::SkipEmptyParts); };
        if (refusals > 0) {
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return log().filter(refused).size() >= refusals || program.state() != QProcess::Running; },
                kWaitMs));
            liftRefusals();
        }
        // Each step is logged as the driver presses it.
        const qsizetype stepCount = steps.join(u';').split(u';', Qt::SkipEmptyParts).size();
        const auto stepsPressed = [&] { return log().filter(QRegularExpression(QStringLiteral("^pressed\t"))).size(); };
        const bool done = QTest::qWaitFor(
            [&] { return stepsPressed() >= stepCount || program.state() != QProcess::Running; }, kWaitMs);
        EXPECT_TRUE(done && program.state() == QProcess::Running)
            << "the program did not reach its last step: " << log().join(u'\n').toStdString();
        if (whileRunning && program.state() == QProcess::Running)
            whileRunning(program.processId());
        if (program.state() == QProcess::Running)
            ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
        if (!program.waitForFinished(kWaitMs))
            end(program);
        return log();
    }

    // The data files once `steps` ran cleanly in a fresh installation: what
    // the action done once stores. The installation is fresh again after.
    DataFiles doneCleanly(const QStringList& steps, const QStringList& answers = {})
    {
        reseed();
        run(steps, answers);
        const DataFiles files = dataFiles();
        reseed();
        return files;
    }

    // The files are as `expected` at the exit, and stay so through the next
    // start and its exit.
    void expectStoredAsAtTheNextStart(const DataFiles& expected)
    {
        EXPECT_EQ(describe(expected, dataFiles()).toStdString(), "") << "at the exit";
        run({QStringLiteral("lblClock")});
        EXPECT_EQ(describe(expected, dataFiles()).toStdString(), "") << "at the next start";
    }

    QStringList m_refused;
};

} // namespace

// A link added under a heading while the favourites folder refuses writes:
// each Save is told, and the link is stored once by the press that follows
// the folder put right, never once for every press before.
TEST_F(RefusedAction, a_link_saved_twice_in_vain_is_stored_once_when_the_folder_is_put_right)
{
    const DataFiles expected =
        doneCleanly(kOpenWebView + kAddLink + QStringList{QStringLiteral("lblSave")} + kDialogClosed);
    if (!refuse(kFavourites))
        GTEST_SKIP() << "this file system or this process cannot make a folder immutable";
    const QStringList log = run(kOpenWebView + kAddLink
                                    + QStringList{QStringLiteral("lblSave"), QStringLiteral("lblSave"), kWaitForLift,
                                                  QStringLiteral("lblSave")}
                                    + kDialogClosed,
                                {}, kFavouritesNotSaved, 2);
    EXPECT_EQ(log.filter(kFavouritesNotSaved).size(), 2) << log.join(u'\n').toStdString();
    expectStoredAsAtTheNextStart(expected);
}

// A heading refused once is not in the favourites: the press after the
// folder is put right stores it, where the heading kept from the refused
// press made it a name in use ("Name Error").
TEST_F(RefusedAction, a_heading_refused_once_is_stored_by_the_next_press_without_a_name_error)
{
    const DataFiles expected =
        doneCleanly(kOpenWebView + kAddHeading + QStringList{QStringLiteral("lblSave")} + kDialogClosed);
    if (!refuse(kFavourites))
        GTEST_SKIP() << "this file system or this process cannot make a folder immutable";
    const QStringList log = run(kOpenWebView + kAddHeading
                                    + QStringList{QStringLiteral("lblSave"), kWaitForLift, QStringLiteral("lblSave")}
                                    + kDialogClosed,
                                {}, kFavouritesNotSaved, 1);
    EXPECT_TRUE(log.filter(QStringLiteral("Name Error")).isEmpty()) << log.join(u'\n').toStdString();
    expectStoredAsAtTheNextStart(expected);
}

// What a refused favourites dialog held is not stored by the exit, the
// folder put right before it: neither a rename cancelled after its refusal
// nor a link refused twice whose dialog is still open.
TEST_F(RefusedAction, the_exit_stores_nothing_of_a_refused_favourites_dialog_cancelled_or_left_open)
{
    const DataFiles untouched = doneCleanly(kOpenWebView);
    const struct {
        const char* what;
        QStringList steps;
        int refusals;
    } cases[] = {
        {"a heading's rename refused, then cancelled",
         kOpenWebView + kEditHeading
             + QStringList{QStringLiteral("lblSave"), QStringLiteral("lblCancel"), kWaitForLift},
         1},
        {"a link refused twice, its dialog left open",
         kOpenWebView + kAddLink + QStringList{QStringLiteral("lblSave"), QStringLiteral("lblSave"), kWaitForLift},
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reseed();
        if (!refuse(kFavourites))
            GTEST_SKIP() << "this file system or this process cannot make a folder immutable";
        const QStringList log = run(c.steps, {}, kFavouritesNotSaved, c.refusals);
        EXPECT_EQ(log.filter(kFavouritesNotSaved).size(), c.refusals) << log.join(u'\n').toStdString();
        expectStoredAsAtTheNextStart(untouched);
    }
}

// Rename Company with a price folder too full for the new price file: the
// box says the symbol was not renamed, and every file of the rename is as it
// was (the information file of ZQA is not moved to ZQN and removed), so
// that a second press meets ZQA as the first did, with no question about
// data of ZQN to replace.
TEST_F(RefusedAction, a_rename_refused_by_a_full_price_folder_leaves_every_file_as_it_was)
{
    seed();
    const QByteArray priceFolder = QFile::encodeName(path(kPriceFolder));
    if (!child_mounts::mayMount(child_mounts::mountFull, priceFolder.constData()))
        GTEST_SKIP() << "this process may not mount a file system (a mount namespace of its own needs the right to "
                        "administer the system)";
    const DataFiles before = dataFiles();
    DataFiles seenByProgram;
    const QStringList log = run(
        kOpenRename + QStringList{QStringLiteral("lblOK"), QStringLiteral("lblOK"), QStringLiteral("lblExit")},
        {kReplaceAgreed}, {}, 0,
        [&](qint64 pid) {
            // The full folder is the program's own: read through its root.
            const QString itsRoot = QStringLiteral("/proc/%1/root").arg(pid);
            for (const QString& name : QDir(itsRoot + path(kPriceFolder)).entryList(QDir::Files | QDir::Hidden)) {
                QFile file(itsRoot + path(kPriceFolder) + u'/' + name);
                if (file.open(QIODevice::ReadOnly))
                    seenByProgram[kPriceFolder + u'/' + name] = file.readAll();
            }
        },
        [priceFolder] {
            if (!child_mounts::ownNamespace() || !child_mounts::mountFull(priceFolder.constData()))
                ::_exit(126);
        });
    const QStringList refusals = log.filter(QStringLiteral("No space left on device"));
    ASSERT_EQ(refusals.size(), 2) << log.join(u'\n').toStdString();
    for (const QString& box : refusals) {
        EXPECT_TRUE(box.contains(QStringLiteral("_ZQN.vdd"))) << box.toStdString();
        EXPECT_TRUE(box.contains(kNotRenamed)) << box.toStdString();
    }
    EXPECT_TRUE(log.filter(QStringLiteral("Confirm Rename")).isEmpty()) << log.join(u'\n').toStdString();
    DataFiles after = dataFiles();
    for (auto it = after.begin(); it != after.end();)
        it = it->first.startsWith(kPriceFolder) ? after.erase(it) : std::next(it);
    after.insert(seenByProgram.begin(), seenByProgram.end());
    // The portfolios are saved at the exit: their holdings are ZQA's still,
    // which a start that saves them unchanged shows.
    DataFiles expected = before;
    for (const auto& [file, bytes] : after)
        if (file.startsWith(QStringLiteral("Data/Portfolio Data/")))
            expected[file] = bytes;
    EXPECT_EQ(describe(expected, after).toStdString(), "");
    EXPECT_TRUE(after.count(QStringLiteral("Data/Info/ASX/_ZQA.vdi")));
}

// Rename Company refused at its last step, the removal of ZQA's price file,
// then pressed again with the file put right: renamed once, every file as a
// rename done once cleanly leaves it; refused, then closed and the program
// ended with the file put right: nothing renamed, in the files or in the
// holdings the exit saves.
TEST_F(RefusedAction, a_rename_refused_once_is_done_once_by_the_next_press_and_not_at_all_after_its_exit)
{
    const QStringList renameOnce = kOpenRename + QStringList{QStringLiteral("lblOK")} + kRenamed;
    const DataFiles renamed = doneCleanly(renameOnce, {kReplaceAgreed});
    const DataFiles untouched = doneCleanly({QStringLiteral("lblClock")});
    ASSERT_NE(describe(renamed, untouched).toStdString(), "");
    const struct {
        const char* what;
        QStringList steps;
        const DataFiles& expected;
    } cases[] = {
        {"pressed again",
         kOpenRename + QStringList{QStringLiteral("lblOK"), kWaitForLift, QStringLiteral("lblOK")} + kRenamed, renamed},
        {"closed", kOpenRename + QStringList{QStringLiteral("lblOK"), QStringLiteral("lblExit"), kWaitForLift},
         untouched},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        reseed();
        if (!refuse(kPriceFile))
            GTEST_SKIP() << "this file system or this process cannot make a file immutable";
        const QStringList log = run(c.steps, {kReplaceAgreed, kReplaceAgreed}, kNotPermitted, 1);
        const QStringList refusals = log.filter(kNotPermitted);
        ASSERT_EQ(refusals.size(), 1) << log.join(u'\n').toStdString();
        EXPECT_TRUE(refusals.first().contains(kNotRenamed)) << refusals.first().toStdString();
        EXPECT_TRUE(log.filter(QStringLiteral("Confirm Rename")).isEmpty()) << log.join(u'\n').toStdString();
        expectStoredAsAtTheNextStart(c.expected);
    }
}

// A restore none of whose files could be put in place (the price file it
// would replace cannot be replaced) says so and that nothing was restored,
// never that a restart takes its changes into effect; the program goes on
// with its data as they were.
TEST_F(RefusedAction, a_restore_that_placed_nothing_says_so_and_does_not_restart)
{
    seed();
    const QString archive = path(QStringLiteral("out/prices.zip"));
    QDir().mkpath(path(QStringLiteral("out")));
    ASSERT_EQ(QProcess::execute(QStringLiteral("python3"),
                                {QStringLiteral("-c"),
                                 QStringLiteral("import sys,zipfile\nz=zipfile.ZipFile(sys.argv[1],'w')\n"
                                                "z.writestr('_ZQA.vdd','restored')\n"),
                                 archive}),
              0);
    const QByteArray current = readFile(kPriceFile);
    if (!refuse(kPriceFile))
        GTEST_SKIP() << "this file system or this process cannot make a file immutable";
    const QStringList log =
        run(QStringList{kOpenBackupWizard + QStringLiteral("lblRestore"), QStringLiteral("lblSelectAll"),
                        QStringLiteral("lblOK"), QStringLiteral("lblModules")},
            {QStringLiteral("open file dialog\tSelect archive:\t") + archive,
             QStringLiteral("message box\tRestore Confirmation\t6")});
    const QString shown = log.join(u'\n');
    EXPECT_TRUE(log.filter(QStringLiteral("Restart Required")).isEmpty()) << shown.toStdString();
    const QStringList told = log.filter(QStringLiteral("message box\tRestore Error\t"));
    ASSERT_EQ(told.size(), 1) << shown.toStdString();
    EXPECT_TRUE(told.first().contains(QStringLiteral("_ZQA.vdd"))) << told.first().toStdString();
    EXPECT_TRUE(told.first().endsWith(QStringLiteral("Nothing was restored."))) << told.first().toStdString();
    EXPECT_EQ(readFile(kPriceFile), current);
}
