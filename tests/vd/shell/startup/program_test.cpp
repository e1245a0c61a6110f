// The program as a whole process, started from a temporary installation
// folder that holds only the program, its libraries and the market list.
#include "tests/support/program/program_process.h"

#include "platform/shell/instance_marker.h"
#include "vd/core/modRegistry.h"
#include "vd/core/modSettings.h"
#include "vd/core/modTimer.h"
#include "tests/support/builders/builders.h"
#include "tests/support/program/child_mounts.h"
#include "tests/support/program/planted_place.h"
#include "tests/support/program/planted_place_snapshot.h"
#include "tests/support/program/temp_installation.h"
#include "tests/support/program/program_process.h"
#include "vd/core/record_codec.h"
#include "vd/market_data/CompanyInfoRecord.h"
#include "vd/portfolio/modPortfolio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <cctype>
#include <csignal>
#include <functional>
#include <iostream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

TEST_F(ProgramProcess, first_start_builds_the_folders_a_second_start_ends_at_once_and_kill_frees_the_marker)
{
    QProcess first;
    start(first, "first");
    ASSERT_TRUE(QTest::qWaitFor([&] { return markerHeld(); }, 120000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(path("Data/Watch Lists/NZX")).isDir(); }, 120000));
    EXPECT_TRUE(QFileInfo(path("Data/Help/TOTD/Excluded")).isDir());

    QProcess second;
    start(second, "second");
    EXPECT_TRUE(second.waitForFinished(120000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);

    ::kill(static_cast<pid_t>(first.processId()), SIGKILL);
    EXPECT_TRUE(first.waitForFinished(120000));
    // A helper process that the browser engine had just forked, and that has
    // not yet replaced itself with its own program, shares the marker's open
    // file until it does; on a busy machine that can take a moment after the
    // killed program is gone.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !markerHeld(); }, 120000));
}

// Stored values the program cannot use do not stop its start: with the
// market set to a code of no listed market, a number and a yes/no setting
// that do not convert, and a schedule of never-run entries, the program
// comes up, tells the user once per refused value, and keeps running.
TEST_F(ProgramProcess, a_start_with_unusable_stored_values_reports_them_and_stays_up)
{
    m_environment.insert("VD_MODAL_LOG", path("boxes.log"));
    {
        QProcess first; // writes the default settings
        start(first, "first");
        ASSERT_TRUE(QTest::qWaitFor([&] { return markerHeld(); }, 120000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(path("Data/Settings")).isDir(); }, 120000));
        ::kill(static_cast<pid_t>(first.processId()), SIGKILL);
        EXPECT_TRUE(first.waitForFinished(120000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !markerHeld(); }, 120000));
    }
    const QByteArray store = qgetenv("VENDREL_REGISTRY");
    qputenv("VENDREL_REGISTRY", path("registry.reg").toUtf8());
    const QString settings = vd::modSettings::settingsKeyPath();
    const auto storeText = [](const QString& key, const QString& name, const QString& text) {
        vd::modRegistry::RegistrySetKeyValue(platform::registry::HKEY_LOCAL_MACHINE, key, name, text, 1);
    };
    storeText(settings + "\\UserSettings\\General", "Market", "ZZZ");
    storeText(settings + "\\UserSettings\\General", "ShowTOTD", "maybe");
    storeText(settings + "\\Portfolio", "DefaultBkrFeeDollar", "x");
    qputenv("VENDREL_REGISTRY", store);
    vd::ScheduleRecord never{QString("Nightly").leftJustified(25), 0, QString("Day(s)").leftJustified(9), 1};
    QFile schedule(path("Data/Settings/Schedule.vd_"));
    ASSERT_TRUE(schedule.open(QIODevice::WriteOnly));
    schedule.write(vd::encodeScheduleRecord(never).repeated(2000));
    schedule.close();
    QFile::remove(path("boxes.log"));

    QProcess program;
    start(program, "program");
    ASSERT_TRUE(QTest::qWaitFor([&] { return markerHeld(); }, 120000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return boxes().count("Refused Setting") == 3; }, 120000));
    // The start goes on with the market used instead, past the schedule, up
    // to the portfolios it makes in that market's folder.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return QFileInfo::exists(path("Data/Portfolio Data/ASX/Portfolio.vdt")); }, 120000));
    EXPECT_EQ(program.state(), QProcess::Running);
    const QString shown = boxes();
    EXPECT_FALSE(shown.contains("Fatal Program Error")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("\"ZZZ\"") && shown.contains("\"ASX\" is used instead")) << shown.toStdString();
    ::kill(static_cast<pid_t>(program.processId()), SIGKILL);
    EXPECT_TRUE(program.waitForFinished(120000));
}

