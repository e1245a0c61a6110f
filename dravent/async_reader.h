// Asynchronous reading of addresses (http, https and file URLs, or absolute
// local paths) on the thread that owns the reader. Each read is named by the
// caller; progress and completion are announced through the thread's event
// loop with a property object that carries the name. Any number of reads may
// run at once. A read fails when it receives nothing for 30 seconds, lasts
// more than an hour in all, or grows past its size limit; a failed read
// leaves no temporary file.
#pragma once

#include "dravent/AsyncProperty.h"

#include <QNetworkAccessManager>
#include <QObject>
#include <QString>

#include <map>
#include <memory>

class QNetworkReply;

namespace dravent {

// What a read produces once complete.
enum class AsyncReadType {
    File,      // a temporary file that stays until the caller moves or deletes it
    Picture,   // a decoded picture
    ByteArray, // the bytes
};

class AsyncReader : public QObject {
    Q_OBJECT

public:
    // Removes the temporary files that reads of killed processes left behind
    // (those older than any transfer may last).
    explicit AsyncReader(QObject* parent = nullptr);
    // Unfinished reads are cancelled without notification and their partial
    // temporary files removed.
    ~AsyncReader() override;

    // Starts reading `target`. Throws TransferError when the read cannot be
    // started (an address that is not a readable URL, no temporary file);
    // every read that starts is completed exactly once, failed or not. A
    // `sizeLimit` above 0 replaces the reader's own limit for the kind.
    void AsyncRead(const QString& target, AsyncReadType type, const QString& propertyName, qint64 sizeLimit = 0);

signals:
    void AsyncReadProgress(const dravent::AsyncPropertyPtr& property);
    void AsyncReadComplete(const dravent::AsyncPropertyPtr& property);

private:
    struct Read;

    void takeArrivedData(Read& read);
    // Ends the read with `why` as its outcome.
    void endEarly(Read& read, ReadOutcome why);
    void reportProgress(QNetworkReply* reply, qint64 received, qint64 total);
    void finishRead(QNetworkReply* reply);

    QNetworkAccessManager m_network;
    std::map<QNetworkReply*, std::unique_ptr<Read>> m_reads;
};

} // namespace dravent
