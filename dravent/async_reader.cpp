#include "dravent/async_reader.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryFile>
#include <QTimer>
#include <QUrl>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace dravent {

struct AsyncReader::Read {
    QString target;
    QString propertyName;
    AsyncReadType type = AsyncReadType::ByteArray;
    QNetworkReply* reply = nullptr;
    std::unique_ptr<QTemporaryFile> file; // File reads stream into it
    QByteArray bytes;                     // the other reads collect here
    qint64 bytesRead = 0;
    qint64 bytesMax = 0;
    qint64 sizeLimit = 0; // the read fails once it grows past this
    ReadOutcome failure; // why the read was ended early, if it was
};

namespace {

// A transfer that receives nothing for this long ends with an error. The
// environment variable DRAVENT_TRANSFER_TIMEOUT sets another number of
// seconds (tests).
constexpr int kTransferTimeoutSeconds = 30;

// A transfer may last this long in all, however steadily it trickles in;
// DRAVENT_TRANSFER_TIME_LIMIT sets another number of seconds (tests).
constexpr int kTransferTimeLimitSeconds = 3600;
// No read takes more than this many bytes: a file read (the largest patch
// is far smaller), or a read kept in memory. DRAVENT_SIZE_LIMIT sets another
// number of bytes for both (tests).
constexpr qint64 kFileSizeLimit = qint64(4) << 30;
constexpr qint64 kMemorySizeLimit = qint64(64) << 20;
constexpr qint64 kReadBufferBytes = qint64(1) << 20;

qint64 positiveSetting(const char* name, qint64 fallback)
{
    bool valid = false;
    const qint64 value = qEnvironmentVariable(name).toLongLong(&valid);
    return valid && value > 0 ? value : fallback;
}

int transferTimeoutMs()
{
    return static_cast<int>(positiveSetting("DRAVENT_TRANSFER_TIMEOUT", kTransferTimeoutSeconds) * 1000);
}

int transferTimeLimitMs()
{
    return static_cast<int>(positiveSetting("DRAVENT_TRANSFER_TIME_LIMIT", kTransferTimeLimitSeconds) * 1000);
}

// The caller's limit when it gives one, else the reader's own for the kind.
qint64 sizeLimitOf(AsyncReadType type, qint64 callersLimit)
{
    if (callersLimit > 0)
        return callersLimit;
    return positiveSetting("DRAVENT_SIZE_LIMIT", type == AsyncReadType::File ? kFileSizeLimit : kMemorySizeLimit);
}

ReadOutcome tooLarge(qint64 limit)
{
    return {errors::downloadFailure, QStringLiteral("The transfer is larger than %1 bytes").arg(limit)};
}

QUrl urlOfTarget(const QString& target)
{
    if (QDir::isAbsolutePath(target))
        return QUrl::fromLocalFile(target);
    const QUrl url(target, QUrl::TolerantMode);
    const QString scheme = url.scheme();
    const bool network = (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
                         && !url.host().isEmpty();
    if (url.isValid() && (network || scheme == QLatin1String("file")))
        return url;
    throw TransferError(errors::invalidUrl,
                        QStringLiteral("\"%1\" is not an address that can be read").arg(target));
}

// The temporary files of file reads: "Dravent", six letters or digits,
// ".tmp", in the temporary folder.
const QString kTemporaryPrefix = QStringLiteral("Dravent");
const QString kTemporarySuffix = QStringLiteral(".tmp");
constexpr int kTemporaryRandomLength = 6;

bool isTemporaryFileName(const QString& name)
{
    if (name.size() != kTemporaryPrefix.size() + kTemporaryRandomLength + kTemporarySuffix.size()
        || !name.startsWith(kTemporaryPrefix) || !name.endsWith(kTemporarySuffix))
        return false;
    const QStringView random = QStringView(name).mid(kTemporaryPrefix.size(), kTemporaryRandomLength);
    return std::all_of(random.begin(), random.end(), [](QChar c) { return c.unicode() < 128 && c.isLetterOrNumber(); });
}

// A file of ours that no live read can be writing: a plain file (never
// followed through a link) of this user, unchanged for longer than any
// transfer may last. The time limit setting can only lengthen that age, so
// a short limit set for one process never takes another's live file.
bool isLeftOfDeadRead(const QString& path, const QDateTime& now)
{
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return false;
    if (!S_ISREG(status.st_mode) || status.st_uid != ::geteuid())
        return false;
    const qint64 ageLimitMs = std::max<qint64>(transferTimeLimitMs(), qint64(kTransferTimeLimitSeconds) * 1000);
    return QDateTime::fromSecsSinceEpoch(status.st_mtime).msecsTo(now) > ageLimitMs;
}

// A process that was killed mid-read left its temporary file behind; such
// files are removed when the next reader starts.
void removeFilesOfDeadReads()
{
    const QString folder = QDir::tempPath();
    if (folder.isEmpty())
        return;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QDir dir(folder);
    for (const QString& name : dir.entryList({kTemporaryPrefix + QLatin1Char('*')}, QDir::Files | QDir::System)) {
        const QString path = dir.filePath(name);
        if (isTemporaryFileName(name) && isLeftOfDeadRead(path, now))
            QFile::remove(path);
    }
}

std::unique_ptr<QTemporaryFile> createTemporaryFile()
{
    // Empty when the folder that TMPDIR names does not exist.
    const QString folder = QDir::tempPath();
    if (folder.isEmpty())
        throw TransferError(errors::writeFault, QStringLiteral("The temporary folder does not exist"));
    auto file = std::make_unique<QTemporaryFile>(folder + QLatin1Char('/') + kTemporaryPrefix
                                                   + QString(kTemporaryRandomLength, QLatin1Char('X'))
                                                   + kTemporarySuffix);
    // The file is the caller's once the read completes.
    file->setAutoRemove(false);
    if (!file->open()) {
        throw TransferError(errors::writeFault, QStringLiteral("No temporary file can be created in %1: %2")
                                                    .arg(folder, file->errorString()));
    }
    // Asking for the name gives the file its place in the folder now rather
    // than when the read completes.
    file->fileName();
    return file;
}

// A read whose file could not be written (a full disk, say) names the
// temporary folder and the system's reason `error`: the file itself is
// removed before anyone reads the error.
ReadOutcome writeFailureOf(const QFile& file, int error)
{
    return {errors::writeFault, QStringLiteral("The download cannot be written into the temporary folder %1: %2")
                                    .arg(QFileInfo(file.fileName()).absolutePath(),
                                         QString::fromLocal8Bit(std::strerror(error)))};
}

// Appends `data` to the open file through its descriptor, so that a failed
// write keeps the system's reason; going on after short writes and
// interruptions. The errno of the write that failed, or 0.
int appendAll(const QFile& file, const QByteArray& data)
{
    for (qint64 written = 0; written < data.size();) {
        const ssize_t step = ::write(file.handle(), data.constData() + written,
                                     static_cast<std::size_t>(data.size() - written));
        if (step < 0 && errno == EINTR)
            continue;
        if (step <= 0)
            return step < 0 ? errno : ENOSPC;
        written += step;
    }
    return 0;
}

} // namespace

AsyncReader::AsyncReader(QObject* parent)
    : QObject(parent)
{
    removeFilesOfDeadReads();
}

AsyncReader::~AsyncReader()
{
    for (auto& [reply, read] : m_reads) {
        reply->disconnect(this);
        reply->abort();
        if (read->file)
            read->file->remove();
    }
}

void AsyncReader::AsyncRead(const QString& target, AsyncReadType type, const QString& propertyName,
                            qint64 sizeLimit)
{
    const QUrl url = urlOfTarget(target);
    auto read = std::make_unique<Read>();
    read->target = target;
    read->propertyName = propertyName;
    read->type = type;
    read->sizeLimit = sizeLimitOf(type, sizeLimit);
    if (type == AsyncReadType::File)
        read->file = createTemporaryFile();

    QNetworkRequest request(url);
    request.setTransferTimeout(transferTimeoutMs());
    QNetworkReply* reply = m_network.get(request);
    // A bounded buffer makes the network thread pause between chunks, so a
    // body that arrives faster than it is read cannot keep that thread busy
    // past the moment the read is cut, holding up the next downloads.
    reply->setReadBufferSize(kReadBufferBytes);
    read->reply = reply;
    m_reads.emplace(reply, std::move(read));
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] {
        if (auto it = m_reads.find(reply); it != m_reads.end())
            takeArrivedData(*it->second);
    });
    connect(reply, &QNetworkReply::downloadProgress, this,
            [this, reply](qint64 received, qint64 total) { reportProgress(reply, received, total); });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finishRead(reply); });
    QTimer::singleShot(transferTimeLimitMs(), reply, [this, reply] {
        if (auto it = m_reads.find(reply); it != m_reads.end())
            endEarly(*it->second, {errors::timeout, QStringLiteral("The transfer took too long")});
    });
}

void AsyncReader::endEarly(Read& read, ReadOutcome why)
{
    if (read.failure.failed())
        return;
    read.failure = std::move(why);
    // Not from inside the reply's own signal: the reply finishes later.
    QMetaObject::invokeMethod(read.reply, &QNetworkReply::abort, Qt::QueuedConnection);
}

void AsyncReader::takeArrivedData(Read& read)
{
    // A reply that was cut is closed and has nothing more to give.
    if (!read.reply->isOpen())
        return;
    const QByteArray data = read.reply->readAll();
    if (read.failure.failed())
        return;
    if (read.bytesRead + data.size() > read.sizeLimit) {
        endEarly(read, tooLarge(read.sizeLimit));
        return;
    }
    if (!read.file) {
        read.bytes += data;
    } else if (const int error = appendAll(*read.file, data); error != 0) {
        endEarly(read, writeFailureOf(*read.file, error));
        return;
    }
    read.bytesRead += data.size();
}

void AsyncReader::reportProgress(QNetworkReply* reply, qint64, qint64 total)
{
    const auto it = m_reads.find(reply);
    if (it == m_reads.end())
        return;
    Read& read = *it->second;
    takeArrivedData(read);
    // A transfer that announces more than the limit is not waited for.
    if (total > read.sizeLimit)
        endEarly(read, tooLarge(read.sizeLimit));
    read.bytesMax = total > 0 ? total : 0;
    emit AsyncReadProgress(std::make_shared<const AsyncProperty>(read.target, read.propertyName, read.bytesRead,
                                                                 read.bytesMax, QVariant(), ReadOutcome{}));
}