// While a launcher holds its marker (it applies patches), the program does
// not start: it says why, leaves its own marker free and builds nothing.
// Once the launcher is gone it starts.
TEST_F(ProgramProcess, a_start_while_the_launcher_applies_patches_is_refused_with_the_reason)
{
    m_environment.insert("VD_MODAL_LOG", path("boxes.log"));
    QDir().mkpath(path("Data"));
    const int data = ::open(QFile::encodeName(path("Data")).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_EQ(platform::shell::InstanceMarker::acquire(data, "VD_LAUNCHER_RUNNING").kind,
              platform::shell::MarkerState::HeldHere);
    QProcess program;
    start(program, "program");
    EXPECT_TRUE(program.waitForFinished(120000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    QFile log(path("boxes.log"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString shown = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(shown.contains("Vendrel is being updated and cannot start until the update is finished"))
        << shown.toStdString();
    EXPECT_FALSE(markerHeld());
    EXPECT_FALSE(QFileInfo::exists(path("Data/Settings")));

    platform::shell::InstanceMarker::release("VD_LAUNCHER_RUNNING");
    ::close(data);
    start(program, "program");
    ASSERT_TRUE(QTest::qWaitFor([&] { return markerHeld(); }, 120000));
    ::kill(static_cast<pid_t>(program.processId()), SIGKILL);
    EXPECT_TRUE(program.waitForFinished(120000));
}

namespace {
// The program with its registry file in a folder of its own ("config"),
// as the user's configuration folder holds it, and its boxes logged.
class SettingsFileProcess : public ProgramProcess {
protected:
    void SetUp() override
    {
        ProgramProcess::SetUp();
        QDir().mkpath(path("config"));
        m_environment.insert("VENDREL_REGISTRY", registryFile());
        m_environment.insert("VD_MODAL_LOG", path("boxes.log"));
    }

    QString registryFile() { return path("config/registry.reg"); }

    // Starts the program and waits until it is up and SIGTERM would end it
    // as its Exit does; false when it ended before.
    bool startAndWaitUntilUp(QProcess& program, const QString& who)
    {
        start(program, who);
        (void)QTest::qWaitFor(
            [&] { return program.state() == QProcess::NotRunning || catchesTermination(program.processId()); },
            120000);
        return program.state() == QProcess::Running && catchesTermination(program.processId());
    }

    void killAndWait(QProcess& program)
    {
        ::kill(static_cast<pid_t>(program.processId()), SIGKILL);
        EXPECT_TRUE(program.waitForFinished(120000));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !markerHeld(); }, 120000));
    }

    // Every value below the Settings key, as "key\name=text", in the
    // registry's order; empty when there is no Settings key.
    QStringList storedSettings()
    {
        const QByteArray store = qgetenv("VENDREL_REGISTRY");
        qputenv("VENDREL_REGISTRY", registryFile().toUtf8());
        QStringList found;
        listValues(vd::modSettings::settingsKeyPath(), found);
        qputenv("VENDREL_REGISTRY", store);
        return found;
    }

private:
    static void listValues(const QString& keyPath, QStringList& found)
    {
        using namespace platform::registry;
        HKEY key = nullptr;
        if (RegOpenKeyEx(HKEY_LOCAL_MACHINE, keyPath, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
            return;
        QString name;
        QByteArray data;
        for (DWORD i = 0; RegEnumValue(key, i, &name, nullptr, &data) == ERROR_SUCCESS; ++i)
            found << keyPath + "\\" + name + "=" + textFromValueBytes(data);
        QStringList subKeys;
        for (DWORD i = 0; RegEnumKey(key, i, &name) == ERROR_SUCCESS; ++i)
            subKeys << name;
        RegCloseKey(key);
        for (const QString& subKey : subKeys)
            listValues(keyPath + "\\" + subKey, found);
    }
};
} // namespace

namespace {
// Something planted where the program keeps a data file or a folder: a link
// (a user who keeps the data elsewhere), a folder, or a file.
struct Planted {
    enum Kind { Link, Folder, File, FolderLink };
    const char* place; // below the installation folder
    Kind kind;
    const char* told = nullptr; // what the box says after the place's path
    bool setAside = false;      // moved to a dated name beside itself, else left as it is
};

const char* kindName(Planted::Kind kind)
{
    return kind == Planted::Link         ? "link"
           : kind == Planted::Folder     ? "folder"
           : kind == Planted::FolderLink ? "folder_link"
                                         : "file";
}

void PrintTo(const Planted& planted, std::ostream* out)
{
    *out << kindName(planted.kind) << " at " << planted.place;
}

class PlantingProcess : public ProgramProcess {
protected:
    // Plants the link, to a file that holds something (or to a folder), the
    // folder or the file, in an installation with its desktop template
    // (unless planted in place of a folder above it), so that the desktop
    // page is written.
    void plant(const Planted& planted)
    {
        const QString templates = "Data/HTML/TEMPLATE_Desktop/";
        if (!templates.startsWith(QString(planted.place) + '/')) {
            QDir().mkpath(path(templates));
            ASSERT_TRUE(QFile::exists(path(templates + "Default.html"))
                        || QFile::copy(stagedInstallation() + "/" + templates + "Default.html",
                                       path(templates + "Default.html")));
        }
        const QString target = path(planted.place);
        QFile::remove(target);
        QDir().mkpath(QFileInfo(target).path());
        if (planted.kind == Planted::Folder) {
            ASSERT_TRUE(QDir().mkpath(target));
            return;
        }
        if (planted.kind == Planted::FolderLink) {
            ASSERT_TRUE(QDir().mkpath(path("elsewhere/folder")));
            writeFile("elsewhere/folder/kept", "kept");
            ASSERT_TRUE(QFile::link(path("elsewhere/folder"), target));
            return;
        }
        QDir().mkpath(path("elsewhere"));
        QFile kept(planted.kind == Planted::Link ? path("elsewhere/kept") : target);
        ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
        kept.write(QByteArray(400, 'k'));
        kept.close();
        if (planted.kind == Planted::Link) {
            ASSERT_TRUE(QFile::link(path("elsewhere/kept"), target));
        }
    }

    // What stands at `where` now, as planted.
    static Planted::Kind standing(const QString& where)
    {
        const QFileInfo info(where);
        if (info.isSymLink())
            return info.isDir() ? Planted::FolderLink : Planted::Link;
        return info.isDir() ? Planted::Folder : Planted::File;
    }
};

class PlantedAtDataPlace : public PlantingProcess, public testing::WithParamInterface<Planted> {
protected:
    void plant() { PlantingProcess::plant(GetParam()); }
};
} // namespace

// The first start stores its default settings in one save: a start killed
// before any step it takes in the registry's folder (making a file,
// flushing it, renaming it into place, flushing the folder) leaves no
// Settings key, or the whole key an uninterrupted start leaves. A key with
// some values missing would read them as False, 0 or empty and keep them so.
TEST_F(SettingsFileProcess, a_first_start_killed_at_any_registry_file_step_leaves_no_settings_key_or_a_whole_one)
{
    const QString stepLog = path("steps.log");
    std::vector<QStringList> leftByKills;
    QStringList whole;
    for (int killAt = 1; whole.isEmpty(); ++killAt) {
        // Each run a first start: nothing in the registry's folder.
        ASSERT_TRUE(QDir(path("config")).removeRecursively() && QDir().mkpath(path("config")));
        QFile::remove(stepLog);
        m_environment.insert("LD_PRELOAD", FILE_STEP_KILLER_PATH);
        m_environment.insert("VD_STEP_ROOT", path("config"));
        m_environment.insert("VD_STEP_LOG", stepLog);
        m_environment.insert("VD_KILL_AT_STEP", QString::number(killAt));
        QProcess program;
        const bool up = startAndWaitUntilUp(program, "first");
        if (up) {
            killAndWait(program);
            whole = storedSettings();
            ASSERT_FALSE(whole.isEmpty()) << "an uninterrupted first start stored no settings";
            break;
        }
        ASSERT_EQ(program.state(), QProcess::NotRunning) << "the program did not come up";
        ASSERT_EQ(program.exitStatus(), QProcess::CrashExit) << "killed before step " << killAt;
        ASSERT_TRUE(QTest::qWaitFor([&] { return !markerHeld(); }, 120000));
        leftByKills.push_back(storedSettings());
    }
    ASSERT_FALSE(leftByKills.empty());
    for (std::size_t run = 0; run < leftByKills.size(); ++run) {
        SCOPED_TRACE(testing::Message() << "killed before step " << run + 1);
        EXPECT_TRUE(leftByKills[run].isEmpty() || leftByKills[run] == whole) << leftByKills[run].join('\n').toStdString();
    }
}

// A save that fails at a log-out (here the save's temporary name is taken by
// a folder, as a full file system would refuse the file): the program still
// ends as it should, but no one is left to answer a box, so the failure is
// told by the next start, once, as after a display gone.
TEST_F(SettingsFileProcess, a_settings_save_that_fails_at_a_log_out_is_told_by_the_next_start)
{
    QProcess first;
    ASSERT_TRUE(startAndWaitUntilUp(first, "first"));
    ASSERT_TRUE(QDir().mkpath(registryFile() + ".saving"));
    ::kill(static_cast<pid_t>(first.processId()), SIGTERM);
    ASSERT_TRUE(first.waitForFinished(120000));
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_TRUE(QString::fromUtf8(first.readAllStandardError())
                    .contains("The settings could not be saved in \"" + registryFile() + "\""));
    EXPECT_TRUE(QFileInfo::exists(registryFile() + ".unsaved")) << "no mark left for the next start";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !markerHeld(); }, 120000));

    ASSERT_TRUE(QDir().rmdir(registryFile() + ".saving"));
    for (const char* who : {"second", "third"}) {
        QProcess program;
        ASSERT_TRUE(startAndWaitUntilUp(program, who));
        killAndWait(program);
    }
    const QString shown = boxes();
    EXPECT_EQ(shown.count("The settings of the last session could not be saved in \"" + registryFile() + "\""), 1)
        << shown.toStdString();
}

// When a session could not save its settings and could not say so (its
// display gone as it ended), the mark it left beside the registry file
// makes the next start say it, once.
TEST_F(SettingsFileProcess, the_next_start_tells_of_settings_a_session_could_not_save)
{
    QProcess first;
    ASSERT_TRUE(startAndWaitUntilUp(first, "first"));
    killAndWait(first);
    ASSERT_TRUE(QFile(registryFile() + ".unsaved").open(QIODevice::WriteOnly));

    for (const char* who : {"second", "third"}) {
        QProcess program;
        ASSERT_TRUE(startAndWaitUntilUp(program, who));
        killAndWait(program);
    }
    const QString shown = boxes();
    EXPECT_EQ(shown.count("The settings of the last session could not be saved in \"" + registryFile() + "\""), 1)
        << shown.toStdString();
    EXPECT_FALSE(QFileInfo::exists(registryFile() + ".unsaved"));
}

// A save killed before its temporary copy was renamed into place leaves
// that copy; the next start removes it, as it removes every other
// writer's temporary files, and the settings stay those of the file.
TEST_F(SettingsFileProcess, a_start_removes_the_registry_copy_a_killed_save_left)
{
    QProcess first;
    ASSERT_TRUE(startAndWaitUntilUp(first, "first"));
    killAndWait(first);
    const QStringList stored = storedSettings();
    QFile left(registryFile() + ".saving");
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.write("Windows Registry Editor Version 5.00\r\n; cut short");
    left.close();

    QProcess second;
    ASSERT_TRUE(startAndWaitUntilUp(second, "second"));
    EXPECT_FALSE(QFileInfo::exists(registryFile() + ".saving"));
    killAndWait(second);
    EXPECT_EQ(storedSettings(), stored);
}

// A portfolio file that holds more holdings in one portfolio than a
// portfolio may (its pie takes 32,767 slices) starts with one box naming it,
// never a fatal end; the holdings are all kept.
TEST_F(ProgramProcess, a_portfolio_past_the_most_holdings_starts_with_one_box)
{
    vd::PortfolioEntry everything = builders::portfolio(QStringLiteral("Everything"), 1000);
    builders::addHoldings(everything, 1, vd::modPortfolio::kMostHoldings + 1);
    builders::writePortfolioFiles(path("Data/Portfolio Data/ASX"), {everything});
    const qint64 size = QFileInfo(path("Data/Portfolio Data/ASX/Portfolio.vde")).size();

    QProcess program;
    // The start makes the web content's choice file once the main views,
    // with the portfolio on display, are loaded.
    EXPECT_TRUE(startUntil(program, [this] { return QFileInfo::exists(path("Data/Web Content/ASX/Settings.vdn")); }));
    const QString shown = boxes();
    EXPECT_EQ(program.state(), QProcess::Running) << shown.toStdString();
    EXPECT_FALSE(shown.contains("Fatal Program Error")) << shown.toStdString();
    EXPECT_EQ(shown.count("Too Many Holdings"), 1) << shown.toStdString();
    EXPECT_TRUE(shown.contains("\"Everything\": 32,768 holdings")) << shown.toStdString();
    EXPECT_EQ(QFileInfo(path("Data/Portfolio Data/ASX/Portfolio.vde")).size(), size);
    end(program);
}

// A user renames a held symbol onto another held symbol in the information
// manager (its row chosen, the rename button, the new symbol typed, OK).
// Where a portfolio holds both, the two holdings would become one past what
// a holding holds (its transactions, its quantity): one box names each such
// holding and the limit, and nothing is renamed, neither the files nor any
// portfolio, one whose merge alone would fit included. The program goes on.
TEST_F(ProgramProcess, a_rename_that_would_merge_holdings_past_their_limits_is_one_box_and_renames_nothing)
{
    // A holding of `quantity` units filed with `transactions` buys of one unit.
    const auto heldWith = [](const QString& symbol, std::int32_t quantity, int transactions) {
        vd::HoldingEntry h = builders::holding(symbol, quantity, 1);
        h.Transactions.resize(std::size_t(transactions) + 1,
                              builders::transaction(0, vd::TransactionType::Buy, symbol, 1, 1));
        return h;
    };
    const auto holdingBoth = [](const QString& name, vd::HoldingEntry abc, vd::HoldingEntry xyz) {
        vd::PortfolioEntry portfolio = builders::portfolio(name, 1000);
        portfolio.Holdings.push_back(std::move(abc));
        portfolio.Holdings.push_back(std::move(xyz));
        return portfolio;
    };
    constexpr int kHalf = vd::modPortfolio::kMostTransactions / 2 + 1; // two of them: one past the limit
    const QString portfolioFolder = path("Data/Portfolio Data/ASX");
    builders::writePortfolioFiles(
        portfolioFolder,
        {holdingBoth("Fits", heldWith("ABC", 100, 1), heldWith("XYZ", 100, 1)),
         holdingBoth("Trades", heldWith("ABC", 100, kHalf), heldWith("XYZ", 100, kHalf)),
         holdingBoth("Units", heldWith("ABC", 1'500'000'000, 1), heldWith("XYZ", 1'500'000'000, 1))});
    writeFile("Data/Info/ASX/_ABC.vdi", vd::encodeCompanyInfoRecord(builders::info("ABC")));
    builders::writePriceFile(path("Data/Price Data/ASX/_ABC.vdd"),
                             {builders::priceBar("ABC", QDate(2004, 3, 5), 1.5f)});
    const auto stored = [this] {
        QStringList files;
        for (const char* folder : {"Data/Info/ASX", "Data/Price Data/ASX", "Data/Portfolio Data/ASX"})
            for (const QString& name : QDir(path(folder)).entryList(QDir::Files, QDir::Name))
                files << name + ": " + QString::number(qHash(readFile(folder + QString("/") + name)));
        return files;
    };
    const QStringList before = stored();

    QProcess program;
    startDriven(program,
                "lblModules;lstMenu=Information Manager;lstSymbols=ABC;lblRenameCompany;txtNewSymbol=XYZ;lblOK", "");
    // The box, or the new symbol's file of a rename that went ahead, or the end.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return boxes().contains("Rename Company Error") || QFileInfo::exists(path("Data/Info/ASX/_XYZ.vdi"))
                     || program.state() != QProcess::Running; },
        120000));
    const QString shown = boxes();
    EXPECT_EQ(program.state(), QProcess::Running) << shown.toStdString();
    EXPECT_FALSE(shown.contains("Fatal Program Error")) << shown.toStdString();
    EXPECT_EQ(shown.count("Rename Company Error"), 1) << shown.toStdString();
    const QString limits = "a holding can hold:\\n"
                           "\"Trades\": ABC and XYZ together would hold 32,768 transactions, more than the 32,767 "
                           "a holding can number.\\n"
                           "\"Units\": ABC and XYZ together would hold a quantity of 3,000,000,000 units, outside "
                           "the -2,147,483,648 to 2,147,483,647 a holding can store.\\n\\nNothing was renamed.";
    EXPECT_TRUE(shown.contains(limits)) << shown.toStdString();
    EXPECT_EQ(stored(), before);
    end(program);
}

