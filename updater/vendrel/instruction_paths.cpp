/*
 * Works out which files an instruction reaches and whether it may reach them. refusalOf sorts the
 * command's paths into those below the program folder and those in the temporary folder, then
 * returns the first refusal found. Both checks look at a path's wording first, and only then
 * resolve its links on disk and compare the result with the resolved folder. Nothing is kept
 * between calls.
 */
#include "updater/vendrel/instruction_paths.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

#include <climits>

namespace vendrel {

namespace {

// The absolute path with every link resolved (the part that does not exist
// yet is appended as it stands); nothing when a link on the way leads
// nowhere.
std::optional<QString> resolvedPath(const QString& root, const QString& relative)
{
    // Walks up from the full path to the nearest level that exists. With "/p/a" a link to "/srv/a"
    // and "new/x.txt" not there yet, "a/new/x.txt" gives "/srv/a/new/x.txt".
    QString probe = QDir::cleanPath(root + QLatin1Char('/') + relative);
    QStringList missing;
    // exists() follows links, so it is false for a link that leads nowhere. Without the
    // isSymLink() test such a link would pass for a level still to be made; with it the walk stops
    // there and canonicalFilePath() comes back empty.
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
    // The added "/" keeps a sibling out: "/opt/app2" is not below "/opt/app". The folder itself
    // counts as below.
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

QString canonicalFolder(const QString& folder)
{
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    // A folder that does not exist has no canonical path, so its cleaned absolute path stands in.
    return canonical.isEmpty() ? QDir::cleanPath(QDir(folder).absolutePath()) : canonical;
}

// A control character (a tab, a line feed) has no place in a file name the
// launcher records line by line.
bool holdsControl(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20; });
}

bool fitsInFolderEntries(const QString& path)
{
    const QStringList levels = path.split(QLatin1Char('/'));
    // The limit counts encoded bytes, not characters: 200 letters "é" take 400 bytes in UTF-8 and
    // are refused where NAME_MAX is 255.
    return std::all_of(levels.begin(), levels.end(),
                       [](const QString& level) { return QFile::encodeName(level).size() <= NAME_MAX; });
}

// Why a name's wording alone refuses it, or nothing.
std::optional<QString> wordingRefusal(const QString& path)
{
    if (path.isEmpty())
        return QStringLiteral("no file name is given");
    if (holdsControl(path))
        return QStringLiteral("it holds a control character");
    if (!fitsInFolderEntries(path))
        return QStringLiteral("a name in it is too long for a file name");
    return std::nullopt;
}

bool isPlainName(const QString& name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char(':')) && !holdsControl(name);
}

std::optional<QString> programFileRefusal(const QString& relative, const PatchFolders& folders)
{
    if (const std::optional<QString> why = wordingRefusal(relative))
        return why;
    if (!isTameRelativePath(relative))
        return QStringLiteral("it reaches outside the program folder");
    // A path such as "docs/" has an empty name part and is refused here, as is one ending in "/.".
    if (!isPlainName(namePart(relative)))
        return QStringLiteral("it names a folder, not a file");
    const std::optional<QString> resolved = resolvedPath(folders.program, relative);
    const QString program = canonicalFolder(folders.program);
    // isBelow accepts the folder itself, so a link that leads back to the program folder needs the
    // separate test.
    if (!resolved || !isBelow(*resolved, program) || *resolved == program)
        return QStringLiteral("it reaches outside the program folder through a link");
    // The undo folder is resolved in the same way as the path, so the two compare alike even
    // before the folder exists. Cleaning also drops its trailing "/", with which isBelow would
    // never match.
    const QString undoFolder = resolvedPath(folders.program, QDir(folders.program).relativeFilePath(folders.undo))
                                   .value_or(canonicalFolder(folders.undo));
    if (isBelow(*resolved, undoFolder))
        return QStringLiteral("it reaches the launcher's undo folder");
    return std::nullopt;
}

std::optional<QString> tempFileRefusal(const QString& name, const PatchFolders& folders)
{
    if (const std::optional<QString> why = wordingRefusal(name))
        return why;
    if (!isPlainName(name))
        return QStringLiteral("it is not the name of a file in the patch");
    const std::optional<QString> resolved = resolvedPath(folders.temp, name);
    if (!resolved || !isBelow(*resolved, canonicalFolder(folders.temp)))
        return QStringLiteral("it leads out of the unpacked patch through a link");
    return std::nullopt;
}

} // namespace

bool isTameRelativePath(const QString& path)
{
    if (path.isEmpty() || path.startsWith(QLatin1Char('/')) || path.contains(QLatin1Char(':')) || holdsControl(path))
        return false;
    const QStringList parts = path.split(QLatin1Char('/'));
    // Whole levels are compared, so "a..b/c" passes and "a/../c" does not.
    return !parts.contains(QStringLiteral(".."));
}

QString instructionPath(const QString& field)
{
    QString path = field.trimmed();
    // The checks split at "/" alone; left as it stands, "..\x" would count as one harmless level.
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

QString folderPart(const QString& path)
{
    // Without a "/" lastIndexOf gives -1, so this takes 0 characters and namePart takes the whole
    // path from 0.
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
    // With Source "new.txt" and Target "docs/old.txt", CopyNew gives "docs/new.txt". With Source
    // "docs/a.txt" and Target "b.txt", Rename gives "docs/b.txt".
    switch (instruction.Command) {
    case command::CopyNew:
        return folderPart(target) + source;
    case command::Rename:
        return folderPart(source) + target;
    case command::Move:
        // An empty Target means the program folder itself; joining it with "/" would give an
        // absolute path, which is refused.
        return target.isEmpty() ? namePart(source) : target + QLatin1Char('/') + namePart(source);
    default:
        return QString();
    }
}

std::optional<PathRefusal> refusalOf(const UpdateInstruction& instruction, const PatchFolders& folders)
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
        // Both ends are checked, since the file leaves one place and arrives at the other.
        programFiles << source << destinationOf(instruction);
        break;
    case command::Replace:
        // The sides are the reverse of CopyNew: Source is the program's file and Target the
        // patch's.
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
        if (const std::optional<QString> why = programFileRefusal(path, folders))
            return PathRefusal{path, *why};
    }
    for (const QString& name : tempFiles) {
        if (const std::optional<QString> why = tempFileRefusal(name, folders))
            return PathRefusal{name, *why};
    }
    return std::nullopt;
}

} // namespace vendrel
