#include "dravent/async_reader.h"

#include <QDir>
#include <QImage>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryFile>
#include <QUrl>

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
    ReadOutcome writeFailure;
};

namespace {

// A transfer that receives nothing for this long ends with an error. The
// environment variable DRAVENT_TRANSFER_TIMEOUT sets another number of
// seconds (tests).
constexpr int kTransferTimeoutSeconds = 30;

int transferTimeoutMs()
{
    bool valid = false;
    const int seconds = qEnvironmentVariableIntValue("DRAVENT_TRANSFER_TIMEOUT", &valid);
    return (valid && seconds > 0 ? seconds : kTransferTimeoutSeconds) * 1000;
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

std::unique_ptr<QTemporaryFile> createTemporaryFile()
{
    // Empty when the folder that TMPDIR names does not exist.
    const QString folder = QDir::tempPath();
    if (folder.isEmpty())
        throw TransferError(errors::writeFault, QStringLiteral("The temporary folder does not exist"));
    auto file = std::make_unique<QTemporaryFile>(folder + QStringLiteral("/DraventXXXXXX.tmp"));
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

ReadOutcome writeFailureOf(const QFile& file)
{
    return {errors::writeFault,
            QStringLiteral("The temporary file %1 cannot be written: %2").arg(file.fileName(), file.errorString())};
}

} // namespace

AsyncReader::AsyncReader(QObject* parent)
    : QObject(parent)
{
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

void AsyncReader::AsyncRead(const QString& target, AsyncReadType type, const QString& propertyName)
{
    const QUrl url = urlOfTarget(target);
    auto read = std::make_unique<Read>();
    read->target = target;
    read->propertyName = propertyName;
    read->type = type;
    if (type == AsyncReadType::File)
        read->file = createTemporaryFile();

    QNetworkRequest request(url);
    request.setTransferTimeout(transferTimeoutMs());
    QNetworkReply* reply = m_network.get(request);
    read->reply = reply;
    m_reads.emplace(reply, std::move(read));
    connect(reply, &QNetworkReply::readyRead, this, [this, reply] {
        if (auto it = m_reads.find(reply); it != m_reads.end())
            takeArrivedData(*it->second);
    });
    connect(reply, &QNetworkReply::downloadProgress, this,
            [this, reply](qint64 received, qint64 total) { reportProgress(reply, received, total); });
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finishRead(reply); });
}

void AsyncReader::takeArrivedData(Read& read)
{
    const QByteArray data = read.reply->readAll();
    if (read.writeFailure.failed())
        return;
    if (!read.file) {
        read.bytes += data;
    } else if (read.file->write(data) != data.size()) {
        read.writeFailure = writeFailureOf(*read.file);
        // Not from inside the reply's own signal: the reply finishes later.
        QMetaObject::invokeMethod(read.reply, &QNetworkReply::abort, Qt::QueuedConnection);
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
        if (!file->flush()) {
            outcome = writeFailureOf(*file);
            return {};
        }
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

    ReadOutcome outcome = read->writeFailure.failed() ? read->writeFailure : outcomeOfReply(*reply);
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