// A provider named in the web content's choices is a file of the market's
// own web-content folder: one that would lead out of it is left out with
// one box, and the start goes on.
TEST_F(ProgramProcess, a_web_content_provider_that_leads_out_of_its_folder_is_refused_with_one_box)
{
    vd::RecordWriter choice(100);
    choice.putText(0, 50, QStringLiteral("../../../out/secret"));
    choice.putText(50, 50, QStringLiteral("Quote"));
    writeFile("Data/Web Content/ASX/Settings.vdn", choice.bytes());
    vd::RecordWriter secret(350);
    secret.putText(0, 50, QStringLiteral("Quote"));
    secret.putText(50, 300, QStringLiteral("https://www.example.com/secret"));
    writeFile("out/secret.vdn", secret.bytes());

    QProcess program;
    EXPECT_TRUE(startUntil(program, [this] { return boxes().contains("Refused Web Content"); }));
    EXPECT_EQ(program.state(), QProcess::Running) << boxes().toStdString();
    EXPECT_EQ(boxes().count("Refused Web Content"), 1) << boxes().toStdString();
    EXPECT_TRUE(boxes().contains("../../../out/secret")) << boxes().toStdString();
    EXPECT_FALSE(boxes().contains("Fatal Program Error")) << boxes().toStdString();
    end(program);
}

