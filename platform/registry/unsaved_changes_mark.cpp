/*
 * Records one yes-or-no fact as the presence of a file, whose contents are never read. Each
 * function opens the store's folder afresh and works relative to that descriptor. Nothing is kept
 * between calls.
 */
#include "platform/registry/unsaved_changes_mark.h"

#include "platform/registry/registry.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform::registry {

namespace {

// The store's folder, opened once without following a link in its place;
// the mark is made, looked for and removed through it.
class StoreFolder {
public:
    // The folder is not created here; when it cannot be opened the descriptor is negative, which
    // callers check first.
    StoreFolder()
        : m_fd(::open(QFile::encodeName(QFileInfo(registryFilePath()).absolutePath()).constData(),
                      O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC))
        , m_markName(QFile::encodeName(QFileInfo(registryFilePath()).fileName() + QStringLiteral(".unsaved")))
    {
    }
    ~StoreFolder()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    StoreFolder(const StoreFolder&) = delete;
    StoreFolder& operator=(const StoreFolder&) = delete;

    int fd() const { return m_fd; }
    const char* markName() const { return m_markName.constData(); }

private:
    int m_fd;
    QByteArray m_markName;
};

} // namespace

bool markUnsavedChanges()
{
    const StoreFolder folder;
    if (folder.fd() < 0)
        return false;
    // Without O_EXCL, a mark already there is opened again and counts as success.
    const int mark = ::openat(folder.fd(), folder.markName(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (mark < 0)
        return false;
    const bool flushed = ::fsync(mark) == 0;
    ::close(mark);
    // The folder is flushed too, since a power cut could otherwise lose the new entry.
    return flushed && ::fsync(folder.fd()) == 0;
}

bool unsavedChangesMarked()
{
    const StoreFolder folder;
    struct stat info {};
    // A link at that name counts as the mark, even if its target is missing.
    return folder.fd() >= 0 && ::fstatat(folder.fd(), folder.markName(), &info, AT_SYMLINK_NOFOLLOW) == 0;
}

void clearUnsavedChangesMark()
{
    const StoreFolder folder;
    if (folder.fd() >= 0 && ::unlinkat(folder.fd(), folder.markName(), 0) == 0)
        ::fsync(folder.fd());
}

} // namespace platform::registry
