/*
 * Finds the open folder for a relative name below a program folder, and replaces files by way of a
 * temporary file and a rename, so that the final name never shows half-written contents.
 * ProgramFolder::entry cleans the name with programFileName, then walks its levels down from the
 * top folder. copyReplacing and writeReplacing each pass replaceThrough a callback that fills the
 * temporary file; the flushes and the rename come from vd::seams().
 */
#include "updater/vendrel/program_files.h"

#include "vd/core/file_steps.h"
#include "vd/core/posix_file.h"
#include "vd/core/seams_context.h"

#include <QDir>
#include <QStringList>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

namespace vendrel {

namespace {

using vd::posix_file::Descriptor;

// Writes the file through `fill` under the fresh name, then puts it in
// place as described in the header.
bool replaceThrough(const vd::GuardedFolder& folder, const QString& name, const QString& temporaryName, mode_t mode,
                    const std::function<bool(int fd)>& fill)
{
    const vd::FileSteps& steps = vd::seams().Files;
    bool written = false;
    {
        // Mode 0600 holds until the contents are complete; fchmod then sets the exact mode, which
        // the umask does not alter. The flush must come before the rename, or a crash could leave
        // the final name on incomplete data.
        const Descriptor fd(folder.createFresh(temporaryName, 0600));
        written = fd.get() >= 0 && fill(fd.get()) && ::fchmod(fd.get(), mode) == 0 && steps.flushFile(fd.get());
    }
    if (!written || !steps.renameBetween(folder, temporaryName, folder, name)) {
        folder.removeFile(temporaryName);
        return false;
    }
    // The rename is sure to survive a crash only once the folder is flushed, so a false from here
    // can mean that the new file is already in place.
    return steps.flushFolder(folder);
}

bool copyAll(int from, int to)
{
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(from, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        // Zero is the end of the file, hence success; a negative count is an error other than the
        // interruption retried above.
        if (got <= 0)
            return got == 0;
        if (!vd::posix_file::writeAll(to, buffer, got))
            return false;
    }
}

} // namespace

ProgramFolder::ProgramFolder(const QString& path)
    : m_top(vd::GuardedFolder::top(path))
{
}

std::optional<QString> programFileName(const QString& relative)
{
    if (relative.isEmpty() || relative.startsWith(QLatin1Char('/')) || relative.contains(QLatin1Char(':')))
        return std::nullopt;
    const QStringList levels = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (levels.isEmpty() || levels.contains(QStringLiteral("..")))
        return std::nullopt;
    // "./Help//new.txt" ends as "Help/new.txt", while "." alone keeps no level and is refused.
    QStringList kept;
    for (const QString& level : levels) {
        if (level != QLatin1String("."))
            kept << level;
    }
    if (kept.isEmpty())
        return std::nullopt;
    return kept.join(QLatin1Char('/'));
}

ProgramEntry ProgramFolder::entry(const QString& relative, bool makeLevels) const
{
    ProgramEntry entry;
    const std::optional<QString> name = programFileName(relative);
    if (!name || !m_top.isOpen()) {
        entry.name = relative;
        entry.refusal = name ? m_top.refusal() : QStringLiteral("%1 is not a file name below the program folder").arg(relative);
        return entry;
    }
    QStringList levels = name->split(QLatin1Char('/'));
    entry.name = levels.takeLast();
    if (levels.isEmpty()) {
        // The entry points into this object, so it must not outlive the ProgramFolder.
        entry.top = &m_top;
        return entry;
    }
    for (const QString& level : levels) {
        const vd::GuardedFolder& from = entry.level.isOpen() ? entry.level : m_top;
        // Asked before the level is opened, so that a caller can tell an absent level from one
        // refused for another reason.
        entry.missing = !makeLevels && !from.exists(level);
        vd::GuardedFolder next = makeLevels ? from.subfolder(level) : from.existingSubfolder(level);
        entry.level = std::move(next);
        if (!entry.level.isOpen()) {
            entry.refusal = entry.level.refusal();
            break;
        }
    }
    return entry;
}

bool copyReplacing(const vd::GuardedFolder& from, const QString& fromName, const vd::GuardedFolder& to,
                   const QString& toName, const QString& temporaryName, mode_t mode)
{
    const Descriptor source(from.openFile(fromName, O_RDONLY));
    struct stat info {};
    if (source.get() < 0 || ::fstat(source.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    return replaceThrough(to, toName, temporaryName, mode, [&source](int fd) { return copyAll(source.get(), fd); });
}

bool writeReplacing(const vd::GuardedFolder& folder, const QString& name, const QString& temporaryName,
                    const QByteArray& bytes)
{
    return replaceThrough(folder, name, temporaryName, 0644, [&bytes](int fd) {
        return vd::posix_file::writeAll(fd, bytes.constData(), bytes.size());
    });
}

std::optional<mode_t> plainFileMode(const vd::GuardedFolder& folder, const QString& name)
{
    struct stat info {};
    // O_NONBLOCK keeps the open from waiting for a writer when the name is a FIFO, which S_ISREG
    // then rejects.
    const Descriptor fd(folder.openFile(name, O_RDONLY | O_NONBLOCK));
    if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    // Drops the file type and keeps the permission, set-id and sticky bits: 0100644 gives 0644.
    return info.st_mode & 07777;
}

} // namespace vendrel