namespace {
constexpr uid_t kOtherUser = 65534;

} // namespace

// A user restores price data from an archive that the program may read but
// not write: another user's 0644 file, a file on a read-only mount, a 0444
// file. Through the program's own windows (the modules menu, the backup
// wizard's restore button, the archive chosen, every row marked, applied and
// confirmed) the file is restored and the program starts again on it, with
// no fatal error.
TEST_F(ProgramProcess, a_restore_from_an_archive_the_program_may_only_read_restores_and_starts_again)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "taking the right to write away needs a process that may change its user or its mounts";
    QDir().mkpath(path("out"));
    const QString archive = path("out/prices.zip");
    ASSERT_EQ(QProcess::execute("python3", {"-c",
                                            "import sys,zipfile\n"
                                            "z=zipfile.ZipFile(sys.argv[1],'w')\n"
                                            "z.writestr('_ZQA.vdd','restored')\n",
                                            archive}),
              0);
    const QByteArray outFolder = QFile::encodeName(path("out"));
    const QByteArray archiveFile = QFile::encodeName(archive);
    const QProcessEnvironment environment = m_environment;
    const struct {
        const char* what;
        std::function<bool()> possible; // in this test process
        std::function<void()> prepare;  // in this test process, before the start
        std::function<void()> inChild;  // in the program's process, before it runs
    } cases[] = {
        {"another user's file", [] { return true; },
         [&] {
             // The installation and a home become the other user's, the archive stays the test's.
             for (const char* folder : {"home", "program-runtime", "program-tmp"})
                 QDir().mkpath(path(folder));
             giveTo(kOtherUser);
             ::lchown(archiveFile.constData(), 0, 0);
             ::chmod(archiveFile.constData(), 0644);
             ::chmod(QFile::encodeName(root()).constData(), 0755);
             for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
                 m_environment.insert(variable, path("home"));
         },
         [] {
             if (::setgid(kOtherUser) != 0 || ::setuid(kOtherUser) != 0)
                 ::_exit(126);
         }},
        {"a read-only file system", [&] { return child_mounts::mayMountReadOnly(outFolder.constData()); }, [] {},
         [&] {
             if (!child_mounts::mountReadOnly(outFolder.constData()))
                 ::_exit(126);
         }},
        {"a 0444 file", [] { return true; }, [&] { ::chmod(archiveFile.constData(), 0444); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.possible()) {
            std::cout << "[ SKIPPED  ] " << c.what << ": this process may not mount a folder read-only\n";
            continue;
        }
        writeFile("Data/Price Data/ASX/_ZQA.vdd", "current");
        QFile::remove(path("boxes.log"));
        c.prepare();
        QProcess program;
        startDriven(program, kOpenBackupWizard + "lblRestore;lblSelectAll;lblOK",
                    "open file dialog\tSelect archive:\t" + archive + "\nmessage box\tRestore Confirmation\t6\n",
                    c.inChild);
        // Restored, told so, and started again: the boxes of the first
        // start show once more after the restart's; or the program ended.
        const auto startedAgain = [&] {
            const QString shown = boxes();
            const qsizetype restart = shown.indexOf("\tRestart Required\t");
            return restart >= 0 && shown.indexOf(shown.left(shown.indexOf("open file dialog")), restart) > restart;
        };
        ASSERT_TRUE(QTest::qWaitFor([&] { return startedAgain() || program.state() == QProcess::NotRunning; }, 120000));
        EXPECT_EQ(readFile("Data/Price Data/ASX/_ZQA.vdd"), "restored");
        EXPECT_EQ(program.state(), QProcess::Running);
        const QString shown = boxes();
        EXPECT_FALSE(shown.contains("Fatal Program Error") || shown.contains("Restore Error")) << shown.toStdString();
        end(program);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !markerHeld(); }, 120000));
        giveTo(0);
        ::chmod(archiveFile.constData(), 0644);
        m_environment = environment;
    }
}

// A user backs up price data and chooses as the archive's name an existing
// folder: one box names it and the cause, the folder and what it holds stay,
// the save dialog comes again (cancelled here), and the program goes on.
TEST_F(ProgramProcess, a_backup_onto_a_folder_name_is_refused_in_one_box_and_the_program_goes_on)
{
    writeFile("Data/Price Data/ASX/_ZQA.vdd", "prices");
    writeFile("out/Backup.zip/keep.txt", "kept");
    QProcess program;
    startDriven(program, kOpenBackupWizard + "lblBackupPriceData",
                "save file dialog\tChoose archive location:\t" + path("out/Backup.zip") + "\n");
    // The save dialog is asked for a second time after the box; or the program ended.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return boxes().count("save file dialog") == 2 || program.state() == QProcess::NotRunning; }, 120000));
    EXPECT_EQ(program.state(), QProcess::Running);
    const QString shown = boxes();
    EXPECT_TRUE(shown.contains("message box\tBackup Error\tThe file " + path("out/Backup.zip")
                               + " cannot be written: it is a folder. The archive was not saved there.\n"))
        << shown.toStdString();
    EXPECT_EQ(shown.count("\tBackup Error\t"), 1) << shown.toStdString();
    EXPECT_FALSE(shown.contains("Fatal Program Error"));
    EXPECT_EQ(QDir(path("out")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"Backup.zip"});
    EXPECT_EQ(readFile("out/Backup.zip/keep.txt"), "kept");
    end(program);
}

// A backup killed while it placed its price archive left the temporary
// archive, the note of the placing and the copy beside the user's archive;
// one killed while it built an archive left a part of it; a general backup
// left the files it staged. The next start removes them all, a link among
// them unfollowed, and keeps only the staging folder's folders (a restore
// set aside). Nothing is told.
TEST_F(ProgramProcess, a_start_removes_what_a_killed_backup_left_in_its_staging_folder)
{
    const QString chosen = path("out/Prices.zip");
    writeFile("out/victim", "outside");
    writeFile("out/Prices.zip.copying", "part of the archive");
    writeFile("Data/Backup/Temp/.placing", chosen.toUtf8());
    writeFile("Data/Backup/Temp/TEMP_PriceDataBackup.zip", QByteArray(4096, 'p'));
    writeFile("Data/Backup/Temp/TEMP_InfoBackup.zip", QByteArray(100, 'i'));
    writeFile("Data/Backup/Temp/Portfolio.vde", "staged");
    ASSERT_TRUE(QFile::link(path("out/victim"), path("Data/Backup/Temp/TEMP_Backup.zip")));
    writeFile("Data/Backup/Temp/Restore.damaged-20240102-030405/1/_A.vdd", "set aside");

    QProcess program;
    EXPECT_TRUE(startUntil(program, [this] { return boxes().contains("Increase Screen Resolution"); }));
    const QString shown = boxes();
    EXPECT_EQ(program.state(), QProcess::Running) << shown.toStdString();
    EXPECT_FALSE(shown.contains("Fatal Program Error") || shown.contains("Unusable")) << shown.toStdString();
    EXPECT_EQ(QDir(path("Data/Backup/Temp")).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{"Restore.damaged-20240102-030405"});
    EXPECT_EQ(readFile("Data/Backup/Temp/Restore.damaged-20240102-030405/1/_A.vdd"), "set aside");
    EXPECT_EQ(QDir(path("out")).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{"victim"});
    EXPECT_EQ(readFile("out/victim"), "outside");
    end(program);
}

