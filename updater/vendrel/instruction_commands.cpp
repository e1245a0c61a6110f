#include "updater/vendrel/instruction_commands.h"

#include "updater/guarded_files.h"
#include "updater/vendrel/launcher_errors.h"
#include "updater/vendrel/launcher_state.h"
#include "updater/vendrel/program_folder.h"
#include "updater/vendrel/step_keeper.h"
#include "updater/vendrel/step_processes.h"

#include "platform/shell/ending_signals.h"
#include "platform/ui/platform_message_box.h"
#include "vd/core/fatal_error.h"
#include "vd/core/file_steps.h"
#include "vd/core/posix_file.h"
#include "vd/core/seams_context.h"
#include "vd/core/unusable_place.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSocketNotifier>
#include <QTimer>

#include <chrono>
#include <cerrno>
#include <cstring>
#include <optional>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace vendrel {

namespace {

using updater::kCopyingSuffix;

// The entry `relative` of the program folder; a level on its way that is
// a link, another user's or open to others fails the step.
ProgramEntry reach(const UndoJournal& journal, const QString& relative)
{
    ProgramEntry entry = journal.programFolder().entry(relative);
    if (!entry.reached())
        vd::failAtFolder(entry.folder(), {});
    return entry;
}

// `relative` as the journal records it; one that is no file name below the
// program folder was refused before the patch ran.
QString recorded(const QString& relative)
{
    const std::optional<QString> name = programFileName(relative);
    if (!name)
        VD_FAIL(QStringLiteral("Bad file name or number: %1").arg(relative));
    return *name;
}

// Copies the file `fromName` of `from` over the program folder's file
// `target` (a copy replaces the target), both recorded first, the
// temporary name beside the target too. A file that replaces another keeps
// that file's permission bits; a new file takes those of the source, which
// the zip library took from the patch.
void copyFile(const vd::GuardedFolder& from, const QString& fromName, const QString& target, UndoJournal& journal)
{
    const std::optional<mode_t> sourceMode = updater::plainFileMode(from, fromName);
    if (!sourceMode)
        VD_FAIL(QStringLiteral("File not found: %1").arg(fromName));
    const QString relative = recorded(target);
    const ProgramEntry to = reach(journal, relative);
    const std::optional<mode_t> replaced = updater::plainFileMode(to.folder(), to.name);
    journal.beforeWrite(relative, to.folder(), to.name);
    journal.beforeWrite(relative + kCopyingSuffix, to.folder(), to.name + kCopyingSuffix);
    const mode_t mode = replaced.value_or(*sourceMode);
    if (!updater::copyReplacing(from, fromName, to.folder(), to.name, to.name + kCopyingSuffix, mode))
        throw vd::unwritableFileIn(to.folder(), to.name, errno);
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

// How the program of a run step ended: its wait status; none when it ran
// over its time, or when its keeper was killed before it could tell.
struct ProgramEnd {
    std::optional<int> status;
    bool ranOver = false;
};

// Waits, keeping the windows drawn, until the program has ended, the
// deadline has passed or the session ends.
ProgramEnd waitForProgram(StepKeeper& program, const QDeadlineTimer& deadline)
{
    QEventLoop wait;
    QSocketNotifier ended(program.endedDescriptor(), QSocketNotifier::Read);
    QTimer limit;
    limit.setSingleShot(true);
    bool keeperSpoke = false;
    QObject::connect(&ended, &QSocketNotifier::activated, &wait, [&] {
        keeperSpoke = true;
        wait.quit();
    });
    QObject::connect(&limit, &QTimer::timeout, &wait, &QEventLoop::quit);
    limit.start(std::chrono::duration_cast<std::chrono::milliseconds>(deadline.remainingTimeAsDuration()));
    std::optional<int> status = program.programStatus();
    if (!status && !platform::shell::endingRequested()) {
        wait.exec();
        status = program.programStatus();
    }
    return {status, !status && !keeperSpoke};
}

// Runs a program the patch brought, made executable first, in the program
// folder. It must end with exit status 0, and it and everything it started
// must have ended within the time limit; otherwise every process it started
// is killed and the patch fails. It is started through the open temporary
// folder (its path names the launcher's descriptor), so a link swapped in
// for the folder cannot put another program in its place.
void runProgram(const vd::GuardedFolder& temp, const QString& fileName, const QString& programFolder)
{
    const QString runnable = temp.handlePath() + fileName;
    const int limitSeconds = launcher().RunTimeLimitSeconds;
    const QDeadlineTimer deadline{std::chrono::seconds(limitSeconds)};
    {
        const vd::posix_file::Descriptor fd(temp.openFile(fileName, O_RDONLY | O_NONBLOCK));
        struct stat info {};
        if (fd.get() >= 0 && ::fstat(fd.get(), &info) == 0 && S_ISREG(info.st_mode))
            ::fchmod(fd.get(), (info.st_mode & 07777) | S_IXUSR);
    }
    const Invocation invocation = invocationOf(runnable);
    StepProcesses processes;
    launcher().RunningStep = &processes;
    const auto stepEnded = qScopeGuard([] { launcher().RunningStep = nullptr; });
    StepKeeper program;
    if (!program.start(invocation.program, invocation.arguments, programFolder))
        VD_FAIL(QStringLiteral("Invalid procedure call or argument: %1 (%2)")
                    .arg(runnable, QString::fromLocal8Bit(std::strerror(errno))));
    const ProgramEnd end = waitForProgram(program, deadline);
    // The session ends: the step's programs end with it, and the patch is put back.
    if (platform::shell::endingRequested()) {
        processes.end();
        throw EndedBySession{};
    }
    const bool crashed = end.status ? WIFSIGNALED(*end.status) : !end.ranOver;
    const int exitCode = end.status && WIFEXITED(*end.status) ? WEXITSTATUS(*end.status) : 0;
    if (!end.status || crashed || exitCode != 0)
        processes.end();
    if (end.ranOver)
        VD_FAIL(QStringLiteral("%1 did not finish within %2 seconds").arg(fileName).arg(limitSeconds));
    if (crashed)
        VD_FAIL(QStringLiteral("%1 ended abnormally").arg(fileName));
    if (exitCode != 0)
        VD_FAIL(QStringLiteral("%1 ended with exit status %2").arg(fileName).arg(exitCode));
    if (!processes.waitForEnd(deadline)) {
        processes.end();
        VD_FAIL(QStringLiteral("%1 left programs running after %2 seconds").arg(fileName).arg(limitSeconds));
    }
}

// Removes the program folder's file `relative`, recorded first. The
// removal reaches the disk before the patch counts as done and its undo
// record goes.
void removeFile(const QString& relative, UndoJournal& journal)
{
    const ProgramEntry entry = reach(journal, relative);
    journal.beforeWrite(relative, entry.folder(), entry.name);
    if (!vd::seams().Files.removeIn(entry.folder(), entry.name))
        throw vd::unwritableFileIn(entry.folder(), entry.name, errno);
    if (!vd::seams().Files.flushFolder(entry.folder()))
        throw vd::unwritableOpenFolder(entry.folder(), errno);
}

// Makes sure of the folder `folderPath` (a folder part, ending in "/"):
// the levels above its last must exist; the last is made when missing,
// never writable by others whatever the process's file mode mask, and
// recorded.
void ensureFolder(const QString& folderPath, UndoJournal& journal)
{
    if (folderPath.isEmpty() || QDir::cleanPath(folderPath) == QLatin1String("."))
        return; // the program folder itself
    const QString relative = recorded(folderPath);
    const ProgramEntry entry = reach(journal, relative);
    if (entry.folder().exists(entry.name))
        return;
    const QByteArray name = QFile::encodeName(entry.name);
    if (::mkdirat(entry.folder().descriptor(), name.constData(), 0755) != 0)
        throw vd::unwritableOpenFolder(entry.folder(), errno);
    journal.folderCreated(relative);
    // The new folder's name reaches the disk with its parent's entries.
    if (!vd::seams().Files.flushFolder(entry.folder()))
        throw vd::unwritableOpenFolder(entry.folder(), errno);
}

// Whether the program folder's file `relative` exists, looked at through
// its folders: a missing level means a missing file, a level that cannot be
// used fails the step.
bool programFileExists(const UndoJournal& journal, const QString& relative)
{
    const ProgramEntry entry = journal.programFolder().entry(recorded(relative));
    if (entry.missing)
        return false;
    if (!entry.reached())
        vd::failAtFolder(entry.folder(), {});
    return entry.folder().exists(entry.name);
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

void carryOutInstruction(const UpdateInstruction& instruction, const vd::GuardedFolder& temp, UndoJournal& journal)
{
    const QString source = instructionPath(instruction.Source);
    const QString target = instructionPath(instruction.Target);
    const QString program = journal.programFolder().top().shownPath();
    const QString updateError = QStringLiteral("Update Error");
    const QString programSource = program + QLatin1Char('/') + source;
    switch (instruction.Command) {
    case command::CopyNew:
        ensureFolder(folderPart(target), journal);
        copyFile(temp, source, destinationOf(instruction), journal);
        break;
    case command::Delete:
        if (programFileExists(journal, source))
            removeFile(recorded(source), journal);
        else
            missingFile("delete", programSource, updateError);
        break;
    case command::Rename:
    case command::Move:
        if (programFileExists(journal, source)) {
            const ProgramEntry from = reach(journal, recorded(source));
            copyFile(from.folder(), from.name, destinationOf(instruction), journal);
            removeFile(recorded(source), journal);
        } else if (instruction.Command == command::Rename) {
            missingFile("rename", QLatin1Char('/') + source, updateError);
        } else {
            missingFile("move", programSource, QStringLiteral("Vendrel"));
        }
        break;
    case command::Replace:
        // The new file is renamed over the old one: the program folder never
        // lacks the file, whenever the patch is stopped.
        copyFile(temp, target, source, journal);
        break;
    case command::Run:
        // Started without a shell, and only a file that the patch brought.
        if (!temp.isFile(source))
            VD_FAIL(QStringLiteral("File not found: %1").arg(temp.shownPath() + QLatin1Char('/') + source));
        runProgram(temp, source, program);
        break;
    default:
        break;
    }
}

} // namespace vendrel
