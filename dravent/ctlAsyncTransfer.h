// The transfer control: starts downloads named by the caller's key and kind,
// keeps the reads that are pending, and raises progress and completion events
// that carry the key, the kind, the read's property object and the caller's
// own string.
#pragma once

#include "dravent/AsyncProperty.h"
#include "dravent/async_reader.h"

#include <QHash>
#include <QObject>
#include <QString>

namespace dravent {

class ctlAsyncTransfer : public QObject {
    Q_OBJECT

public:
    explicit ctlAsyncTransfer(QObject* parent = nullptr);

    // Starts downloading `strPath` as the kind `lngFileType` (enumDownloadFileTypes)
    // under the key `strFileKey` trimmed of blanks; `strData` comes back with
    // every event of the download. Returns false when the key is blank, the
    // kind is not 1 to 5, or the same key and kind are still pending. Throws
    // TransferError when the read cannot be started; the key and kind are
    // then free again.
    bool DownloadFile(const QString& strFileKey, const QString& strPath, int lngFileType, const QString& strData);

    // The most bytes a read started from now on may take; 0 (the default)
    // leaves the library's own limit for its kind.
    void setSizeLimit(qint64 bytes) { m_sizeLimit = bytes; }
    qint64 sizeLimit() const { return m_sizeLimit; }

    // The key and the kind of a pending-read name ("<key>|<kind>").
    static QString GetFileKey(const QString& name);
    static int GetFileType(const QString& name);

signals:
    void FileReadComplete(const QString& strFileKey, int lngFileType, const dravent::AsyncPropertyPtr& AsyncProp,
                          const QString& strData);
    void FileReadProgress(const QString& strFileKey, int lngFileType, const dravent::AsyncPropertyPtr& AsyncProp,
                          const QString& strData);

private:
    bool AddPendingRead(const QString& name, const QString& data);
    void readProgressed(const AsyncPropertyPtr& property);
    void readCompleted(const AsyncPropertyPtr& property);

    AsyncReader m_reader;
    QHash<QString, QString> m_pendingReads; // pending-read name -> the caller's data
    qint64 m_sizeLimit = 0;
};

} // namespace dravent