namespace {
// Writes a zip archive of stored entries, each name with its bytes.
void writeArchive(const QString& archive, const std::vector<std::pair<QString, QByteArray>>& entries)
{
    QStringList arguments{"-c",
                          "import sys,zipfile\n"
                          "z=zipfile.ZipFile(sys.argv[1],'w')\n"
                          "for i in range(2,len(sys.argv),2): z.writestr(sys.argv[i],open(sys.argv[i+1],'rb').read())\n",
                          archive};
    for (const auto& [name, bytes] : entries) {
        QFile file(archive + "." + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();
        arguments << name << file.fileName();
    }
    ASSERT_EQ(QProcess::execute("python3", arguments), 0);
}
} // namespace

// The staging folder of the backup and the restore full (a small file
// system mounted there) or read-only. The price backup names its archive
// by its real path and the system's reason in one box and leaves nothing
// of it; the restore names the folder it could not write in one box; no
// data file changes, nothing waits, and the program goes on.
TEST_F(ProgramProcess, a_backup_and_a_restore_in_a_full_or_read_only_staging_folder_are_told_and_change_nothing)
{
    const QByteArray prices(200 * 1024, 'p');
    writeFile("Data/Price Data/ASX/_ZQA.vdd", prices);
    QDir().mkpath(path("out"));
    const QString source = path("out/prices.zip");
    ASSERT_NO_FATAL_FAILURE(writeArchive(source, {{"_ZQA.vdd", QByteArray(200 * 1024, 'r')}}));
    const QString staging = path("Data/Backup/Temp");
    ASSERT_TRUE(QDir().mkpath(staging));
    const QByteArray stagingFolder = QFile::encodeName(staging);
    const QString archive = staging + "/TEMP_PriceDataBackup.zip";
    const struct {
        const char* what;
        bool (*mount)(const char*);
        QString backupTold;
        QString restoreTold;
    } rows[] = {
        {"full", &child_mounts::mountFull,
         "The file " + path("Data/Price Data/ASX/_ZQA.vdd") + " cannot be added to the archive " + archive
             + ": No space left on device. No backup was made.",
         "The restored files cannot be written to " + staging
             + "/Restore/1: No space left on device. Nothing was restored."},
        {"read-only", &child_mounts::bindReadOnly,
         "The archive " + archive + " cannot be created: Read-only file system. No backup was made.",
         "The folder " + staging + "/Restore cannot be created; it is not used. Nothing was restored."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        if (!child_mounts::mayMount(row.mount, stagingFolder.constData())) {
            std::cout << "[ SKIPPED  ] " << row.what << ": this process may not mount a file system\n";
            continue;
        }
        QFile::remove(path("boxes.log"));
        QProcess program;
        startDriven(program, kOpenBackupWizard + "lblBackupPriceData;lblRestore;lblSelectAll;lblOK",
                    "open file dialog\tSelect archive:\t" + source + "\nmessage box\tRestore Confirmation\t6\n",
                    [&] {
                        if (!child_mounts::ownNamespace() || !row.mount(stagingFolder.constData()))
                            ::_exit(126);
                    });
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return boxes().contains("\tRestore Error\t") || program.state() != QProcess::Running; }, 120000));
        const QString shown = boxes();
        EXPECT_EQ(program.state(), QProcess::Running) << shown.toStdString();
        EXPECT_FALSE(shown.contains("Fatal Program Error")) << shown.toStdString();
        EXPECT_EQ(shown.count("\tBackup Error\t"), 1) << shown.toStdString();
        EXPECT_TRUE(shown.contains("message box\tBackup Error\t" + row.backupTold + "\n")) << shown.toStdString();
        EXPECT_EQ(shown.count("\tRestore Error\t"), 1) << shown.toStdString();
        EXPECT_TRUE(shown.contains("message box\tRestore Error\t" + row.restoreTold + "\n")) << shown.toStdString();
        // The staging folder as the program sees it, in its own mount namespace.
        const QString seen = QString("/proc/%1/root").arg(program.processId()) + staging;
        EXPECT_EQ(QDir(seen).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
        EXPECT_TRUE(readFile("Data/Price Data/ASX/_ZQA.vdd") == prices);
        end(program);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !markerHeld(); }, 120000));
    }
}

// A fifo chosen as the archive to restore: one box names it, nothing waits
// on it, and the program goes on.
TEST_F(ProgramProcess, a_fifo_chosen_as_the_archive_to_restore_is_told_in_one_box_and_nothing_waits)
{
    QDir().mkpath(path("out"));
    const QString fifo = path("out/prices.zip");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0444), 0);
    QProcess program;
    startDriven(program, kOpenBackupWizard + "lblRestore", "open file dialog\tSelect archive:\t" + fifo + "\n");
    const QString told = "The file " + fifo + " cannot be opened and was not read: it is not a plain file. "
                         "Nothing was restored.";
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return boxes().contains("\tOpen Error\t") || program.state() != QProcess::Running; }, 120000));
    const QString shown = boxes();
    EXPECT_EQ(program.state(), QProcess::Running) << shown.toStdString();
    EXPECT_EQ(shown.count("\tOpen Error\t"), 1) << shown.toStdString();
    EXPECT_TRUE(shown.contains("message box\tOpen Error\t" + told + "\n")) << shown.toStdString();
    EXPECT_FALSE(shown.contains("Fatal Program Error")) << shown.toStdString();
    end(program);
}

