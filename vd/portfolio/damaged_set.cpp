#include "vd/portfolio/damaged_set.h"

#include "vd/core/damaged_file.h"
#include "vd/core/file_set.h"
#include "vd/core/file_steps.h"
#include "vd/core/guarded_folder.h"
#include "vd/core/installation.h"
#include "vd/core/posix_file.h"
#include "vd/core/seams_context.h"
#include "vd/portfolio/count_text.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

namespace vd::damaged_set {

namespace {

// Keeps `from` under `to` in the same folder: as a second name of the file
// where the file system allows it, else as a flushed copy. The link is made
// to the entry itself, never to what a link at its name points to.
bool keepOne(const GuardedFolder& folder, const QString& from, const QString& to)
{
    if (::linkat(folder.descriptor(), QFile::encodeName(from).constData(), folder.descriptor(),
                 QFile::encodeName(to).constData(), 0) == 0)
        return true;
    const posix_file::Descriptor fd(folder.openFile(from, O_RDONLY | O_NONBLOCK));
    QFile source;
    return fd.get() >= 0 && source.open(fd.get(), QIODevice::ReadOnly, QFileDevice::DontCloseHandle)
           && seams().Files.writeFlushedIn(folder, to, source.readAll());
}

QString fileLine(const FileFinding& file)
{
    switch (file.kind) {
    case FileFinding::Kind::PartialRecord:
        return QStringLiteral("%1: its length is not a whole number of records; read as %2 records.")
            .arg(file.fileName, count_text::thousands(file.records));
    case FileFinding::Kind::TooLarge:
        return QStringLiteral("%1: %2 records, more than any portfolio holds; none of them was read.")
            .arg(file.fileName, count_text::thousands(file.records));
    case FileFinding::Kind::Unreadable:
        return QStringLiteral("%1: the file could not be read; none of its records was read.").arg(file.fileName);
    }
    return {};
}

} // namespace

bool keepCopy(const QString& folder, const QStringList& names, OleDate now, QString& suffix)
{
    suffix = damaged_file::freeSuffix(folder, names, now);
    // Through the folder's guard, so that a link put in its place sends no
    // copy outside it.
    const GuardedFolder guarded = GuardedFolder::reach(installationFolder(), folder);
    bool kept = guarded.isOpen();
    for (const QString& name : names)
        kept = kept && (!guarded.exists(name) || keepOne(guarded, name, name + suffix));
    kept = kept && seams().Files.flushFolder(guarded);
    if (!kept)
        suffix.clear();
    return kept;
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
                     .arg(count_text::thousands(qint64(findings.dropped.holdings)));
    if (findings.dropped.transactions != 0)
        lines << QStringLiteral("Portfolio.vdt: %1 transactions name no portfolio or holding and were set aside.")
                     .arg(count_text::thousands(qint64(findings.dropped.transactions)));
    return lines.join(QLatin1Char('\n'));
}

} // namespace vd::damaged_set
