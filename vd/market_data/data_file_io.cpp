#include "vd/market_data/data_file_io.h"


#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vd {

namespace {

QByteArray nativePath(const QString& path) { return QFile::encodeName(path); }

int openRetrying(const QByteArray& path, int flags, mode_t mode = 0)
{
    int fd;
    do {
        fd = ::open(path.constData(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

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

DataFile::DataFile(const QString& path, Access access) : DataFile(nativePath(path), access) {}

DataFile::DataFile(const QByteArray& native, Access access)
{
    // No O_CREAT: a reader never creates a file.
    const int flags = O_NONBLOCK;
    if (access == Access::ReadAppend) {
        m_fd = openRetrying(native, flags | O_RDWR);
        m_writable = m_fd >= 0;
    }
    if (m_fd < 0)
        m_fd = openRetrying(native, flags | O_RDONLY);
    if (m_fd < 0) {
        m_openError = errno;
        m_exists = errno != ENOENT && errno != ENOTDIR;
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
    qint64 total = 0;
    while (total < length) {
        const ssize_t got = ::pread(m_fd, out + total, static_cast<size_t>(length - total), offset + total);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        if (got == 0)
            break;
        total += got;
    }
    return total;
}

namespace {

// Writes `bytes` at `expectedSize`, the file's length; cuts the file back
// to that length when the write fails part way.
bool appendAt(int fd, qint64 expectedSize, QByteArrayView bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t written =
            ::pwrite(fd, bytes.data() + done, static_cast<size_t>(bytes.size() - done), expectedSize + done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            [[maybe_unused]] const int cut = ::ftruncate(fd, expectedSize);
            return false;
        }
        done += written;
    }
    return true;
}

} // namespace

bool DataFile::append(qint64 expectedSize, QByteArrayView bytes) const
{
    // The length was taken when the file was opened; the program does not
    // change a price file behind the back of an open one.
    return m_writable && expectedSize == m_size && appendAt(m_fd, expectedSize, bytes);
}

namespace {
template <typename Bytes>
FileRead readInto(const QString& path, Bytes& bytes)
{
    bytes.clear();
    const DataFile file(path);
    if (!file.isOpen())
        return file.exists() ? FileRead::Failed : FileRead::Missing;
    bytes.resize(static_cast<typename Bytes::size_type>(file.size()));
    const qint64 got = file.readAt(0, bytes.data(), file.size());
    if (got < 0)
        return FileRead::Failed;
    bytes.resize(static_cast<typename Bytes::size_type>(got));
    return FileRead::Ok;
}
} // namespace

FileRead readWholeFile(const QString& path, QByteArray& bytes) { return readInto(path, bytes); }

FileRead readWholeFile(const QString& path, std::vector<char>& bytes) { return readInto(path, bytes); }

} // namespace vd