// A link, a folder or a file where the program keeps a data file or a
// folder does not stop the start: the user is told once which and why, it
// is left unread and as it is (a commit marker, which no save makes a
// folder, is set aside), and the program comes up. The box of the
// interface's first show step (the offscreen screen is small) tells that
// every start stage has run; the desktop page, written by the show step
// after it, is waited for by its own box.
TEST_P(PlantedAtDataPlace, is_told_once_left_as_it_is_and_the_start_comes_up)
{
    m_environment.insert("VD_MODAL_LOG", path("boxes.log"));
    ASSERT_NO_FATAL_FAILURE(plant());
    const QString planted = path(GetParam().place);
    const QString told = planted + GetParam().told;
    QProcess program;
    start(program, "program");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (boxes().contains("Increase Screen Resolution") && boxes().contains(told))
                        || program.state() != QProcess::Running; },
        120000));
    const QString shown = boxes();
    EXPECT_EQ(program.state(), QProcess::Running) << shown.toStdString();
    EXPECT_TRUE(markerHeld());
    EXPECT_TRUE(shown.contains("Increase Screen Resolution")) << shown.toStdString();
    EXPECT_FALSE(shown.contains("Fatal Program Error")) << shown.toStdString();
    // Each box is one line of the log; a box naming the place has its path
    // followed by a blank (a file below it continues with "/").
    EXPECT_EQ(shown.split('\n').filter(planted + ' ').size(), 1) << shown.toStdString();
    EXPECT_TRUE(shown.contains(told)) << shown.toStdString();
    // A process that has ended has no id: a kill of id 0 would end this test's own group.
    if (program.state() == QProcess::Running)
        ::kill(static_cast<pid_t>(program.processId()), SIGKILL);
    program.waitForFinished(120000);
    if (!GetParam().setAside) {
        EXPECT_EQ(standing(planted), GetParam().kind);
        if (GetParam().kind == Planted::FolderLink) {
            EXPECT_EQ(readFile("elsewhere/folder/kept"), "kept");
        }
        return;
    }
    EXPECT_FALSE(QFileInfo(planted).exists());
    const QFileInfo place(planted);
    const QStringList aside = place.dir().entryList({place.fileName() + ".damaged-*"}, QDir::Dirs);
    ASSERT_EQ(aside.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    AtStart, PlantedAtDataPlace,
    testing::Values(
        Planted{"Data/Portfolio Data/ASX/Portfolio.vdp", Planted::Link, " cannot be opened and was not read: it is a link.", false},
        Planted{"Data/Portfolio Data/ASX/Portfolio.vdt", Planted::Link, " cannot be opened and was not read: it is a link.", false},
        Planted{"Data/Sectors/ASX/Sectors.vds", Planted::Link, " cannot be opened and was not read: it is a link.", false},
        Planted{"Data/Portfolio Data/ASX/Portfolio.vdp", Planted::Folder, " cannot be opened and was not read: it is a folder.", false},
        Planted{"Data/HTML/Desktop.html", Planted::Folder, " cannot be written: it is a folder.", false},
        Planted{"Data/Markets/Markets.vdm", Planted::Folder, " cannot be opened and was not read: it is a folder.", false},
        Planted{"Data/Web Content/ASX/Settings.vdn", Planted::Folder, " cannot be opened and was not read: it is a folder.", false},
        Planted{"Data/Settings/Schedule.vd_", Planted::Link, " cannot be opened and was not read: it is a link.", false},
        Planted{"Data/Portfolio Data/ASX/Portfolio.commit", Planted::Folder, " is damaged and was not read: it is a folder.", true},
        Planted{"Data/URL/Favourites.commit", Planted::Folder, " is damaged and was not read: it is a folder.", true},
        Planted{"Data/Portfolio Data/ASX", Planted::Link, " is a symbolic link or not a folder; it is not used.", false},
        Planted{"Data/HTML", Planted::Link, " is a symbolic link or not a folder; it is not used.", false},
        Planted{"Data/Help/TOTD", Planted::File, " is a symbolic link or not a folder; it is not used.", false},
        Planted{"Data/Incoming/ASX", Planted::File, " is a symbolic link or not a folder; it is not used.", false},
        Planted{"Data/Backup", Planted::Link, " is a symbolic link or not a folder; it is not used.", false},
        Planted{"Data/Backup/Temp", Planted::FolderLink, " is a symbolic link or not a folder; it is not used.", false},
        Planted{"Data/Backup/Temp", Planted::File, " is a symbolic link or not a folder; it is not used.", false},
        Planted{"Data/Backup/Temp/Restore", Planted::FolderLink, " is a symbolic link or not a folder; it is not used.", false},
        Planted{"Data/Update", Planted::File, " is a symbolic link or not a folder; it is not used.", false}),
    [](const testing::TestParamInfo<Planted>& info) {
        std::string name = std::string(kindName(info.param.kind)) + "_at_" + info.param.place;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

namespace {

// The bars of one evening for two symbols, waiting in the incoming folder.
const QByteArray kEveningOfTwo = "ZQA,20030107,2,2,2,2,100\nZQB,20030107,3,3,3,3,100\n";

// Something planted where the import works, and what its exception list
// then says: `told` follows the path of `named` (the planted place itself
// when none).
struct PlantedForImport {
    Planted planted;
    const char* named;
    const char* told;
};

void PrintTo(const PlantedForImport& planted, std::ostream* out) { PrintTo(planted.planted, out); }

class PlantedInImport : public PlantingProcess, public testing::WithParamInterface<PlantedForImport> {};
} // namespace

// A link, a folder or a file where the import writes a price file or moves
// the files it has imported does not end the program: the import lists
// which place and why with its other problems, leaves it as it is, and
// imports the rest.
TEST_P(PlantedInImport, is_listed_left_as_it_is_and_the_rest_is_imported)
{
    const Planted& planted = GetParam().planted;
    ASSERT_NO_FATAL_FAILURE(plant(planted));
    writeFile("Data/Incoming/ASX/evening.txt", kEveningOfTwo);
    const QString place = path(planted.place);
    const QString told = path(GetParam().named ? GetParam().named : planted.place) + GetParam().told;
    QProcess program;
    startDriven(program, kImportIncoming, "");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return boxes().contains("exception list") || program.state() != QProcess::Running; }, 120000));
    const QString shown = boxes();
    EXPECT_EQ(program.state(), QProcess::Running) << shown.toStdString();
    EXPECT_FALSE(shown.contains("Fatal Program Error")) << shown.toStdString();
    // A folder refused by its guard is told by the start as well, once.
    EXPECT_EQ(shown.count(told), planted.kind == Planted::FolderLink ? 2 : 1) << shown.toStdString();
    EXPECT_EQ(standing(place), planted.kind);
    // The other symbol's bar is stored: one record; the import file stays
    // to be imported again.
    EXPECT_EQ(QFileInfo(path("Data/Price Data/ASX/_ZQB.vdd")).size(), 49) << shown.toStdString();
    EXPECT_TRUE(QFileInfo::exists(path("Data/Incoming/ASX/evening.txt")));
    end(program);
}

INSTANTIATE_TEST_SUITE_P(
    AtImport, PlantedInImport,
    testing::Values(
        PlantedForImport{{"Data/Price Data/ASX/_ZQA.vdd", Planted::Link}, nullptr,
                         " cannot be opened and was not read: it is a link. It is left as it is; the bars of ZQA were not imported."},
        PlantedForImport{{"Data/Price Data/ASX/_ZQA.vdd", Planted::Folder}, nullptr,
                         " cannot be opened and was not read: it is a folder. It is left as it is; the bars of ZQA were not imported."},
        PlantedForImport{{"Data/Incoming/ASX/Processed", Planted::FolderLink}, nullptr,
                         " is a symbolic link or not a folder; it is not used."}),
    [](const testing::TestParamInfo<PlantedForImport>& info) {
        std::string name = std::string(kindName(info.param.planted.kind)) + "_at_" + info.param.planted.place;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

// A price folder the program may read but not write (here a read-only
// mount): the import lists each price file it could not write and why,
// changes none, and keeps the import file for another import.
TEST_F(ProgramProcess, an_import_into_a_price_folder_that_cannot_be_written_lists_its_files_and_keeps_the_import_file)
{
    writeFile("Data/Price Data/ASX/_ZQA.vdd", "");
    writeFile("Data/Incoming/ASX/evening.txt", kEveningOfTwo);
    const QByteArray prices = QFile::encodeName(path("Data/Price Data/ASX"));
    if (!child_mounts::mayMountReadOnly(prices.constData()))
        GTEST_SKIP() << "this process may not mount a folder read-only";
    QProcess program;
    startDriven(program, kImportIncoming, "", [&] {
        if (!child_mounts::mountReadOnly(prices.constData()))
            ::_exit(126);
    });
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return boxes().contains("exception list") || program.state() != QProcess::Running; }, 120000));
    const QString shown = boxes();
    EXPECT_EQ(program.state(), QProcess::Running) << shown.toStdString();
    EXPECT_FALSE(shown.contains("Fatal Program Error")) << shown.toStdString();
    for (const char* symbol : {"ZQA", "ZQB"})
        EXPECT_EQ(shown.count(path("Data/Price Data/ASX/_") + symbol + ".vdd cannot be written: Read-only file system."), 1)
            << shown.toStdString();
    EXPECT_EQ(readFile("Data/Price Data/ASX/_ZQA.vdd"), "");
    EXPECT_FALSE(QFileInfo::exists(path("Data/Price Data/ASX/_ZQB.vdd")));
    EXPECT_TRUE(QFileInfo::exists(path("Data/Incoming/ASX/evening.txt")));
    end(program);
}

// The user saves the options while a link or a folder stands where the web
// content's choices are kept: one box names the file and why, it is left as
// it is (the link's file unchanged), and the program goes on.
TEST_F(PlantingProcess, an_options_save_onto_a_link_or_folder_at_the_web_content_choices_is_told_and_left)
{
    const QString choices = path("Data/Web Content/ASX/Settings.vdn");
    for (const Planted::Kind kind : {Planted::Link, Planted::Folder}) {
        SCOPED_TRACE(kindName(kind));
        QDir().rmdir(choices);
        QFile::remove(choices);
        QFile::remove(path("boxes.log"));
        ASSERT_NO_FATAL_FAILURE(plant({"Data/Web Content/ASX/Settings.vdn", kind}));
        QProcess program;
        startDriven(program, "lblOptions;lblSave", "");
        const QString told = choices + " cannot be written: it is a " + kindName(kind) + ".";
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return boxes().contains(told) || program.state() != QProcess::Running; }, 120000));
        const QString shown = boxes();
        EXPECT_EQ(program.state(), QProcess::Running) << shown.toStdString();
        EXPECT_FALSE(shown.contains("Fatal Program Error")) << shown.toStdString();
        EXPECT_EQ(shown.count(told), 1) << shown.toStdString();
        EXPECT_EQ(standing(choices), kind);
        if (kind == Planted::Link) {
            EXPECT_EQ(readFile("elsewhere/kept"), QByteArray(400, 'k'));
        }
        end(program);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !markerHeld(); }, 120000));
    }
}

// A folder where the program keeps a list's column arrangement, met when
// the program ends: one box names it and why, it is left as it is, and the
// rest of the end goes on to a clean exit.
TEST_F(SettingsFileProcess, a_folder_at_a_column_file_is_told_at_exit_and_the_program_ends_cleanly)
{
    const QString columns = path("Data/Settings/list_0.vd_");
    writeFile("Data/Settings/list_0.vd_/kept", "kept");
    QProcess program;
    ASSERT_TRUE(startAndWaitUntilUp(program, "program"));
    ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
    ASSERT_TRUE(program.waitForFinished(120000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    const QString shown = boxes();
    EXPECT_FALSE(shown.contains("Fatal Program Error")) << shown.toStdString();
    EXPECT_EQ(shown.count(columns + " cannot be written: it is a folder."), 1) << shown.toStdString();
    EXPECT_EQ(readFile("Data/Settings/list_0.vd_/kept"), "kept");
}

namespace {
// The program with what a user or another program left where a feature
// keeps its folder or its file, driven to that feature; its boxes logged.
class FeaturePlaceProcess : public SettingsFileProcess {
protected:
    // Plants `plant` at `place` (below the installation) before the start;
    // false, with the SKIPPED line printed, when it cannot be shown here.
    bool planted(const QString& place, Plant plant)
    {
        if (const auto skipped = plantAt(path(place), plant, path("outside"))) {
            std::cout << "[  SKIPPED ] " << plantName(plant) << " at " << place.toStdString() << ": "
                      << skipped->toStdString() << "\n";
            return false;
        }
        return true;
    }

    // Stores the program's settings, with the market view (where the filter
    // and watch-list buttons are) as the one shown at the start, by a first
    // start ended at once.
    void startInTheMarketView()
    {
        QProcess first;
        ASSERT_TRUE(startUntilUp(first, {}));
        killAndWait(first);
        const QByteArray store = qgetenv("VENDREL_REGISTRY");
        qputenv("VENDREL_REGISTRY", registryFile().toUtf8());
        constexpr std::int32_t kMarketView = 3;
        vd::modRegistry::RegistrySetKeyValue(platform::registry::HKEY_LOCAL_MACHINE,
                                             vd::modSettings::settingsKeyPath() + "\\General", "DefaultStartupView",
                                             kMarketView, 4);
        qputenv("VENDREL_REGISTRY", store);
        QFile::remove(path("boxes.log"));
    }

    // Starts the program pressing `steps` with `answers`, and waits until a
    // box holds `told` or the program has ended.
    void driveUntilTold(QProcess& program, const QString& steps, const QString& answers, const QString& told,
                        const std::function<void()>& inChild = {})
    {
        startDriven(program, steps, answers, inChild);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return boxes().contains(told) || program.state() != QProcess::Running; }, 120000));
    }

    // The program went on, told `told` in exactly one box, and no fault of
    // its own.
    void expectToldOnceAndRunning(const QProcess& program, const QString& told)
    {
        const QString shown = boxes();
        EXPECT_EQ(program.state(), QProcess::Running) << shown.toStdString();
        EXPECT_FALSE(shown.contains("Fatal Program Error")) << shown.toStdString();
        EXPECT_EQ(shown.split('\n').filter(told).size(), 1) << shown.toStdString();
    }

    // Starts the program with `inChild` run in its process first and waits
    // until SIGTERM would end it as its Exit does.
    bool startUntilUp(QProcess& program, const std::function<void()>& inChild)
    {
        start(program, "program", inChild);
        (void)QTest::qWaitFor(
            [&] { return program.state() == QProcess::NotRunning || catchesTermination(program.processId()); },
            120000);
        return program.state() == QProcess::Running && catchesTermination(program.processId());
    }

    // Ends the program as the system's shutdown does and waits for it.
    static void terminate(QProcess& program)
    {
        ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
        ASSERT_TRUE(program.waitForFinished(120000));
    }
};
} // namespace

// Someone who keeps the market's watch lists in a folder elsewhere, through
// a link, adds the watch list "Mine": one box names the folder and says the
// list was not saved, nothing is written through the link, and the program
// goes on. So for a file at the folder's name and a folder others may write.
TEST_F(FeaturePlaceProcess, a_watch_list_added_in_an_unusable_market_folder_is_one_box_and_the_program_goes_on)
{
    ASSERT_NO_FATAL_FAILURE(startInTheMarketView());
    const QString folder = "Data/Watch Lists/ASX";
    for (const Plant plant : {Plant::LinkToFolderOutside, Plant::FileAtFolderName, Plant::FolderOpenToOthers}) {
        SCOPED_TRACE(plantName(plant));
        QFile::remove(path("boxes.log"));
        ASSERT_TRUE(planted(folder, plant));
        const QString before = standingAt(path(folder));
        QProcess program;
        const QString told = toldOfPlace(path(folder), plant, FileUse::Written) + " The watch list \"Mine\" was not saved.";
        driveUntilTold(program, "lblList;lstMenu=Manage Watch Lists;lblAdd", "input box\t\tMine\n", told);
        expectToldOnceAndRunning(program, told);
        EXPECT_EQ(standingAt(path(folder)), before);
        EXPECT_EQ(standingAt(path("outside")), "a folder of mode 755 holding []");
        end(program);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !markerHeld(); }, 120000));
    }
}

