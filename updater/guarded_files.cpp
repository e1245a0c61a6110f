/*
 * Replaces files in a guarded folder so that a reader of the final name finds either the old
 * contents or the complete new ones. Both copying and writing bytes go through replaceThrough,
 * which differs between them only in the callback that fills the temporary file. The remaining
 * functions look for leftovers of interrupted writes and read a file's permission bits.
 */
#include "updater/guarded_files.h"

#include "vd/core/file_steps.h"
#include "vd/core/posix_file.h"
#include "vd/core/seams_context.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

namespace updater {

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
        // The file is open to its owner alone (0600) while it is being filled. fchmod then sets
        // the final bits, which the umask does not reduce. Flushing before the rename keeps the
        // final name from pointing at contents that have not reached the disk.
        const Descriptor fd(folder.createFile(temporaryName, O_WRONLY, 0600));
        written = fd.get() >= 0 && fill(fd.get()) && ::fchmod(fd.get(), mode) == 0 && steps.flushFile(fd.get());
    }
    if (!written || !steps.renameBetween(folder, temporaryName, folder, name)) {
        // Removing the temporary file may itself change errno, so the cause of the failure is kept
        // across it.
        const int error = errno;
        folder.removeFile(temporaryName);
        errno = error;
        return false;
    }
    return steps.flushFolder(folder);
}

} // namespace

bool copyReplacing(int source, const vd::GuardedFolder& to, const QString& toName, const QString& temporaryName,
                   mode_t mode, vd::posix_file::CopySide* failed)
{
    using vd::posix_file::CopySide;
    // Failures up to the file type check count as reading. From then on creating, flushing and
    // renaming count as writing, and copyAll gets the same variable to report its own side.
    CopySide side = CopySide::Reading;
    struct stat info {};
    if (source >= 0 && ::fstat(source, &info) == 0 && S_ISREG(info.st_mode)) {
        side = CopySide::Writing;
        if (replaceThrough(to, toName, temporaryName, mode,
                           [source, &side](int fd) { return vd::posix_file::copyAll(source, fd, &side); }))
            return true;
    }
    if (failed)
        *failed = side;
    return false;
}

bool copyReplacing(const vd::GuardedFolder& from, const QString& fromName, const vd::GuardedFolder& to,
                   const QString& toName, const QString& temporaryName, mode_t mode)
{
    // O_NONBLOCK keeps the open from hanging on a FIFO without a writer; the S_ISREG test in the
    // other overload then turns such a file away.
    const Descriptor source(from.openFile(fromName, O_RDONLY | O_NONBLOCK));
    return copyReplacing(source.get(), to, toName, temporaryName, mode);
}

bool writeReplacing(const vd::GuardedFolder& folder, const QString& name, const QString& temporaryName,
                    const QByteArray& bytes)
{
    return replaceThrough(folder, name, temporaryName, 0644, [&bytes](int fd) {
        return vd::posix_file::writeAll(fd, bytes.constData(), bytes.size());
    });
}

bool isTemporaryName(const QString& name)
{
    return name.endsWith(kCopyingSuffix) || name.endsWith(kPartialSuffix);
}

bool removeTemporaryFiles(const vd::GuardedFolder& folder)
{
    const vd::FileSteps& steps = vd::seams().Files;
    bool removed = true;
    bool any = false;
    for (const QString& name : folder.fileNames()) {
        if (isTemporaryName(name)) {
            any = true;
            // The removal stands left of && so that it is still tried after an earlier one failed.
            // With two leftovers and a failure on the first, the second is still attempted and the
            // result is false.
            removed = steps.removeIn(folder, name) && removed;
        }
    }
    return removed && (!any || steps.flushFolder(folder));
}

std::optional<mode_t> plainFileMode(const vd::GuardedFolder& folder, const QString& name)
{
    struct stat info {};
    const Descriptor fd(folder.openFile(name, O_RDONLY | O_NONBLOCK));
    if (fd.get() < 0 || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    // Drops the file type bits and keeps permissions, set-id and sticky bits: 0100644 becomes
    // 0644.
    return info.st_mode & 07777;
}

} // namespace updater
