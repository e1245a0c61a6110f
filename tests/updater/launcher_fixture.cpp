/*
 * Sets up a throwaway installation in which the launcher can run inside the test or as a process
 * of its own, and reads back what it did. SetUp builds on the base installation, adds a shell
 * script in place of the main program, registers the staged libraries and points the launcher's
 * shared state at the folder. The processes leave their traces in text files there: boxes.txt for
 * the dialogs and vd-started.txt for starts of the main program. The query methods read those
 * files, the registry or the folder tree afresh on each call, so they show the state at that
 * moment.
 */
#include "tests/updater/launcher_fixture.h"

#include "tests/support/program/handle_paths.h"

#include "updater/update_registry.h"
#include "updater/vendrel/launcher_state.h"
#include "vd/core/modRegistry.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

namespace {
// Writes beside the script itself, whatever the working directory is, and appends, so each start
// adds a line. Two starts without arguments leave "started 0" twice.
const char* const standInMainProgram = "#!/bin/sh\necho \"started $#\" >> \"$(dirname \"$0\")/vd-started.txt\"\n";
}

void LauncherInstallation::SetUp()
{
    // Comes first because path() and root() below refer to the installation that the base class
    // makes.
    TempInstallation::SetUp();
    QDir().mkpath(path(QStringLiteral("Data/Update/Temp")));
    ASSERT_TRUE(QFile::link(stagedInstallation() + QStringLiteral("/Arkbel.so"), path(QStringLiteral("Arkbel.so"))));
    writeFile(QStringLiteral("vd"), standInMainProgram);
    // The script needs the execute bit to be started as a program; the other permissions are kept
    // as they are.
    QFile::setPermissions(path(QStringLiteral("vd")), QFile::permissions(path(QStringLiteral("vd")))
                                                         | QFileDevice::ExeOwner);
    registerStagedLibraries();
    // Clears what an earlier test left in the launcher's shared state. The program folder is set
    // afterwards, so that the reset cannot undo it.
    vendrel::resetLauncher();
    vendrel::launcher().setProgramFolder(root());
}

void LauncherInstallation::TearDown()
{
    // Every box the launcher and the downloader showed as processes.
    expectNoHandlePaths(QString::fromUtf8(readFile(QStringLiteral("boxes.txt"))), QStringLiteral("boxes.txt"));
    // The check above has to read boxes.txt while the installation still exists, so the base class
    // is torn down last.
    vendrel::resetLauncher();
    TempInstallation::TearDown();
}

void LauncherInstallation::writePatch(const QString& name, const std::optional<std::vector<PatchStep>>& steps,
                                      const PatchPayload& payload, const QStringList& executables)
{
    ASSERT_TRUE(buildPatch(path(QStringLiteral("Data/Update/") + name), steps, payload, executables))
        << name.toStdString();
}

void LauncherInstallation::installStagedProgram(const QString& program) const
{
    // QFile::copy does not overwrite, so an earlier copy has to go first; this lets a test run the
    // launcher more than once.
    QFile::remove(path(program));
    EXPECT_TRUE(QFile::copy(stagedInstallation() + QLatin1Char('/') + program, path(program)));
    for (const char* library : {"libvd_com.so", "libvd_registry.so"}) {
        const QString name = QString::fromLatin1(library);
        // A library already in place is kept, so a test can put its own there beforehand, and a
        // second call does not fail on an existing link.
        if (!QFile::exists(path(name))) {
            EXPECT_TRUE(QFile::link(stagedInstallation() + QLatin1Char('/') + name, path(name)));
        }
    }
}

QProcessEnvironment LauncherInstallation::programEnvironment(QProcessEnvironment environment) const
{
    // insert replaces an existing value, so these two settings win over whatever the caller's
    // environment holds under the same names.
    environment.insert(QStringLiteral("VD_MODAL_LOG"), path(QStringLiteral("boxes.txt")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

int LauncherInstallation::runLauncherProcess(const QProcessEnvironment& environment,
                                             const std::function<void()>& inChild)
{
    installStagedProgram(QStringLiteral("vendrel"));
    QProcess process;
    process.setProcessEnvironment(programEnvironment(environment));
    // The modifier runs in the child between fork and exec, so what it changes affects the
    // launcher and not the test process.
    if (inChild)
        process.setChildProcessModifier(inChild);
    process.start(path(QStringLiteral("vendrel")), {});
    // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
    // function that returns int. A run longer than 60 seconds counts as a failure.
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    return process.exitCode();
}

QStringList LauncherInstallation::boxes() const
{
    // Skipping empty parts keeps the newline after the last box from adding an empty entry.
    return QString::fromUtf8(readFile(QStringLiteral("boxes.txt"))).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool LauncherInstallation::patchWaits(const QString& name) const
{
    return QFileInfo::exists(path(QStringLiteral("Data/Update/") + name));
}

void LauncherInstallation::setRegistryText(const QString& key, const QString& valueName, const QString& text) const
{
    vd::modRegistry::RegistrySetKeyValue(platform::registry::HKEY_LOCAL_MACHINE, key, valueName, text, 1);
}

QString LauncherInstallation::revision(const QString& valueName) const
{
    const auto value =
        vd::modRegistry::RegistryGetKeyValue(platform::registry::HKEY_LOCAL_MACHINE, updater::kVendrelKey, valueName);
    // The marker text makes a missing value visible in a failed comparison; mark() does the same
    // for its own key.
    return value.isEmpty() ? QStringLiteral("<missing>") : value.toText();
}

QString LauncherInstallation::mark(const QString& valueName) const
{
    const auto value = vd::modRegistry::RegistryGetKeyValue(platform::registry::HKEY_LOCAL_MACHINE,
                                                            updater::kDownloadMarksKey, valueName);
    return value.isEmpty() ? QStringLiteral("<missing>") : value.toText();
}

QStringList LauncherInstallation::mainProgramStarts() const
{
    return QString::fromUtf8(readFile(QStringLiteral("vd-started.txt"))).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

bool LauncherInstallation::mainProgramStarted(int waitMs) const
{
    // Checks again and again while events are processed and returns as soon as the first line
    // appears, so the full wait is spent only when no start is recorded.
    return QTest::qWaitFor([this] { return !mainProgramStarts().isEmpty(); }, waitMs);
}

std::map<QString, QByteArray> LauncherInstallation::snapshot(const QString& folder)
{
    std::map<QString, QByteArray> files;
    // System makes the iterator list fifos and broken links too. Links to folders are not
    // followed, so nothing outside the folder is visited through them.
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const QString relative = QDir(folder).relativeFilePath(info.filePath());
        // Has to be tested first: isDir and isFile look through a link at its target, so a linked
        // library would otherwise be recorded with its contents.
        if (info.isSymLink()) {
            files[relative] = "-> " + info.symLinkTarget().toUtf8();
        } else if (info.isDir()) {
            // The closing slash tells an empty folder from an empty file: "Data/" against "Data",
            // both with empty contents.
            files[relative + QLatin1Char('/')] = QByteArray();
        } else if (!info.isFile()) {
            files[relative] = "<not a plain file>"; // a fifo is never opened: that would wait for a writer
        } else {
            QFile file(info.filePath());
            files[relative] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
        }
    }
    return files;
}

std::map<QString, QByteArray> LauncherInstallation::installationSnapshot() const
{
    std::map<QString, QByteArray> files = snapshot(root());
    std::erase_if(files, [](const auto& entry) {
        // Only lock files directly in Data count as markers: "Data/a.lock" has one slash and is
        // dropped, "Data/Sub/a.lock" has two and stays.
        const bool marker = entry.first.startsWith(QLatin1String("Data/")) && entry.first.count(QLatin1Char('/')) == 1
                            && entry.first.endsWith(QLatin1String(".lock"));
        // The prefix also matches the entry "Data/Update/" for the folder itself. Likewise, any
        // name that begins with "registry.reg" is left out, not just the file of exactly that
        // name.
        return entry.first.startsWith(QLatin1String("Data/Update/")) || marker
               || entry.first.startsWith(QLatin1String("registry.reg")) || entry.first == QLatin1String("boxes.txt")
               || entry.first == QLatin1String("vd-started.txt");
    });
    return files;
}
