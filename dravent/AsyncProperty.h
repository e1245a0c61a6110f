// The property object of an asynchronous read: what a progress or completion
// notification tells about one read. Each notification carries its own
// snapshot, so a caller may keep it after the event.
#pragma once

#include "dravent/transfer_error.h"

#include <QString>
#include <QVariant>

#include <memory>

namespace dravent {

class AsyncProperty {
public:
    AsyncProperty(QString target, QString propertyName, qint64 bytesRead, qint64 bytesMax,
                  QVariant value, ReadOutcome outcome);

    // The read's result once it has completed: the temporary file's path
    // (QString), the bytes (QByteArray) or the picture (QImage); empty while
    // the read is still going. Throws the read's TransferError when it failed.
    QVariant Value() const;
    // The address the read was started with.
    QString Target() const { return m_target; }
    // The name the read was started under.
    QString PropertyName() const { return m_propertyName; }
    qint64 BytesRead() const { return m_bytesRead; }
    // The size the server announced, 0 while it is not known.
    qint64 BytesMax() const { return m_bytesMax; }

private:
    QString m_target;
    QString m_propertyName;
    qint64 m_bytesRead;
    qint64 m_bytesMax;
    QVariant m_value;
    ReadOutcome m_outcome;
};

using AsyncPropertyPtr = std::shared_ptr<const AsyncProperty>;

} // namespace dravent