// Opening the filter designer lists the filter sets, making their file when
// there is none. A market folder that is a link, or a set file that cannot
// be read (a folder, a fifo, a link to nowhere, a file its user may not
// read), is one box naming it and why; the program does not wait on a fifo,
// makes no file in place of the link and goes on.
TEST_F(FeaturePlaceProcess, the_filter_designer_opened_over_an_unusable_set_file_or_folder_is_one_box)
{
    ASSERT_NO_FATAL_FAILURE(startInTheMarketView());
    const QString folder = "Data/Filter Sets/ASX";
    const QString file = folder + "/FilterSets.vdf";
    const QProcessEnvironment environment = m_environment;
    for (const Plant plant : {Plant::LinkToFolderOutside, Plant::FolderAtFileName, Plant::Fifo, Plant::LinkToNowhere,
                              Plant::Unreadable}) {
        SCOPED_TRACE(plantName(plant));
        QFile::remove(path("boxes.log"));
        const QString place = plantsAFolder(plant) ? folder : file;
        const bool asAnotherUser = plant == Plant::Unreadable;
        std::function<void()> inChild;
        if (asAnotherUser) {
            // The superuser reads a file of mode 000: the program runs as
            // another user, who owns the installation.
            QDir().mkpath(path(folder));
            QFile unreadable(path(file));
            ASSERT_TRUE(unreadable.open(QIODevice::WriteOnly));
            unreadable.write(QByteArray(4070, 'u'));
            unreadable.close();
            for (const char* home : {"home", "program-runtime", "program-tmp"})
                QDir().mkpath(path(home));
            giveTo(::geteuid() == 0 ? kOtherUser : ::geteuid());
            ::chmod(QFile::encodeName(path(file)).constData(), 0);
            ::chmod(QFile::encodeName(root()).constData(), 0755);
            for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
                m_environment.insert(variable, path("home"));
            if (::geteuid() == 0)
                inChild = [] {
                    if (::setgid(kOtherUser) != 0 || ::setuid(kOtherUser) != 0)
                        ::_exit(126);
                };
        } else {
            ASSERT_TRUE(planted(place, plant));
        }
        const QString before = standingAt(path(place));
        const QString told = toldOfPlace(path(place), plant, FileUse::Read) + " The filter sets were not read.";
        QProcess program;
        driveUntilTold(program, "lblFilter", "", told, inChild);
        expectToldOnceAndRunning(program, told);
        end(program);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !markerHeld(); }, 120000));
        EXPECT_EQ(standingAt(path(place)), before);
        EXPECT_EQ(standingAt(path("outside")), "a folder of mode 755 holding []");
        if (asAnotherUser) {
            giveTo(0);
            m_environment = environment;
        }
        QFile::remove(path(folder));
        QDir(path(folder)).removeRecursively();
    }
}

// The favourites' folder kept elsewhere through a link: every exit ends
// with status 0, names the folder in one box as what it could not save, and
// saves the rest, the lists' column arrangements among them.
TEST_F(FeaturePlaceProcess, an_exit_with_the_favourites_folder_a_link_ends_with_status_0_and_saves_the_rest)
{
    ASSERT_TRUE(planted("Data/URL", Plant::LinkToFolderOutside));
    QProcess program;
    ASSERT_TRUE(startUntilUp(program, {}));
    QFile::remove(path("Data/Settings/list_0.vd_"));
    terminate(program);
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    const QString shown = boxes();
    EXPECT_FALSE(shown.contains("Fatal Program Error")) << shown.toStdString();
    const QString told =
        toldOfPlace(path("Data/URL"), Plant::LinkToFolderOutside, FileUse::Written) + " The favourites were not saved.";
    EXPECT_EQ(shown.split('\n').filter("\tNot Saved\t").size(), 1) << shown.toStdString();
    EXPECT_EQ(shown.split('\n').filter("\tNot Saved\t").value(0).count(told), 1) << shown.toStdString();
    EXPECT_TRUE(QFileInfo::exists(path("Data/Settings/list_0.vd_")));
    EXPECT_EQ(standingAt(path("outside")), "a folder of mode 755 holding []");
}

namespace {
// The data folder, in the calling process's own mount namespace, laid over
// with a small file system of its own (a tmpfs at `fullFolder`, above the
// folder as it was): what the program writes there takes that file
// system's space. Only system calls, so that a new process may run it
// before its program.
struct SmallDataDisk {
    QByteArray data, full, upper, work, options;
    explicit SmallDataDisk(const QString& dataFolder, const QString& fullFolder)
        : data(QFile::encodeName(dataFolder)), full(QFile::encodeName(fullFolder)), upper(full + "/upper"),
          work(full + "/work"), options("lowerdir=" + data + ",upperdir=" + upper + ",workdir=" + work)
    {
        QDir().mkpath(fullFolder);
    }
    bool mount() const
    {
        return child_mounts::ownNamespace() && ::mount("tmpfs", full.constData(), "tmpfs", 0, "size=16m") == 0
               && ::mkdir(upper.constData(), 0755) == 0 && ::mkdir(work.constData(), 0755) == 0
               && ::mount("overlay", data.constData(), "overlay", 0, options.constData()) == 0;
    }
    // Whether a process may lay it here.
    bool possible() const
    {
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(mount() ? 0 : 1);
        int status = 0;
        return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    // Fills the small file system of the running process `pid` to its last byte.
    void fillIn(qint64 pid) const
    {
        QFile filler(QStringLiteral("/proc/%1/root").arg(pid) + QFile::decodeName(full) + "/filler");
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(1 << 16, 'f');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }
};
} // namespace

// With the data folder on a full file system, the exit saves what it can
// (the settings, kept elsewhere), names in one box what it could not, with
// the cause (also on the error output), and ends with status 0.
TEST_F(FeaturePlaceProcess, an_exit_with_the_data_folder_on_a_full_disk_ends_with_status_0_and_one_box)
{
    const SmallDataDisk disk(path("Data"), path("full"));
    if (!disk.possible())
        GTEST_SKIP() << "this process may not lay a file system over a folder";
    QProcess program;
    ASSERT_TRUE(startUntilUp(program, [&] {
        if (!disk.mount())
            ::_exit(126);
    }));
    ASSERT_NO_FATAL_FAILURE(disk.fillIn(program.processId()));
    terminate(program);
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    const QString shown = boxes();
    const QString errors = QString::fromUtf8(program.readAllStandardError());
    EXPECT_FALSE(shown.contains("Fatal Program Error")) << shown.toStdString();
    const QStringList notSaved = shown.split('\n').filter("\tNot Saved\t");
    ASSERT_EQ(notSaved.size(), 1) << shown.toStdString();
    EXPECT_TRUE(notSaved.front().contains("No space left on device")) << shown.toStdString();
    EXPECT_TRUE(notSaved.front().contains("The portfolios were not saved.")) << shown.toStdString();
    EXPECT_TRUE(errors.contains("Vendrel could not save everything as it ended:")) << errors.toStdString();
    EXPECT_TRUE(errors.contains("No space left on device")) << errors.toStdString();
    EXPECT_FALSE(shown.contains("Settings Not Saved")) << shown.toStdString();
}
