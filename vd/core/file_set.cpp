#include "vd/core/file_set.h"

#include "vd/core/file_steps.h"
#include "vd/core/seams_context.h"

#include <QDir>
#include <QFile>

namespace vd {

namespace {

const QString kPendingSuffix = QStringLiteral(".saving");
// A marker names each file once: a few hundred names at most.
constexpr qint64 kLongestMarker = 64 * 1024;

} // namespace

FileSet::FileSet(QString folder, QStringList names, QString markerName, Members members)
    : m_folder(std::move(folder)), m_names(std::move(names)), m_markerName(std::move(markerName)), m_members(members)
{
}

QString FileSet::pendingPath(const QString& name) const { return m_folder + name + kPendingSuffix; }

FileSet::Outcome FileSet::replace(const std::vector<std::optional<QByteArray>>& contents) const
{
    if (!settle())
        return Outcome::NotReplaced;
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
        return Outcome::NotReplaced;
    }
    return steps.syncFolder(m_folder) && rollForward(changes) ? Outcome::Replaced : Outcome::Committed;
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
    // Once the moves are on disk the marker has done its work. Its removal
    // reaches the disk before the next replacement writes files beside the
    // old ones, which a marker left standing would otherwise move in.
    return steps.syncFolder(m_folder) && steps.remove(markerPath()) && steps.syncFolder(m_folder);
}

void FileSet::discardPending() const
{
    const FileSteps& steps = seams().Files;
    for (const QString& path : pendingFiles())
        steps.remove(path);
}

QStringList FileSet::pendingFiles() const
{
    QStringList paths;
    if (m_members == Members::WholeFolder) {
        const QStringList names = QDir(m_folder).entryList({QLatin1Char('*') + kPendingSuffix}, QDir::Files | QDir::Hidden);
        for (const QString& name : names)
            paths << m_folder + name;
        return paths;
    }
    for (const QString& name : m_names)
        paths << pendingPath(name);
    paths << pendingPath(m_markerName);
    return paths;
}

bool FileSet::isMember(const QString& name) const
{
    if (m_members == Members::Listed)
        return m_names.contains(name);
    // A plain name of this folder, never the marker nor a file written beside another.
    return !name.isEmpty() && name != QStringLiteral(".") && name != QStringLiteral("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QChar(0)) && name != m_markerName
           && !name.endsWith(kPendingSuffix);
}

std::optional<QStringList> FileSet::readMarker() const
{
    QFile marker(markerPath());
    if (!marker.open(QIODevice::ReadOnly) || marker.size() > kLongestMarker)
        return std::nullopt;
    const QStringList changes = QString::fromUtf8(marker.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& change : changes)
        if (!(change.startsWith(QLatin1Char('+')) || change.startsWith(QLatin1Char('-')))
            || !isMember(change.mid(1)))
            return std::nullopt;
    return changes;
}

} // namespace vd
