// Test support: what stands at a place, a link not followed, as a line to
// compare before and after an operation that must leave it as it is.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <sys/stat.h>

inline QString standingAt(const QString& place)
{
    struct stat entry {};
    if (::lstat(QFile::encodeName(place).constData(), &entry) != 0)
        return QStringLiteral("nothing");
    if (S_ISLNK(entry.st_mode))
        return QStringLiteral("a link to ") + QFileInfo(place).symLinkTarget();
    if (S_ISFIFO(entry.st_mode))
        return QStringLiteral("a fifo");
    const QString mode = QString::number(entry.st_mode & 07777, 8);
    if (S_ISDIR(entry.st_mode))
        return QStringLiteral("a folder of mode %1 holding [%2]")
            .arg(mode, QDir(place).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
                           .join(QLatin1Char(',')));
    QFile file(place);
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unread)");
    return QStringLiteral("a file of mode %1 holding %2 bytes: %3")
        .arg(mode)
        .arg(entry.st_size)
        .arg(QString::fromLatin1(bytes.left(40).toHex()));
}
