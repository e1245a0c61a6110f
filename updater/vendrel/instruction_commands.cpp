#include "updater/vendrel/instruction_commands.h"

#include "platform/ui/platform_message_box.h"
#include "vd/core/fatal_error.h"
#include "vd/core/modFileManip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <stdexcept>

namespace vendrel {

namespace {

QString inFolder(const QString& folder, const QString& relative)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + relative : folder + QLatin1Char('/') + relative;
}

// Copies `source` over `target` (a copy replaces the target), recorded first.
void copyFile(const QString& source, const QString& target, UndoJournal& journal)
{
    if (!QFileInfo(source).isFile())
        VD_FAIL(QStringLiteral("File not found: %1").arg(source));
    journal.beforeWrite(target);
    try {
        vd::modFileManip::copyReplacing(source, target);
    } catch (const std::runtime_error& error) {
        VD_FAIL(QString::fromUtf8(error.what()));
    }
}

void removeFile(const QString& path, UndoJournal& journal)
{
    journal.beforeWrite(path);
    if (!QFile::remove(path))
        VD_FAIL(QStringLiteral("Permission denied: %1").arg(path));
}

// Makes sure of one folder level; a folder the patch makes is recorded.
void ensureFolder(const QString& folder, UndoJournal& journal)
{
    if (QFileInfo(folder).isDir())
        return;
    if (!QDir().mkdir(folder))
        VD_FAIL(QStringLiteral("Path not found: %1").arg(folder));
    journal.folderCreated(folder);
}

void missingFile(const char* verb, const QString& shownPath, const QString& title)
{
    platform::ui::platformMessageBox(
        QStringLiteral("Update: Attempting to %1 non-existant file: ").arg(QLatin1String(verb)) + shownPath, title);
}

} // namespace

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
        if (vd::modFileManip::FileExists(programSource))
            removeFile(programSource, journal);
        copyFile(inFolder(folders.temp, target), programSource, journal);
        break;
    case command::Run: {
        const QString runnable = inFolder(folders.temp, source);
        // Started directly, never through a shell, and only a file that the
        // patch brought.
        if (!QFileInfo(runnable).isFile())
            VD_FAIL(QStringLiteral("File not found: %1").arg(runnable));
        if (!QProcess::startDetached(runnable, {}, folders.temp))
            VD_FAIL(QStringLiteral("Invalid procedure call or argument: %1").arg(runnable));
        break;
    }
    default:
        break;
    }
}

} // namespace vendrel
