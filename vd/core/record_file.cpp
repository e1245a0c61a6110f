#include "vd/core/record_file.h"

#include "vd/core/file_replacement_batch.h"
#include "vd/core/guarded_folder.h"
#include "vd/core/installation.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vd {

namespace {

// Whether `info` is a plain file at its name, not a link to one.
bool isPlainFile(const QFileInfo& info) { return info.isFile() && !info.isSymLink(); }

// Whether anything, a link to nowhere among them, stands at `path`.
bool standsAtItsName(const QString& path)
{
    struct stat standing {};
    return ::lstat(QFile::encodeName(path).constData(), &standing) == 0 || errno != ENOENT;
}

// Opens `file` on the plain file `path` for `mode` (read-write creates it
// when missing). Below the installation the file is opened through its
// folder's guard, so that a link planted at any level of the folder leads
// nowhere; a link at the name itself is never followed, and a folder, a
// fifo or a device is refused without waiting (errno EINVAL).
bool openPlainFile(QFile& file, const QString& path, QIODevice::OpenMode mode)
{
    const GuardedFolder folder = GuardedFolder::holding(installationFolder(), path);
    if (!folder.isOpen()) {
        errno = ENOTDIR;
        return false;
    }
    const bool update = mode.testFlag(QIODevice::WriteOnly);
    const int fd = folder.openFile(QFileInfo(path).fileName(), (update ? O_RDWR | O_CREAT : O_RDONLY) | O_NONBLOCK, 0644);
    if (fd < 0)
        return false;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        errno = EINVAL;
        return false;
    }
    if (!file.open(fd, mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        errno = EIO;
        return false;
    }
    return true;
}

} // namespace

qint64 recordCount(const QString& path, int recordLength)
{
    const QFileInfo info(path);
    if (!isPlainFile(info) || recordLength <= 0)
        return 0;
    return info.size() / recordLength;
}

qint64 recordCountRounded(const QString& path, int recordLength)
{
    const QFileInfo info(path);
    return isPlainFile(info) ? recordCountRounded(info.size(), recordLength) : 0;
}

qint64 recordCountRounded(qint64 bytes, int recordLength)
{
    return recordLength > 0 ? std::llround(static_cast<double>(bytes) / recordLength) : 0;
}

QByteArray readRecord(QIODevice& file, qint64 number, int recordLength)
{
    const qint64 offset = (number - 1) * recordLength;
    if (number < 1 || offset >= file.size() || !file.seek(offset))
        return {};
    QByteArray record = file.read(recordLength);
    if (record.size() < recordLength)
        record.append(QByteArray(recordLength - record.size(), '\0'));
    return record;
}

bool readAllRecords(const QString& path, int recordLength, QList<QByteArray>& records)
{
    records.clear();
    if (!standsAtItsName(path))
        return true;
    QFile file;
    if (!openPlainFile(file, path, QIODevice::ReadOnly))
        return false;
    if (file.size() > kMostRecords * recordLength) {
        errno = EFBIG;
        return false;
    }
    // Record by record: memory grows with the records read, never with a copy of the file.
    while (!file.atEnd()) {
        QByteArray record = file.read(recordLength);
        if (file.error() != QFileDevice::NoError) {
            records.clear();
            return false;
        }
        if (record.isEmpty())
            break;
        if (record.size() < recordLength)
            record.append(QByteArray(recordLength - record.size(), '\0'));
        records.append(record);
    }
    return true;
}

bool readWholePlainFile(const QString& path, std::optional<QByteArray>& bytes)
{
    bytes.reset();
    if (!standsAtItsName(path))
        return true;
    QFile file;
    if (!openPlainFile(file, path, QIODevice::ReadOnly))
        return false;
    QByteArray read = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        errno = EIO;
        return false;
    }
    bytes = std::move(read);
    return true;
}

bool openForUpdate(QFile& file, const QString& path) { return openPlainFile(file, path, QIODevice::ReadWrite); }

bool writeRecordAt(const QString& path, qint64 number, const QByteArray& record)
{
    if (number < 1)
        return false;
    QFile file;
    if (!openForUpdate(file, path))
        return false;
    if (!file.seek((number - 1) * record.size()))
        return false;
    return file.write(record) == record.size() && file.flush();
}

bool rewriteFileAtomically(const QString& path, const std::function<bool(QIODevice&)>& write)
{
    // The contents are gathered first, so a writer that fails or throws
    // leaves nothing behind.
    QBuffer contents;
    contents.open(QIODevice::WriteOnly);
    if (!write(contents))
        return false;
    return rewriteFileAtomically(path, contents.data());
}

bool rewriteFileAtomically(const QString& path, const QByteArray& contents)
{
    return replaceFileDurably(path, contents);
}

bool updatePlainFile(const QString& path, const std::function<QByteArray(QByteArray contents)>& change)
{
    // A missing file is not made empty first: a failed write leaves none.
    QByteArray contents;
    if (standsAtItsName(path)) {
        QFile file;
        if (!openForUpdate(file, path))
            return false;
        contents = file.readAll();
        if (file.error() != QFileDevice::NoError) {
            errno = EIO;
            return false;
        }
    }
    return rewriteFileAtomically(path, change(std::move(contents)));
}

} // namespace vd
