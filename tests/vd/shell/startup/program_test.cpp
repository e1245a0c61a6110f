// The program as a whole process, started from a temporary installation
// folder that holds only the program, its libraries and the market list.
#include "platform/shell/instance_marker.h"
#include "vd/core/modRegistry.h"
#include "vd/core/modSettings.h"
#include "vd/core/modTimer.h"
#include "tests/support/program/temp_installation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include <cctype>
#include <csignal>
#include <ostream>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace {
class ProgramProcess : public TempInstallation {
protected:
    void SetUp() override
    {
        TempInstallation::SetUp();
        for (const QString& name : QDir(stagedInstallation()).entryList({"vd", "*.so"}, QDir::Files))
            ASSERT_TRUE(QFile::copy(stagedInstallation() + "/" + name, path(name))) << name.toStdString();
        QDir().mkpath(path("Data/Markets"));
        ASSERT_TRUE(QFile::copy(stagedInstallation() + "/Data/Markets/Markets.vdm", path("Data/Markets/Markets.vdm")));
        m_environment = QProcessEnvironment::systemEnvironment();
        m_environment.insert("QT_QPA_PLATFORM", "offscreen");
        m_environment.insert("VENDREL_REGISTRY", path("registry.reg"));
    }

    // Starts the program with runtime and temporary folders of its own,
    // named after `who`: the programs of one installation must meet whatever
    // their environments.
    void start(QProcess& program, const QString& who)
    {
        for (const QString& folder : {who + "-runtime", who + "-tmp"}) {
            QDir().mkpath(path(folder));
            QFile::setPermissions(path(folder), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        }
        QProcessEnvironment environment = m_environment;
        environment.insert("XDG_RUNTIME_DIR", path(who + "-runtime"));
        environment.insert("TMPDIR", path(who + "-tmp"));
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(root());
        program.start(path("vd"), {});
        ASSERT_TRUE(program.waitForStarted(120000));
    }

    // Whether a process other than this test holds the running marker of
    // the installation.
    bool markerHeld()
    {
        const int data = ::open(QFile::encodeName(path("Data")).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        const bool held = platform::shell::InstanceMarker::test(data, "VD_APP_RUNNING").kind
                          == platform::shell::MarkerState::HeldByAnother;
        ::close(data);
        return held;
    }

    QProcessEnvironment m_environment;
};
} // namespace

TEST_F(ProgramProcess, first_start_builds_the_folders_a_second_start_ends_at_once_and_kill_frees_the_marker)
{
    QProcess first;
    start(first, "first");
    QTRY_VERIFY_WITH_TIMEOUT(markerHeld(), 120000);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(path("Data/Watch Lists/NZX")).isDir(), 120000);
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
    QTRY_VERIFY_WITH_TIMEOUT(!markerHeld(), 120000);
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
        QTRY_VERIFY_WITH_TIMEOUT(markerHeld(), 120000);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(path("Data/Settings")).isDir(), 120000);
        ::kill(static_cast<pid_t>(first.processId()), SIGKILL);
        EXPECT_TRUE(first.waitForFinished(120000));
        QTRY_VERIFY_WITH_TIMEOUT(!markerHeld(), 120000);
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
    QTRY_VERIFY_WITH_TIMEOUT(markerHeld(), 120000);
    const auto boxes = [this] {
        QFile log(path("boxes.log"));
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    };
    QTRY_VERIFY_WITH_TIMEOUT(boxes().count("Refused Setting") == 3, 120000);
    // The start goes on with the market used instead, past the schedule, up
    // to the portfolios it makes in that market's folder.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(path("Data/Portfolio Data/ASX/Portfolio.vdt")), 120000);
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
    QTRY_VERIFY_WITH_TIMEOUT(markerHeld(), 120000);
    ::kill(static_cast<pid_t>(program.processId()), SIGKILL);
    EXPECT_TRUE(program.waitForFinished(120000));
}

namespace {
// Something planted where the program keeps a data file or a folder: a link
// (a user who keeps the data elsewhere), a folder, or a file.
struct Planted {
    enum Kind { Link, Folder, File };
    const char* place; // below the installation folder
    Kind kind;
    const char* told;   // what the box says after the place's path
    bool setAside;      // moved to a dated name beside itself, else left as it is
};

const char* kindName(Planted::Kind kind)
{
    return kind == Planted::Link ? "link" : kind == Planted::Folder ? "folder" : "file";
}

void PrintTo(const Planted& planted, std::ostream* out)
{
    *out << kindName(planted.kind) << " at " << planted.place;
}

class PlantedAtDataPlace : public ProgramProcess, public testing::WithParamInterface<Planted> {
protected:
    // Plants the link, to a file that holds something, the folder or the
    // file, in an installation with its desktop template (unless planted
    // in place of a folder above it), so that the desktop page is written.
    void plant()
    {
        const QString templates = "Data/HTML/TEMPLATE_Desktop/";
        if (!templates.startsWith(QString(GetParam().place) + '/')) {
            QDir().mkpath(path(templates));
            ASSERT_TRUE(QFile::copy(stagedInstallation() + "/" + templates + "Default.html",
                                    path(templates + "Default.html")));
        }
        const QString target = path(GetParam().place);
        QFile::remove(target);
        QDir().mkpath(QFileInfo(target).path());
        if (GetParam().kind == Planted::Folder) {
            ASSERT_TRUE(QDir().mkpath(target));
            return;
        }
        QDir().mkpath(path("elsewhere"));
        QFile kept(GetParam().kind == Planted::Link ? path("elsewhere/kept") : target);
        ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
        kept.write(QByteArray(400, 'k'));
        kept.close();
        if (GetParam().kind == Planted::Link)
            ASSERT_TRUE(QFile::link(path("elsewhere/kept"), target));
    }

    QString boxes() const
    {
        QFile log(path("boxes.log"));
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }

    // What stands at `where` now, as planted.
    static Planted::Kind standing(const QString& where)
    {
        const QFileInfo info(where);
        return info.isSymLink() ? Planted::Link : info.isDir() ? Planted::Folder : Planted::File;
    }
};
} // namespace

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
    QTRY_VERIFY_WITH_TIMEOUT((boxes().contains("Increase Screen Resolution") && boxes().contains(told))
                                 || program.state() != QProcess::Running,
                             120000);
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
        Planted{"Data/Portfolio Data/ASX/Portfolio.commit", Planted::Folder, " is damaged and was not read: it is a folder.", true},
        Planted{"Data/URL/Favourites.commit", Planted::Folder, " is damaged and was not read: it is a folder.", true},
        Planted{"Data/Portfolio Data/ASX", Planted::Link, " is a symbolic link or not a folder; it is not used.", false},
        Planted{"Data/HTML", Planted::Link, " is a symbolic link or not a folder; it is not used.", false},
        Planted{"Data/Help/TOTD", Planted::File, " is a symbolic link or not a folder; it is not used.", false},
        Planted{"Data/Incoming/ASX", Planted::File, " is a symbolic link or not a folder; it is not used.", false},
        Planted{"Data/Backup", Planted::Link, " is a symbolic link or not a folder; it is not used.", false},
        Planted{"Data/Update", Planted::File, " is a symbolic link or not a folder; it is not used.", false}),
    [](const testing::TestParamInfo<Planted>& info) {
        std::string name = std::string(kindName(info.param.kind)) + "_at_" + info.param.place;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });
