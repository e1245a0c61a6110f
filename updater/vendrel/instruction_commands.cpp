#include "updater/vendrel/instruction_commands.h"

#include "updater/vendrel/launcher_state.h"
#include "updater/vendrel/step_processes.h"

#include "platform/ui/platform_message_box.h"
#include "vd/core/fatal_error.h"
#include "vd/core/file_steps.h"
#include "vd/core/modFileManip.h"
#include "vd/core/seams_context.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>

#include <chrono>
#include <optional>
#include <stdexcept>

#include <sys/stat.h>
#include <unistd.h>

namespace vendrel {

namespace {

QString inFolder(const QString& folder, const QString& relative)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + relative : folder + QLatin1Char('/') + relative;
}

using Permissions = QFileDevice::Permissions;

// The permission bits of the file at `path`, when there is one.
std::optional<Permissions> permissionsOf(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    return QFile::permissions(path);
}

// Copies `source` over `target` (a copy replaces the target), recorded
// first. A file that replaces another keeps that file's permission bits; a
// new file takes those of the source, which the zip library took from the
// patch.
void copyFile(const QString& source, const QString& target, UndoJournal& journal)
{
    if (!QFileInfo(source).isFile())
        VD_FAIL(QStringLiteral("File not found: %1").arg(source));
    const std::optional<Permissions> replaced = permissionsOf(target);
    journal.beforeWrite(target);
    try {
        vd::modFileManip::copyReplacing(source, target);
    } catch (const std::runtime_error& error) {
        VD_FAIL(QString::fromUtf8(error.what()));
    }
    if (!QFile::setPermissions(target, replaced.value_or(QFile::permissions(source))))
        VD_FAIL(QStringLiteral("Permission denied: %1").arg(target));
}

struct Invocation {
    QString program;
    QStringList arguments;
};

// A script whose first line reads "#!interpreter [argument]" runs through
// that interpreter, as the system would start it; anything else is started
// itself.
Invocation invocationOf(const QString& runnable)
{
    QFile file(runnable);
    const QByteArray firstLine = file.open(QIODevice::ReadOnly) ? file.readLine(4096) : QByteArray();
    if (firstLine.startsWith("#!")) {
        const QString line = QString::fromLocal8Bit(firstLine.mid(2)).trimmed();
        const qsizetype blank = line.indexOf(QRegularExpression(QStringLiteral("\\s")));
        const QString interpreter = line.left(blank < 0 ? line.size() : blank);
        const QString argument = blank < 0 ? QString() : line.mid(blank).trimmed();
        if (!interpreter.isEmpty())
            return {interpreter, argument.isEmpty() ? QStringList{runnable} : QStringList{argument, runnable}};
    }
    return {runnable, {}};
}

// Runs a program the patch brought, made executable first, in the program
// folder. It must end with exit status 0, and it and everything it started
// must have ended within the time limit; otherwise every process it started
// is killed and the patch fails.
void runProgram(const QString& runnable, const QString& programFolder)
{
    const QString name = QFileInfo(runnable).fileName();
    const int limitSeconds = launcher().RunTimeLimitSeconds;
    const QDeadlineTimer deadline{std::chrono::seconds(limitSeconds)};
    QFile::setPermissions(runnable, QFile::permissions(runnable) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    const Invocation invocation = invocationOf(runnable);
    StepProcesses processes;
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setWorkingDirectory(programFolder);
    process.setProgram(invocation.program);
    process.setArguments(invocation.arguments);
    QEventLoop wait;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&process, &QProcess::finished, &wait, &QEventLoop::quit);
    QObject::connect(&process, &QProcess::errorOccurred, &wait, &QEventLoop::quit);
    QObject::connect(&limit, &QTimer::timeout, &wait, &QEventLoop::quit);
    process.start();
    if (!process.waitForStarted())
        VD_FAIL(QStringLiteral("Invalid procedure call or argument: %1 (%2)").arg(runnable, process.errorString()));
    processes.setProgram(static_cast<pid_t>(process.processId()));
    limit.start(std::chrono::duration_cast<std::chrono::milliseconds>(deadline.remainingTimeAsDuration()));
    if (process.state() != QProcess::NotRunning)
        wait.exec();
    const bool ranOver = process.state() != QProcess::NotRunning;
    const bool failed = ranOver || process.exitStatus() == QProcess::CrashExit || process.exitCode() != 0;
    if (failed) {
        processes.end();
        process.waitForFinished();
    }
    if (ranOver)
        VD_FAIL(QStringLiteral("%1 did not finish within %2 seconds").arg(name).arg(limitSeconds));
    if (process.exitStatus() == QProcess::CrashExit)
        VD_FAIL(QStringLiteral("%1 ended abnormally").arg(name));
    if (process.exitCode() != 0)
        VD_FAIL(QStringLiteral("%1 ended with exit status %2").arg(name).arg(process.exitCode()));
    if (!processes.waitForEnd(deadline)) {
        processes.end();
        VD_FAIL(QStringLiteral("%1 left programs running after %2 seconds").arg(name).arg(limitSeconds));
    }
}

// The removal reaches the disk before the patch counts as done and its undo
// record goes.
void removeFile(const QString& path, UndoJournal& journal)
{
    journal.beforeWrite(path);
    if (!vd::seams().Files.remove(path))
        VD_FAIL(QStringLiteral("Permission denied: %1").arg(path));
    if (!vd::seams().Files.syncFolder(QFileInfo(path).absolutePath()))
        VD_FAIL(QStringLiteral("Path/File access error: %1").arg(path));
}

// Makes sure of one folder level; a folder the patch makes is recorded. It
// is never writable by others, whatever the process's file mode mask.
void ensureFolder(const QString& folder, UndoJournal& journal)
{
    if (QFileInfo(folder).isDir())
        return;
    if (::mkdir(QFile::encodeName(folder).constData(), 0755) != 0)
        VD_FAIL(QStringLiteral("Path not found: %1").arg(folder));
    journal.folderCreated(folder);
    // The new folder's name reaches the disk with its parent's entries.
    if (!vd::seams().Files.syncFolder(QFileInfo(QDir::cleanPath(folder)).absolutePath()))
        VD_FAIL(QStringLiteral("Path/File access error: %1").arg(folder));
}

void missingFile(const char* verb, const QString& shownPath, const QString& title)
{
    platform::ui::platformMessageBox(
        QStringLiteral("Update: Attempting to %1 non-existant file: ").arg(QLatin1String(verb)) + shownPath, title);
}

} // namespace

