#include "vd/core/file_replacement_batch.h"

#include "vd/core/file_steps.h"
#include "vd/core/posix_file.h"
#include "vd/core/seams_context.h"

#include <QFile>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace vd {

namespace {

using posix_file::flushFolder;
using posix_file::openRetrying;
using posix_file::writeAll;

// Flushes running side by side; beyond a few dozen the disk gains nothing.
constexpr std::size_t kFlushThreads = 16;

QByteArray folderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
}

} // namespace

FileReplacementBatch::FileReplacementBatch(std::size_t groupSize) : m_groupSize(std::max<std::size_t>(groupSize, 1)) {}

FileReplacementBatch::~FileReplacementBatch() { discard(); }

void FileReplacementBatch::discard()
{
    for (const Pending& file : m_pending) {
        if (file.fd >= 0)
            ::close(file.fd);
        ::unlink(file.temporary.constData());
    }
    m_pending.clear();
    m_fileSystems.clear();
}

// Whether a file just written stays open until the flush: while the group
// may still be flushed file by file, and when it is the group's first file
// on its file system (noted here), whose flush goes through it.
bool FileReplacementBatch::keepsOpen(dev_t fileSystem)
{
    const bool first = std::find(m_fileSystems.begin(), m_fileSystems.end(), fileSystem) == m_fileSystems.end();
    if (first)
        m_fileSystems.push_back(fileSystem);
    return first || m_pending.size() < kFileSystemFlushFrom;
}

bool FileReplacementBatch::add(const QString& path, QByteArrayView bytes)
{
    Pending file{QFile::encodeName(path), {}, 0, -1};
    file.temporary = file.target + ".partial";
    file.fd = openRetrying(file.temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (file.fd < 0)
        return false;
    const auto refuse = [&file] {
        if (file.fd >= 0)
            ::close(file.fd);
        ::unlink(file.temporary.constData());
        return false;
    };
    struct stat opened {};
    if (::fstat(file.fd, &opened) != 0)
        return refuse();
    file.fileSystem = opened.st_dev;
    // The new file keeps the permissions the user gave the old one.
    struct stat old {};
    const bool kept = ::stat(file.target.constData(), &old) != 0 || ::fchmod(file.fd, old.st_mode & 07777) == 0;
    if (!kept || !writeAll(file.fd, bytes.data(), bytes.size()))
        return refuse();
    // Starts writing the file out at once, while the next ones are being
    // prepared, so that the group's flush finds most of it on disk already.
    // Only a head start: the flush still waits for every byte.
    ::sync_file_range(file.fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    if (!keepsOpen(file.fileSystem)) {
        const bool closed = ::close(file.fd) == 0;
        file.fd = -1;
        if (!closed)
            return refuse();
    }
    m_pending.push_back(std::move(file));
    return m_pending.size() < m_groupSize || place();
}

bool FileReplacementBatch::flushPending() const
{
    return m_pending.size() < kFileSystemFlushFrom ? flushEach() : flushFileSystems();
}

// Flushes every file, several at a time; false when any flush fails.
bool FileReplacementBatch::flushEach() const
{
    const FileSteps& steps = seams().Files;
    std::atomic<std::size_t> next{0};
    std::atomic<bool> flushed{true};
    const auto work = [&] {
        for (std::size_t i = next++; i < m_pending.size(); i = next++)
            if (!steps.flushFile(m_pending[i].fd))
                flushed = false;
    };
    {
        std::vector<std::jthread> helpers;
        const std::size_t threads = std::min(m_pending.size(), kFlushThreads);
        for (std::size_t t = 1; t < threads; ++t)
            helpers.emplace_back(work);
        work();
    }
    return flushed;
}

// One flush per file system holding the files, through its first file of
// the group: opened before any of the others on that file system was
// written, its flush reports a write-back error of any of them.
bool FileReplacementBatch::flushFileSystems() const
{
    const FileSteps& steps = seams().Files;
    std::set<dev_t> flushed;
    for (const Pending& file : m_pending)
        if (flushed.insert(file.fileSystem).second && (file.fd < 0 || !steps.flushFileSystem(file.fd)))
            return false;
    return true;
}

bool FileReplacementBatch::place()
{
    if (m_pending.empty())
        return true;
    if (!flushPending()) {
        discard();
        return false;
    }
    bool placed = true;
    std::set<QByteArray> folders;
    for (Pending& file : m_pending) {
        const bool closed = file.fd < 0 || ::close(file.fd) == 0;
        file.fd = -1;
        if (!closed || ::rename(file.temporary.constData(), file.target.constData()) != 0) {
            ::unlink(file.temporary.constData());
            placed = false;
            continue;
        }
        folders.insert(folderOf(file.target));
    }
    m_pending.clear();
    m_fileSystems.clear();
    for (const QByteArray& folder : folders)
        placed = flushFolder(folder) && placed;
    return placed;
}

bool replaceFileDurably(const QString& path, QByteArrayView bytes)
{
    FileReplacementBatch one(1);
    return one.add(path, bytes);
}

} // namespace vd
