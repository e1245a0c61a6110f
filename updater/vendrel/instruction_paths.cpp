#include "updater/vendrel/instruction_paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

namespace vendrel {

namespace {

// The absolute path with every link resolved (the part that does not exist
// yet is appended as it stands); nothing when a link on the way leads
// nowhere.
std::optional<QString> resolvedPath(const QString& root, const QString& relative)
{
    QString probe = QDir::cleanPath(root + QLatin1Char('/') + relative);
    QStringList missing;
    while (!QFileInfo(probe).exists() && !QFileInfo(probe).isSymLink()) {
        const int slash = probe.lastIndexOf(QLatin1Char('/'));
        if (slash <= 0)
            return std::nullopt;
        missing.prepend(probe.mid(slash + 1));
        probe.truncate(slash);
    }
    const QString canonical = QFileInfo(probe).canonicalFilePath();
    if (canonical.isEmpty())
        return std::nullopt;
    return missing.isEmpty() ? canonical : canonical + QLatin1Char('/') + missing.join(QLatin1Char('/'));
}

bool isBelow(const QString& path, const QString& folder)
{
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

QString canonicalFolder(const QString& folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QDir(folder).absolutePath()) : canonical;
}

// A control character (a tab, a line feed) has no place in a file name the
// launcher records line by line.
bool holdsControl(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20; });
}

bool isPlainName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char(':')) && !holdsControl(name);
}

bool programFileStaysInside(const QString& relative, const PatchFolders& folders)
{
    if (!isTameRelativePath(relative) || !isPlainName(namePart(relative)))
        return false;
    const std::optional<QString> resolved = resolvedPath(folders.program, relative);
    if (!resolved)
        return false;
    const QString program = canonicalFolder(folders.program);
    const QString undoFolder = resolvedPath(folders.program, QDir(folders.program).relativeFilePath(folders.undo))
                                   .value_or(canonicalFolder(folders.undo));
    return isBelow(*resolved, program) && *resolved != program && !isBelow(*resolved, undoFolder);
}

bool tempFileStaysInside(const QString& name, const PatchFolders& folders)
{
    if (!isPlainName(name))
        return false;
    const std::optional<QString> resolved = resolvedPath(folders.temp, name);
    return resolved && isBelow(*resolved, canonicalFolder(folders.temp));
}

} // namespace

bool isTameRelativePath(const QString& path)
{
    if (path.isEmpty() || path.startsWith(QLatin1Char('/')) || path.contains(QLatin1Char(':')) || holdsControl(path))
        return false;
    const QStringList parts = path.split(QLatin1Char('/'));
    return !parts.contains(QStringLiteral(".."));
}

QString instructionPath(const QString& field)
{
    QString path = field.trimmed();
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

QString folderPart(const QString& path)
{
    return path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString namePart(const QString& path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

QString destinationOf(const UpdateInstruction& instruction)
{
    const QString source = instructionPath(instruction.Source);
    const QString target = instructionPath(instruction.Target);
    switch (instruction.Command) {
    case command::CopyNew:
        return folderPart(target) + source;
    case command::Rename:
        return folderPart(source) + target;
    case command::Move:
        return target.isEmpty() ? namePart(source) : target + QLatin1Char('/') + namePart(source);
    default:
        return QString();
    }
}

std::optional<QString> refusalOf(const UpdateInstruction& instruction, const PatchFolders& folders)
{
    const QString source = instructionPath(instruction.Source);
    const QString target = instructionPath(instruction.Target);
    QStringList programFiles;
    QStringList tempFiles;
    switch (instruction.Command) {
    case command::CopyNew:
        tempFiles << source;
        programFiles << destinationOf(instruction);
        break;
    case command::Delete:
        programFiles << source;
        break;
    case command::Rename:
    case command::Move:
        programFiles << source << destinationOf(instruction);
        break;
    case command::Replace:
        programFiles << source;
        tempFiles << target;
        break;
    case command::Run:
        tempFiles << source;
        break;
    default:
        return std::nullopt;
    }
    for (const QString& path : programFiles) {
        if (!programFileStaysInside(path, folders))
            return path;
    }
    for (const QString& name : tempFiles) {
        if (!tempFileStaysInside(name, folders))
            return name;
    }
    return std::nullopt;
}

} // namespace vendrel
