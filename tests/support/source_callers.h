// The program's source files that call one of a set of routines: a table
// whose rows must cover every caller finds them here, so that a new caller
// fails its check until the table has an entry for it.
#pragma once

#include "tests/support/temp_installation_folder.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

// The source files under vd/ whose text matches `call`, relative to the
// source tree and sorted; files starting with one of `ownFiles` (where the
// routines themselves are) are left out.
inline QStringList sourceFilesCalling(const QRegularExpression& call, const QStringList& ownFiles)
{
    QStringList callers;
    QDirIterator it(sourceTree() + QStringLiteral("/vd"), {QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString relative = file.mid(sourceTree().size() + 1);
        if (std::any_of(ownFiles.begin(), ownFiles.end(), [&](const QString& own) { return relative.startsWith(own); }))
            continue;
        QFile source(file);
        if (source.open(QIODevice::ReadOnly) && call.match(QString::fromUtf8(source.readAll())).hasMatch())
            callers << relative;
    }
    callers.sort();
    return callers;
}
