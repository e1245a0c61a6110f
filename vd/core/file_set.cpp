#include "vd/core/file_set.h"

#include "vd/core/file_steps.h"
#include "vd/core/guarded_folder.h"
#include "vd/core/installation.h"
#include "vd/core/seams_context.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

namespace vd {

namespace {

const QString kPendingSuffix = QStringLiteral(".saving");
// A marker names each file once: a restore at most the 32,768 entries of
// its archive.
constexpr qint64 kLongestMarker = 4 * 1024 * 1024;

QString stagedName(int section) { return QString::number(section); }

} // namespace

// A folder the set acts in, opened through its guard. Every change goes
// through the file steps.
class FileSetPlace {
public:
    // The set's own folder, below the installation folder: a folder that is
    // a link, missing, writable by others or outside the installation holds
    // nothing and takes nothing.
    explicit FileSetPlace(const QString& path)
        : m_owned(std::make_shared<const GuardedFolder>(GuardedFolder::reach(installationFolder(), path))),
          m_folder(m_owned.get())
    {
    }
    explicit FileSetPlace(const GuardedFolder& folder) : m_folder(&folder) {}

    bool write(const QString& name, const QByteArray& bytes) const
    {
        return seams().Files.writeFlushedIn(*m_folder, name, bytes);
    }
    bool rename(const QString& name, const FileSetPlace& target, const QString& newName) const
    {
        return seams().Files.renameBetween(*m_folder, name, *target.m_folder, newName);
    }
    bool remove(const QString& name) const { return seams().Files.removeIn(*m_folder, name); }
    bool flush() const { return seams().Files.flushFolder(*m_folder); }
    bool exists(const QString& name) const { return m_folder->exists(name); }
    // Why the folder takes nothing; empty when it is open.
    QString refusal() const
    {
        if (m_folder->isOpen())
            return {};
        return m_folder->refusal().isEmpty() ? QStringLiteral("its folder cannot be reached") : m_folder->refusal();
    }
    // What stands at the name, a link not followed: one look through the
    // guarded folder, where a restore moves thousands of files.
    enum class Entry { Missing, File, Other };
    Entry entry(const QString& name) const
    {
        const std::optional<mode_t> type = m_folder->entryType(name);
        return !type ? Entry::Missing : S_ISREG(*type) ? Entry::File : Entry::Other;
    }
    // The entry as the user is shown it.
    QString shown(const QString& name) const
    {
        return QDir::toNativeSeparators(m_folder->shownPath() + QLatin1Char('/') + name);
    }
    // The file's bytes; none when it cannot be read or is longer than `limit`.
    std::optional<QByteArray> read(const QString& name, qint64 limit) const
    {
        // Never waiting on a fifo at the marker's name.
        const int fd = m_folder->openFile(name, O_RDONLY | O_NONBLOCK);
        QFile file;
        if (fd < 0 || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
            if (fd >= 0)
                ::close(fd);
            return std::nullopt;
        }
        if (file.size() > limit)
            return std::nullopt;
        return file.readAll();
    }

private:
    std::shared_ptr<const GuardedFolder> m_owned;
    const GuardedFolder* m_folder = nullptr;
};

FileSet::FileSet(QString folder, QStringList names, QString markerName, Members members)
    : m_folder(std::move(folder)), m_names(std::move(names)), m_markerName(std::move(markerName)), m_members(members)
{
}

FileSet::FileSet(const GuardedFolder& staging, QString base, QString markerName)
    : m_markerName(std::move(markerName)), m_members(Members::WholeFolder), m_staging(&staging),
      m_base(QDir::cleanPath(base))
{
}

FileSetPlace FileSet::home() const { return m_staging ? FileSetPlace(*m_staging) : FileSetPlace(m_folder); }

FileSet::Outcome FileSet::replace(const std::vector<std::optional<QByteArray>>& contents) const
{
    if (m_staging || !settle())
        return Outcome::NotReplaced;
    const FileSetPlace folder = home();
    Journal journal;
    bool written = true;
    for (qsizetype i = 0; i < m_names.size() && written; ++i) {
        const std::optional<QByteArray>& bytes = i < qsizetype(contents.size()) ? contents[i] : std::nullopt;
        journal.changes.push_back({!bytes, 0, m_names[i]});
        written = !bytes || folder.write(m_names[i] + kPendingSuffix, *bytes);
    }
    // The new files' names must be on disk before the marker that points at them.
    if (!written || !folder.flush()) {
        discardPending();
        return Outcome::NotReplaced;
    }
    return commit(journal, {}, nullptr);
}

FileSet::Outcome FileSet::moveIn(const std::vector<Destination>& destinations, Report* report) const
{
    if (!m_staging)
        return Outcome::NotReplaced;
    Journal journal;
    std::vector<FileSetPlace> places;
    for (std::size_t k = 1; k <= destinations.size(); ++k) {
        const Destination& destination = destinations[k - 1];
        const QString path = QDir::cleanPath(destination.path);
        if (!path.startsWith(m_base + QLatin1Char('/')) || !GuardedFolder::isRelativePath(path.mid(m_base.size() + 1)))
            return Outcome::NotReplaced;
        journal.folders << path.mid(m_base.size() + 1);
        places.emplace_back(*destination.folder);
        const GuardedFolder staged = m_staging->subfolder(stagedName(int(k)));
        if (!staged.isOpen())
            return Outcome::NotReplaced;
        QStringList names = staged.fileNames();
        names.sort();
        for (const QString& name : names) {
            if (!memberRefusal(name).isEmpty())
                return Outcome::NotReplaced;
            journal.changes.push_back({false, int(k), name});
        }
        // The staged names must be on disk before the marker that points at them.
        if (!seams().Files.flushFolder(staged))
            return Outcome::NotReplaced;
    }
    return commit(journal, places, report);
}

FileSet::Outcome FileSet::commit(const Journal& journal, const std::vector<FileSetPlace>& destinations,
                                 Report* report) const
{
    QStringList lines;
    int section = 0;
    for (const Change& change : journal.changes) {
        while (section < change.section)
            lines << QLatin1Char('>') + journal.folders[section++];
        lines << (change.remove ? QLatin1Char('-') : QLatin1Char('+')) + change.name;
    }
    while (section < journal.folders.size())
        lines << QLatin1Char('>') + journal.folders[section++];

    const FileSetPlace folder = home();
    const QString pendingMarker = m_markerName + kPendingSuffix;
    if (!folder.write(pendingMarker, lines.join(QLatin1Char('\n')).toUtf8())
        || !folder.rename(pendingMarker, folder, m_markerName)) {
        discardPending();
        return Outcome::NotReplaced;
    }
    return folder.flush() && rollForward(journal.changes, destinations, report) ? Outcome::Replaced : Outcome::Committed;
}

FileSet::State FileSet::state() const
{
    const FileSetPlace folder = home();
    // A marker this program did not write commits nothing: settle() discards it.
    if (folder.exists(m_markerName))
        return readMarker() ? State::Committed : State::Uncommitted;
    // A staged set's first subfolder is made before anything is staged.
    const QStringList pending = m_staging ? QStringList{stagedName(1), m_markerName + kPendingSuffix} : pendingFiles();
    const auto exists = [&](const QString& name) { return folder.exists(name); };
    return std::any_of(pending.begin(), pending.end(), exists) ? State::Uncommitted : State::Settled;
}

bool FileSet::settle(Report* report) const
{
    const FileSetPlace folder = home();
    if (!folder.exists(m_markerName)) {
        discardPending();
        return true;
    }
    QString refusal;
    const std::optional<Journal> journal = readMarker(&refusal);
    if (!journal) {
        // A marker this program did not write: no change of it is trusted.
        if (report)
            report->refusedMarker = refusal;
        discardPending();
        return folder.remove(m_markerName);
    }
    // A folder refused holds back the moves into it: with a report they are
    // left out, without one the commit stands.
    std::vector<GuardedFolder> opened;
    for (const QString& relative : journal->folders) {
        opened.push_back(GuardedFolder::open(m_base, m_base + QLatin1Char('/') + relative));
        if (!opened.back().isOpen() && !report)
            return false;
    }
    const std::vector<FileSetPlace> destinations(opened.begin(), opened.end());
    return rollForward(journal->changes, destinations, report);
}

bool FileSet::rollForward(const std::vector<Change>& changes, const std::vector<FileSetPlace>& destinations,
                          Report* report) const
{
    const FileSetPlace folder = home();
    std::vector<GuardedFolder> staged;
    for (std::size_t k = 1; k <= destinations.size(); ++k) {
        staged.push_back(m_staging->subfolder(stagedName(int(k))));
        if (!staged.back().isOpen())
            return false;
    }
    for (const Change& change : changes) {
        const bool ownFolder = change.section == 0;
        const FileSetPlace& target = ownFolder ? folder : destinations[change.section - 1];
        const FileSetPlace source = ownFolder ? folder : FileSetPlace(staged[change.section - 1]);
        const QString sourceName = ownFolder ? change.name + kPendingSuffix : change.name;
        // A removal looks at no staged file.
        const FileSetPlace::Entry entry = change.remove ? FileSetPlace::Entry::File : source.entry(sourceName);
        // Already moved when a roll forward stopped half-way.
        if (entry == FileSetPlace::Entry::Missing)
            continue;
        // Only a plain file is moved in: anything else at its name (a link
        // to a file elsewhere, a folder) was not written by the replacement
        // and stays where it is.
        QString why;
        if (entry == FileSetPlace::Entry::Other)
            why = QStringLiteral("%1: it is not a plain file").arg(source.shown(sourceName));
        else if (const QString refusal = target.refusal(); !refusal.isEmpty())
            why = QStringLiteral("%1: %2").arg(change.name, refusal);
        else if (!(change.remove ? target.remove(change.name) : source.rename(sourceName, target, change.name)))
            why = QStringLiteral("%1: it cannot be put in place (%2)")
                      .arg(target.shown(change.name), QString::fromLocal8Bit(std::strerror(errno)));
        if (why.isEmpty())
            continue;
        if (!report)
            return false;
        report->leftOut << why;
    }
    const auto flushed = [](const FileSetPlace& place) { return !place.refusal().isEmpty() || place.flush(); };
    if (!(m_staging ? std::all_of(destinations.begin(), destinations.end(), flushed) : folder.flush()))
        return false;
    // The staged subfolders, emptied by the moves, go before the marker: a
    // staged set without a marker is then always one never committed.
    for (std::size_t k = 1; k <= destinations.size(); ++k)
        if (!m_staging->removeSubfolder(stagedName(int(k))))
            return false;
    // Once the moves are on disk the marker has done its work. Its removal
    // reaches the disk before the next replacement writes new files, which
    // a marker left standing would otherwise move in.
    return folder.remove(m_markerName) && folder.flush();
}

void FileSet::discardPending() const
{
    // The reason the replacement failed stays for the caller's message.
    const int error = errno;
    if (m_staging) {
        m_staging->empty();
    } else {
        const FileSetPlace folder = home();
        for (const QString& name : pendingFiles())
            folder.remove(name);
    }
    errno = error;
}

QStringList FileSet::pendingFiles() const
{
    if (m_members == Members::WholeFolder)
        return QDir(m_folder).entryList({QLatin1Char('*') + kPendingSuffix}, QDir::Files | QDir::Hidden);
    QStringList names;
    for (const QString& name : m_names)
        names << name + kPendingSuffix;
    names << m_markerName + kPendingSuffix;
    return names;
}

QString FileSet::memberRefusal(const QString& name) const
{
    if (m_members == Members::Listed)
        return m_names.contains(name) ? QString() : QStringLiteral("is no file of the set");
    // A plain name of this folder, never the marker nor a file written
    // beside another.
    if (name == m_markerName || name.endsWith(kPendingSuffix))
        return QStringLiteral("is the name of the set's own record or of a file being written");
    return GuardedFolder::nameRefusal(name);
}

std::optional<FileSet::Journal> FileSet::readMarker(QString* why) const
{
    const auto refuse = [&](const QString& reason) -> std::optional<Journal> {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    const std::optional<QByteArray> text = home().read(m_markerName, kLongestMarker);
    if (!text)
        return refuse(QStringLiteral("it cannot be read"));
    Journal journal;
    for (const QString& line : QString::fromUtf8(*text).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QChar kind = line.front();
        const QString rest = line.mid(1);
        const int section = int(journal.folders.size());
        const auto named = [&](const QString& refusal) {
            return QStringLiteral("it names \"%1\", which %2").arg(rest, refusal);
        };
        if (kind == QLatin1Char('>') && m_staging) {
            if (const QString refusal = GuardedFolder::relativePathRefusal(rest); !refusal.isEmpty())
                return refuse(named(refusal));
            journal.folders << rest;
            continue;
        }
        // A staged set moves its files in; the set of one folder replaces
        // or removes its own.
        if (!(kind == QLatin1Char('+') || (kind == QLatin1Char('-') && !m_staging))
            || (section > 0) != (m_staging != nullptr))
            return refuse(QStringLiteral("it holds a line this program does not write"));
        if (const QString refusal = memberRefusal(rest); !refusal.isEmpty())
            return refuse(named(refusal));
        journal.changes.push_back({kind == QLatin1Char('-'), section, rest});
    }
    return journal;
}

} // namespace vd
