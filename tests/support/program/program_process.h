// The program as a whole process, started from a temporary installation
// folder that holds only the program, its libraries and the market list,
// and driven as a user drives it: its boxes logged and answered from a file,
// its controls pressed by the window driver.
#pragma once

#include "platform/shell/instance_marker.h"
#include "tests/support/program/handle_paths.h"
#include "tests/support/program/temp_installation.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTest>

#include <csignal>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// The steps of a user who opens the backup wizard from the modules menu.
inline const QString kOpenBackupWizard = "lblModules;lstMenu=Backup Wizard;";
// The steps of a user who opens the data processor from the modules menu
// and starts the import of the files waiting in the incoming folder.
inline const QString kImportIncoming = "lblModules;lstMenu=Data Processor;lblStart";

// A setting the program keeps in the store, as every start saves it, and
// as changeStoredSettings changes it behind the program's back.
inline const char kPeriodInStore[] = "\"DefaultChartingPeriod\"=\"300\"";
inline const char kPeriodChanged[] = "\"DefaultChartingPeriod\"=\"299\"";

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

    // Every box log the programs left in the installation (named "*.log")
    // is checked for handle paths before the installation goes.
    void TearDown() override
    {
        for (const QString& name : QDir(root()).entryList({"*.log"}, QDir::Files)) {
            QFile log(path(name));
            if (log.open(QIODevice::ReadOnly))
                expectNoHandlePaths(QString::fromUtf8(log.readAll()), name);
        }
        TempInstallation::TearDown();
    }

    // Starts the program with runtime and temporary folders of its own,
    // named after `who`: the programs of one installation must meet whatever
    // their environments. `inChild` runs in the new process before the
    // program does.
    void start(QProcess& program, const QString& who, const std::function<void()>& inChild = {})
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
        if (inChild)
            program.setChildProcessModifier(inChild);
        expectNoHandlePathsInErrorOutput(program, who);
        program.start(path(m_executable), {});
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

    // Kills the program when it still runs (a process id of 0 would be
    // this test's own process group).
    static void end(QProcess& program)
    {
        if (program.state() != QProcess::NotRunning && program.processId() > 0)
            ::kill(static_cast<pid_t>(program.processId()), SIGKILL);
        EXPECT_TRUE(program.state() == QProcess::NotRunning || program.waitForFinished(120000));
    }

    // The boxes the program showed, one a line, from its VD_MODAL_LOG.
    QString boxes() const
    {
        QFile log(path("boxes.log"));
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }

    // Starts the program with its boxes logged and waits until `reached`
    // holds or the program has ended; false when neither came in time.
    template <typename Reached> bool startUntil(QProcess& program, Reached reached)
    {
        m_environment.insert("VD_MODAL_LOG", path("boxes.log"));
        start(program, "program");
        return QTest::qWaitFor([&] { return reached() || program.state() != QProcess::Running; }, 120000);
    }

    // Runs the program with the window driver pressing `steps` (names as
    // VD_TEST_PRESS takes them), the boxes logged and answered from
    // `answers` (lines as VD_MODAL_ANSWERS takes them).
    void startDriven(QProcess& program, const QString& steps, const QString& answers,
                     const std::function<void()>& inChild = {})
    {
        QFile file(path("answers.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(answers.toUtf8());
        file.close();
        m_environment.insert("VD_MODAL_LOG", path("boxes.log"));
        m_environment.insert("VD_MODAL_ANSWERS", path("answers.txt"));
        m_environment.insert("VD_TEST_PRESS", steps);
        m_environment.insert("LD_PRELOAD", (QStringList{WINDOW_DRIVER_PATH} + m_preloadedBeside).join(u':'));
        start(program, "program", inChild);
    }

    // Changes a setting in the store as another writer would (a new file
    // renamed over it): only the program's save puts it back.
    void changeStoredSettings()
    {
        QByteArray stored = readFile("registry.reg");
        ASSERT_TRUE(stored.contains(kPeriodInStore)) << "no setting to change";
        stored.replace(kPeriodInStore, kPeriodChanged);
        writeFile("registry.reg.new", stored);
        ASSERT_EQ(::rename(QFile::encodeName(path("registry.reg.new")).constData(),
                           QFile::encodeName(path("registry.reg")).constData()),
                  0);
    }

    // The user a program started by a test runs as where a file must not
    // be its user's.
    static constexpr uid_t kOtherUser = 65534;

    // Gives the installation to the other user, with a home and the
    // folders start() makes of its own, for a program that becomes that
    // user before it runs (becomeOtherUser).
    void giveToOtherUser()
    {
        for (const char* folder : {"home", "program-runtime", "program-tmp"})
            QDir().mkpath(path(QString::fromLatin1(folder)));
        giveTo(kOtherUser);
        ::chmod(QFile::encodeName(root()).constData(), 0755);
        for (const char* variable : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
            m_environment.insert(QString::fromLatin1(variable), path(QStringLiteral("home")));
    }

    // Run in a new process before its program: it becomes the other user,
    // or ends.
    static void becomeOtherUser()
    {
        if (::setgid(kOtherUser) != 0 || ::setuid(kOtherUser) != 0)
            ::_exit(126);
    }

    QProcessEnvironment m_environment;
    // The libraries a driven program has preloaded beside the window driver.
    QStringList m_preloadedBeside;
    // The staged program that start() runs, copied into the installation.
    QString m_executable = QStringLiteral("vd");
};

// Whether the process has put its own handler on SIGTERM: from then on the
// signal ends it as its Exit does, with the settings saved.
inline bool catchesTermination(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGTERM - 1)) & 1;
    return false;
}