namespace {

// The value of a read whose transfer went well; `outcome` turns into a
// failure when the result cannot be made from what arrived.
QVariant completedValue(QTemporaryFile* file, AsyncReadType type, const QByteArray& bytes, ReadOutcome& outcome)
{
    if (file) {
        // Nothing is buffered: the bytes went to the descriptor as they came.
        file->close();
        return file->fileName();
    }
    if (type == AsyncReadType::ByteArray)
        return bytes;
    QImage picture;
    if (!picture.loadFromData(bytes)) {
        outcome = {errors::invalidPicture, QStringLiteral("Invalid picture")};
        return {};
    }
    return picture;
}

} // namespace

void AsyncReader::finishRead(QNetworkReply* reply)
{
    auto node = m_reads.extract(reply);
    if (node.empty())
        return;
    const std::unique_ptr<Read> read = std::move(node.mapped());
    takeArrivedData(*read);
    reply->deleteLater();

    ReadOutcome outcome = read->failure.failed() ? read->failure : outcomeOfReply(*reply);
    QVariant value;
    if (!outcome.failed())
        value = completedValue(read->file.get(), read->type, read->bytes, outcome);
    if (outcome.failed() && read->file)
        read->file->remove();

    const qint64 bytesMax = read->bytesMax > 0 ? read->bytesMax : read->bytesRead;
    emit AsyncReadComplete(std::make_shared<const AsyncProperty>(read->target, read->propertyName, read->bytesRead,
                                                                 bytesMax, std::move(value), std::move(outcome)));
}

} // namespace dravent
