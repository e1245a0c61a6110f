#include "dravent/ctlAsyncTransfer.h"

#include "dravent/enumDownloadFileTypes.h"

namespace dravent {

namespace {

// Blanks only, as keys have always been compared: tabs and line breaks stay.
QString trimBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

AsyncReadType readTypeOf(int fileType)
{
    switch (fileType) {
    case dftFile:
        return AsyncReadType::File;
    case dftByteArray:
        return AsyncReadType::ByteArray;
    default:
        return AsyncReadType::Picture;
    }
}

} // namespace

ctlAsyncTransfer::ctlAsyncTransfer(QObject* parent)
    : QObject(parent)
{
    connect(&m_reader, &AsyncReader::AsyncReadProgress, this, &ctlAsyncTransfer::readProgressed);
    connect(&m_reader, &AsyncReader::AsyncReadComplete, this, &ctlAsyncTransfer::readCompleted);
}

bool ctlAsyncTransfer::DownloadFile(const QString& strFileKey, const QString& strPath, int lngFileType,
                                    const QString& strData)
{
    const QString key = trimBlanks(strFileKey);
    if (key.isEmpty())
        return false;
    if (lngFileType < dftFile || lngFileType > dftByteArray)
        return false;
    const QString name = key + QLatin1Char('|') + QString::number(lngFileType);
    if (!AddPendingRead(name, strData))
        return false;
    try {
        m_reader.AsyncRead(strPath, readTypeOf(lngFileType), name, m_sizeLimit);
    } catch (...) {
        // A read that never started will never complete: leave its name free.
        m_pendingReads.remove(name);
        throw;
    }
    return true;
}

// The kind is the text after the last "|", so a key that itself holds "|"
// comes back whole.
QString ctlAsyncTransfer::GetFileKey(const QString& name)
{
    return name.left(name.lastIndexOf(QLatin1Char('|')));
}

int ctlAsyncTransfer::GetFileType(const QString& name)
{
    return name.mid(name.lastIndexOf(QLatin1Char('|')) + 1).toInt();
}

bool ctlAsyncTransfer::AddPendingRead(const QString& name, const QString& data)
{
    if (m_pendingReads.contains(name))
        return false;
    m_pendingReads.insert(name, data);
    return true;
}

void ctlAsyncTransfer::readProgressed(const AsyncPropertyPtr& property)
{
    const QString name = property->PropertyName();
    emit FileReadProgress(GetFileKey(name), GetFileType(name), property, m_pendingReads.value(name));
}

void ctlAsyncTransfer::readCompleted(const AsyncPropertyPtr& property)
{
    const QString name = property->PropertyName();
    // Freed before the event, so its handler may start the same key and kind again.
    const QString data = m_pendingReads.take(name);
    emit FileReadComplete(GetFileKey(name), GetFileType(name), property, data);
}

} // namespace dravent
