#include "vd/market_data/data_file_io.h"

#include "vd/core/guarded_folder.h"
#include "vd/core/posix_file.h"
#include "vd/core/seams_context.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vd {

namespace {

QByteArray nativePath(const QString& path) { return QFile::encodeName(path); }

} // namespace

QString inFolder(const QString& folder, const QString& name)
{
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

std::optional<QString> symbolFilePath(const QString& folder, QStringView symbol, QStringView extension)
{
    const QString name = trimBlanks(symbol);
    if (name.isEmpty() || name.contains(u'/') || name.contains(QChar(u'\0')))
        return std::nullopt;
    return inFolder(folder, QLatin1Char('_') + name + extension.toString());
}

DataFile::DataFile(const QString& path) : DataFile(nativePath(path)) {}

namespace {
thread_local HeldFile* t_innermostHeld = nullptr;
} // namespace

namespace {
// Buffers of held files gone, for the next ones on the thread: screening
// holds one symbol's files after the other, of much the same size.
thread_local std::vector<std::vector<char>> t_spareBuffers;
constexpr std::size_t kMostSpareBuffers = 4;
} // namespace

HeldFile::HeldFile(const QString& path) : m_path(nativePath(path)), m_file(m_path)
{
    if (!t_spareBuffers.empty()) {
        m_bytes = std::move(t_spareBuffers.back());
        t_spareBuffers.pop_back();
    }
    m_bytes.resize(static_cast<std::size_t>(m_file.size()));
    m_tailStart = m_file.size();
    m_outer = t_innermostHeld;
    t_innermostHeld = this;
}

HeldFile::~HeldFile()
{
    t_innermostHeld = m_outer;
    if (t_spareBuffers.size() < kMostSpareBuffers)
        t_spareBuffers.push_back(std::move(m_bytes));
}

qint64 HeldFile::readAt(qint64 offset, char* out, qint64 length) const
{
    // Records 1 and 2 and the newest ones are what most values read.
    constexpr qint64 kHead = 4096, kLeastTail = 32768;
    const qint64 size = m_file.size();
    length = std::clamp<qint64>(size - offset, 0, length);
    if (length == 0)
        return 0;
    const qint64 end = offset + length;
    if (end > m_headEnd && offset < m_tailStart) {
        if (end <= kHead) {
            const qint64 head = std::min(kHead, size);
            if (m_file.readAt(m_headEnd, m_bytes.data() + m_headEnd, head - m_headEnd) != head - m_headEnd)
                return m_file.readAt(offset, out, length);
            m_headEnd = head;
        } else {
            // What lies before the part read, at least as much again.
            const qint64 start =
                std::max<qint64>(0, std::min(offset, size - std::max(kLeastTail, 2 * (size - m_tailStart))));
            const qint64 missing = m_tailStart - start;
            if (m_file.readAt(start, m_bytes.data() + start, missing) != missing)
                return m_file.readAt(offset, out, length);
            m_tailStart = start;
        }
    }
    std::copy_n(m_bytes.data() + offset, length, out);
    return length;
}

const HeldFile* HeldFile::find(const QByteArray& native)
{
    for (const HeldFile* held = t_innermostHeld; held; held = held->m_outer)
        if (held->m_path == native)
            return held;
    return nullptr;
}

DataFile::DataFile(const QByteArray& native)
{
    if (const HeldFile* held = HeldFile::find(native)) {
        m_exists = held->m_file.exists();
        m_notRegular = held->m_file.isNotRegular();
        m_openError = held->m_file.openError();
        m_size = held->m_file.size();
        if (held->m_file.isOpen())
            m_held = held;
        return;
    }
    openWith([&native](int flags) { return posix_file::openRetrying(native.constData(), flags); },
             [&native] {
                 struct stat entry {};
                 return ::lstat(native.constData(), &entry) == 0;
             },
             Access::Read);
}

DataFile::DataFile(const GuardedFolder& folder, const QString& name, Access access)
{
    const QByteArray native = nativePath(name);
    openWith(
        [&](int flags) {
            if (!folder.isOpen() || native.contains('/')) {
                errno = ENOENT;
                return -1;
            }
            int fd;
            do {
                fd = ::openat(folder.descriptor(), native.constData(), flags | O_CLOEXEC);
            } while (fd < 0 && errno == EINTR);
            return fd;
        },
        [&] {
            struct stat entry {};
            return folder.isOpen() && ::fstatat(folder.descriptor(), native.constData(), &entry, AT_SYMLINK_NOFOLLOW) == 0;
        },
        access);
}

template <typename Open, typename Stands>
void DataFile::openWith(Open open, Stands standsThere, Access access)
{
    // No O_CREAT: a reader never creates a file. A link at the name is
    // never followed, for reading or for adding records: a file read
    // through a link would later be written as a plain file in its place,
    // or the import would read one file and replace another.
    const int flags = O_NONBLOCK | O_NOFOLLOW;
    if (access == Access::ReadAppend) {
        m_fd = open(flags | O_RDWR);
        m_writable = m_fd >= 0;
        m_writeError = m_writable ? 0 : errno;
    }
    if (m_fd < 0)
        m_fd = open(flags | O_RDONLY);
    if (m_fd < 0 && errno == ELOOP) {
        // A link at the name: there, and no plain file.
        m_exists = true;
        m_notRegular = true;
        return;
    }
    if (m_fd < 0) {
        m_openError = errno;
        // A link to nowhere stands at the name: the file is there, and
        // cannot be opened, so no one takes the name for a missing file.
        m_exists = (m_openError != ENOENT && m_openError != ENOTDIR) || standsThere();
        return;
    }
    m_exists = true;
    struct stat info {};
    if (::fstat(m_fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        m_notRegular = true;
        ::close(m_fd);
        m_fd = -1;
        m_writable = false;
        return;
    }
    m_size = info.st_size;
}

DataFile::~DataFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

qint64 DataFile::readAt(qint64 offset, char* out, qint64 length) const
{
    if (m_held)
        return m_held->readAt(offset, out, length);
    return posix_file::readAllAt(m_fd, out, length, offset);
}

namespace {

// Writes `bytes` at `expectedSize`, the file's length; cuts the file back
// to that length when the write fails part way.
bool appendAt(int fd, qint64 expectedSize, QByteArrayView bytes)
{
    if (seams().Files.writeAt(fd, bytes.data(), bytes.size(), expectedSize))
        return true;
    [[maybe_unused]] const int cut = ::ftruncate(fd, expectedSize);
    return false;
}

} // namespace

bool DataFile::append(qint64 expectedSize, QByteArrayView bytes) const
{
    // The length was taken when the file was opened; the program does not
    // change a price file behind the back of an open one.
    return m_writable && expectedSize == m_size && appendAt(m_fd, expectedSize, bytes);
}

bool DataFile::cutBackTo(qint64 length)
{
    if (!m_writable || length > m_size || ::ftruncate(m_fd, length) != 0)
        return false;
    m_size = length;
    return true;
}

namespace {
template <typename Bytes>
FileRead readInto(const QString& path, Bytes& bytes)
{
    bytes.clear();
    const DataFile file(path);
    if (!file.isOpen()) {
        // The reason, for the caller's message.
        errno = file.isNotRegular() ? EINVAL : file.openError();
        return file.exists() ? FileRead::Failed : FileRead::Missing;
    }
    bytes.resize(static_cast<typename Bytes::size_type>(file.size()));
    const qint64 got = file.readAt(0, bytes.data(), file.size());
    if (got < 0) {
        bytes.clear();
        return FileRead::Failed;
    }
    bytes.resize(static_cast<typename Bytes::size_type>(got));
    return FileRead::Ok;
}
} // namespace

FileRead readWholeFile(const QString& path, QByteArray& bytes) { return readInto(path, bytes); }

FileRead readWholeFile(const QString& path, std::vector<char>& bytes) { return readInto(path, bytes); }

} // namespace vd
