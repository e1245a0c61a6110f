#include "vd/core/file_set.h"

#include "vd/core/file_steps.h"
#include "vd/core/seams_context.h"

#include <QFile>

namespace vd {

namespace {

const QString kPendingSuffix = QStringLiteral(".saving");

} // namespace

FileSet::FileSet(QString folder, QStringList names, QString markerName)
    : m_folder(std::move(folder)), m_names(std::move(names)), m_markerName(std::move(markerName))
{
}

QString FileSet::pendingPath(const QString& name) const { return m_folder + name + kPendingSuffix; }

bool FileSet::replace(const std::vector<std::optional<QByteArray>>& contents) const
{
    if (!settle())
        return false;
    const FileSteps& steps = seams().Files;
    QStringList changes;
    bool written = true;
    for (qsizetype i = 0; i < m_names.size() && written; ++i) {
        const std::optional<QByteArray>& bytes = i < qsizetype(contents.size()) ? contents[i] : std::nullopt;
        changes << (bytes ? QLatin1Char('+') : QLatin1Char('-')) + m_names[i];
        written = !bytes || steps.writeFlushed(pendingPath(m_names[i]), *bytes);
    }
    // The new files' names must be on disk before the marker that points at them.
    written = written && steps.syncFolder(m_folder)
              && steps.writeFlushed(pendingPath(m_markerName), changes.join(QLatin1Char('\n')).toUtf8());
    if (!written || !steps.rename(pendingPath(m_markerName), markerPath())) {
        discardPending();
        return false;
    }
    return steps.syncFolder(m_folder) && rollForward(changes);
}

bool FileSet::settle() const
{
    if (!QFile::exists(markerPath())) {
        discardPending();
        return true;
    }
    if (const std::optional<QStringList> changes = readMarker())
        return rollForward(*changes);
    // A marker this program did not write: no change of it is trusted.
    discardPending();
    return seams().Files.remove(markerPath());
}

bool FileSet::rollForward(const QStringList& changes) const
{
    const FileSteps& steps = seams().Files;
    for (const QString& change : changes) {
        const QString name = change.mid(1);
        const bool done = change.startsWith(QLatin1Char('-'))
                              ? steps.remove(m_folder + name)
                              // Already moved when a roll forward stopped half-way.
                              : !QFile::exists(pendingPath(name)) || steps.rename(pendingPath(name), m_folder + name);
        if (!done)
            return false;
    }
    // Once the moves are on disk the marker has done its work; should its
    // removal be lost, the next settle finds nothing left to move.
    return steps.syncFolder(m_folder) && steps.remove(markerPath());
}

void FileSet::discardPending() const
{
    const FileSteps& steps = seams().Files;
    for (const QString& name : m_names)
        steps.remove(pendingPath(name));
    steps.remove(pendingPath(m_markerName));
}

std::optional<QStringList> FileSet::readMarker() const
{
    QFile marker(markerPath());
    if (!marker.open(QIODevice::ReadOnly) || marker.size() > 4096)
        return std::nullopt;
    const QStringList changes = QString::fromUtf8(marker.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& change : changes)
        if (!(change.startsWith(QLatin1Char('+')) || change.startsWith(QLatin1Char('-')))
            || !m_names.contains(change.mid(1)))
            return std::nullopt;
    return changes;
}

} // namespace vd
