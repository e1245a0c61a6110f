#include "vd/portfolio/damaged_set.h"

#include "vd/core/damaged_file.h"
#include "vd/core/file_set.h"
#include "vd/core/file_steps.h"
#include "vd/core/seams_context.h"

#include <QFile>
#include <QLocale>

#include <unistd.h>

namespace vd::damaged_set {

namespace {

QString count(qint64 n) { return QLocale(QLocale::English).toString(n); }

bool keepOne(const QString& from, const QString& to)
{
    if (::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    QFile source(from);
    return source.open(QIODevice::ReadOnly) && seams().Files.writeFlushed(to, source.readAll());
}

QString fileLine(const FileFinding& file)
{
    switch (file.kind) {
    case FileFinding::Kind::PartialRecord:
        return QStringLiteral("%1: its length is not a whole number of records; read as %2 records.")
            .arg(file.fileName, count(file.records));
    case FileFinding::Kind::TooLarge:
        return QStringLiteral("%1: %2 records, more than any portfolio holds; none of them was read.")
            .arg(file.fileName, count(file.records));
    case FileFinding::Kind::Unreadable:
        return QStringLiteral("%1: the file could not be read; none of its records was read.").arg(file.fileName);
    }
    return {};
}

} // namespace

bool keepCopy(const QString& folder, const QStringList& names, OleDate now, QString& suffix)
{
    suffix = damaged_file::freeSuffix(folder, names, now);
    for (const QString& name : names)
        if (QFile::exists(folder + name) && !keepOne(folder + name, folder + name + suffix)) {
            suffix.clear();
            return false;
        }
    return seams().Files.syncFolder(folder);
}

QString message(const QString& folder, const QString& suffix, const Findings& findings)
{
    QStringList lines;
    lines << QStringLiteral("Some portfolio records could not be read as they were saved. The portfolio files "
                            "have been kept as they were found, under their names followed by \"%1\", in %2.")
                 .arg(suffix, folder)
          << QString();
    for (const FileFinding& file : findings.files)
        lines << fileLine(file);
    if (findings.dropped.holdings != 0)
        lines << QStringLiteral("Portfolio.vde: %1 holdings name no portfolio and were set aside.")
                     .arg(count(qint64(findings.dropped.holdings)));
    if (findings.dropped.transactions != 0)
        lines << QStringLiteral("Portfolio.vdt: %1 transactions name no portfolio or holding and were set aside.")
                     .arg(count(qint64(findings.dropped.transactions)));
    return lines.join(QLatin1Char('\n'));
}

} // namespace vd::damaged_set
