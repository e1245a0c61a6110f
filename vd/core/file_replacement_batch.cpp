#include "vd/core/file_replacement_batch.h"

#include "vd/core/file_steps.h"
#include "vd/core/installation.h"
#include "vd/core/posix_file.h"
#include "vd/core/seams_context.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>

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

// The ending of a file written beside the one it replaces.
const QString kTemporarySuffix = QStringLiteral(".partial");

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

bool FileReplacementBatch::isLeftover(const QString& fileName) { return fileName.endsWith(kTemporarySuffix); }

QString FileReplacementBatch::temporaryName(const QString& fileName) { return fileName + kTemporarySuffix; }

void FileReplacementBatch::removeLeftovers(const QString& folder)
{
    // Listed and cleared through one open folder: a price folder holds
    // thousands of files, and an import waits for this before it begins.
    // Below the installation the folder is opened through its guard, so
    // that a link put in its place leads to no files to remove.
    const GuardedFolder reached = GuardedFolder::reach(installationFolder(), folder);
    if (!reached.isOpen())
        return;
    const int listed = reached.descriptor();
    const std::string suffix = QFile::encodeName(kTemporarySuffix).toStdString();
    for (const std::string& name : posix_file::entryNames(listed))
        if (name.size() > suffix.size() && name.ends_with(suffix))
            ::unlinkat(listed, name.c_str(), 0);
}

// The path the file is reached by: through its folder's guard when the
// folder is the installation folder or lies below it; its own when the
// folder is one this process holds open. None when the folder is refused (a link,
// missing, writable by others) or lies elsewhere.
std::optional<QString> FileReplacementBatch::reachable(const QString& path)
{
    const QString base = installationFolder();
    const QString cleaned = QDir::cleanPath(path);
    const qsizetype slash = cleaned.lastIndexOf(QLatin1Char('/'));
    const QString folder = cleaned.left(slash);
    if (slash > 0 && GuardedFolder::isHeldOpen(folder))
        return path;
    if (slash < 0)
        return std::nullopt;
    const std::lock_guard lock(m_lists);
    auto opened = m_folders.find(folder);
    if (opened == m_folders.end())
        opened = m_folders.emplace(folder, GuardedFolder::reach(base, folder)).first;
    if (!opened->second.isOpen())
        return std::nullopt;
    return opened->second.handlePath() + cleaned.mid(slash + 1);
}

void FileReplacementBatch::discard()
{
    // The reason the group failed stays for the caller's message.
    const int error = errno;
    for (const Pending& file : m_pending) {
        if (file.fd >= 0)
            ::close(file.fd);
        ::unlink(file.temporary.constData());
    }
    m_pending.clear();
    m_begun = 0;
    m_fileSystems.clear();
    m_folders.clear();
    errno = error;
}

// Notes a file of the group about to be written and tells whether it stays
// open until the flush: while the group may still be flushed file by file,
// and when it is the group's first file on its file system, whose flush goes
// through it. Noted before the file is written, so that the first file was
// opened before any other of its file system was written.
bool FileReplacementBatch::keepsOpen(Pending& file)
{
    const std::lock_guard lock(m_lists);
    file.first = std::find(m_fileSystems.begin(), m_fileSystems.end(), file.fileSystem) == m_fileSystems.end();
    if (file.first)
        m_fileSystems.push_back(file.fileSystem);
    const bool early = m_begun++ < kFileSystemFlushFrom;
    return file.first || early;
}

// Takes back the note of a file that could not be written.
void FileReplacementBatch::forget(const Pending& file)
{
    const std::lock_guard lock(m_lists);
    --m_begun;
    if (file.first)
        m_fileSystems.erase(std::find(m_fileSystems.begin(), m_fileSystems.end(), file.fileSystem));
}

bool FileReplacementBatch::add(const QString& path, QByteArrayView bytes)
{
    return add(path, [bytes](int fd) { return writeAll(fd, bytes.data(), bytes.size()); });
}

bool FileReplacementBatch::add(const QString& path, const ContentsWriter& writeContents)
{
    {
        std::unique_lock lock(m_lists);
        m_gate.wait(lock, [this] { return !m_placing; });
        ++m_writing;
    }
    // The file joins the group, or is refused, in the same step as it stops
    // being written, so that a group placed meanwhile has it whole or not at
    // all; a place() waiting for it is let go even when adding it raised.
    std::unique_lock lock(m_lists, std::defer_lock);
    const auto doneWriting = [&] {
        if (!lock.owns_lock())
            lock.lock();
        if (--m_writing == 0)
            m_gate.notify_all();
    };
    bool written = false;
    try {
        std::optional<Pending> file = write(path, writeContents);
        lock.lock();
        written = file.has_value();
        if (written)
            m_pending.push_back(std::move(*file));
    } catch (...) {
        doneWriting();
        throw;
    }
    doneWriting();
    const std::size_t pending = m_pending.size();
    lock.unlock();
    return written && (pending < m_groupSize || place());
}