QString instructionText(const UpdateInstruction& instruction)
{
    static const char* const names[] = {"copy", "delete", "rename", "move", "replace", "run"};
    const int number = instruction.Command;
    QString text = number >= command::CopyNew && number <= command::Run
                       ? QString::fromLatin1(names[number - command::CopyNew])
                       : QStringLiteral("command %1").arg(number);
    for (const QString& path : {instruction.Source.trimmed(), instruction.Target.trimmed()}) {
        if (!path.isEmpty())
            text += QLatin1Char(' ') + path;
    }
    return text;
}

void carryOutInstruction(const UpdateInstruction& instruction, const PatchFolders& folders, UndoJournal& journal)
{
    const QString source = instructionPath(instruction.Source);
    const QString target = instructionPath(instruction.Target);
    const QString program = folders.program;
    const QString updateError = QStringLiteral("Update Error");
    const QString programSource = inFolder(program, source);
    switch (instruction.Command) {
    case command::CopyNew:
        ensureFolder(inFolder(program, folderPart(target)), journal);
        copyFile(inFolder(folders.temp, source), inFolder(program, destinationOf(instruction)), journal);
        break;
    case command::Delete:
        if (vd::modFileManip::FileExists(programSource))
            removeFile(programSource, journal);
        else
            missingFile("delete", programSource, updateError);
        break;
    case command::Rename:
    case command::Move:
        if (vd::modFileManip::FileExists(programSource)) {
            copyFile(programSource, inFolder(program, destinationOf(instruction)), journal);
            removeFile(programSource, journal);
        } else if (instruction.Command == command::Rename) {
            missingFile("rename", QLatin1Char('/') + source, updateError);
        } else {
            missingFile("move", programSource, QStringLiteral("Vendrel"));
        }
        break;
    case command::Replace:
        // The new file is renamed over the old one: the program folder never
        // lacks the file, whenever the patch is stopped.
        copyFile(inFolder(folders.temp, target), programSource, journal);
        break;
    case command::Run: {
        const QString runnable = inFolder(folders.temp, source);
        // Started without a shell, and only a file that the patch brought.
        if (!QFileInfo(runnable).isFile())
            VD_FAIL(QStringLiteral("File not found: %1").arg(runnable));
        // Started through the launcher's open temporary folder (its path
        // names the launcher's descriptor), so a link swapped in for the
        // folder cannot put another program in its place.
        runProgram(runnable, program);
        break;
    }
    default:
        break;
    }
}

} // namespace vendrel