// Writes the file beside its old one; none when it cannot be written.
std::optional<FileReplacementBatch::Pending> FileReplacementBatch::write(const QString& path,
                                                                          const ContentsWriter& writeContents)
{
    const std::optional<QString> reached = reachable(path);
    if (!reached) {
        errno = ENOTDIR; // the folder refused, as openForUpdate says it
        return std::nullopt;
    }
    Pending file{QFile::encodeName(*reached), {}, 0, -1, false};
    file.temporary = QFile::encodeName(temporaryName(*reached));
    // A new file at the temporary name, whatever stood there removed first:
    // a link planted at it is never followed.
    file.fd = seams().Files.createNew(AT_FDCWD, file.temporary.constData(), O_WRONLY, 0666);
    if (file.fd < 0)
        return std::nullopt;
    struct stat opened {};
    if (::fstat(file.fd, &opened) != 0) {
        ::close(file.fd);
        ::unlink(file.temporary.constData());
        return std::nullopt;
    }
    file.fileSystem = opened.st_dev;
    const bool keepOpen = keepsOpen(file);
    const auto refuse = [&]() -> std::optional<Pending> {
        const int error = errno;
        const auto keepReason = qScopeGuard([error] { errno = error; });
        if (file.fd >= 0)
            ::close(file.fd);
        ::unlink(file.temporary.constData());
        forget(file);
        return std::nullopt;
    };
    // The new file keeps the permissions the user gave the old one (a link
    // standing at the name has none to give, and is replaced as it is).
    struct stat old {};
    const bool kept = ::fstatat(AT_FDCWD, file.target.constData(), &old, AT_SYMLINK_NOFOLLOW) != 0
                      || !S_ISREG(old.st_mode) || ::fchmod(file.fd, old.st_mode & 07777) == 0;
    if (!kept || !writeContents(file.fd))
        return refuse();
    // Starts writing the file out at once, while the next ones are being
    // prepared, so that the group's flush finds most of it on disk already.
    // Only a head start: the flush still waits for every byte.
    ::sync_file_range(file.fd, 0, 0, SYNC_FILE_RANGE_WRITE);
    if (!keepOpen) {
        const bool closed = ::close(file.fd) == 0;
        file.fd = -1;
        if (!closed)
            return refuse();
    }
    return file;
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
// written, its flush reports a write-back error of any of them. False too
// when a file system has no such file.
bool FileReplacementBatch::flushFileSystems() const
{
    const FileSteps& steps = seams().Files;
    std::set<dev_t> unflushed;
    for (const Pending& file : m_pending)
        unflushed.insert(file.fileSystem);
    for (const Pending& file : m_pending)
        if (file.first && (file.fd < 0 || !steps.flushFileSystem(file.fd) || unflushed.erase(file.fileSystem) == 0))
            return false;
    return unflushed.empty();
}

bool FileReplacementBatch::place()
{
    std::unique_lock lock(m_lists);
    m_gate.wait(lock, [this] { return !m_placing; });
    m_placing = true;
    m_gate.wait(lock, [this] { return m_writing == 0; });
    lock.unlock();
    const bool placed = placeWritten();
    lock.lock();
    m_placing = false;
    m_gate.notify_all();
    return placed;
}

bool FileReplacementBatch::placeWritten()
{
    if (m_pending.empty()) {
        m_folders.clear();
        return true;
    }
    if (!flushPending()) {
        discard();
        return false;
    }
    const FileSteps& steps = seams().Files;
    bool placed = true;
    std::set<QByteArray> folders;
    for (Pending& file : m_pending) {
        const bool closed = file.fd < 0 || ::close(file.fd) == 0;
        file.fd = -1;
        if (!closed || !steps.rename(QFile::decodeName(file.temporary), QFile::decodeName(file.target))) {
            const int error = errno;
            ::unlink(file.temporary.constData());
            errno = error;
            placed = false;
            continue;
        }
        folders.insert(folderOf(file.target));
    }
    m_pending.clear();
    m_begun = 0;
    m_fileSystems.clear();
    for (const QByteArray& folder : folders)
        placed = steps.syncFolder(QFile::decodeName(folder)) && placed;
    m_folders.clear();
    return placed;
}

bool replaceFileDurably(const QString& path, QByteArrayView bytes)
{
    FileReplacementBatch one(1);
    return one.add(path, bytes);
}

bool replaceFileDurablyWith(const QString& path, const ContentsWriter& write)
{
    FileReplacementBatch one(1);
    return one.add(path, write);
}

} // namespace vd
