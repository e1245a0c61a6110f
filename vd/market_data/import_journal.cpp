#include "vd/market_data/import_journal.h"

#include "vd/core/core_context.h"
#include "vd/core/file_replacement_batch.h"
#include "vd/core/file_steps.h"
#include "vd/core/installation.h"
#include "vd/core/posix_file.h"
#include "vd/core/seams_context.h"
#include "vd/market_data/PriceRecord.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vd {

namespace {

using posix_file::Descriptor;

const QString kJournalName = QStringLiteral("Import.journal");
const QByteArray kFirstLine = "Vendrel import journal 2";
const QByteArray kLastLine = "end";
// A journal names one batch's symbols, a few dozen bytes each: far below
// this, whatever the market.
constexpr qint64 kMostJournalBytes = qint64{16} << 20;

struct Entry {
    dev_t device;
    ino_t inode;
    qint64 length;
    QByteArray name;
};

// The price folder is named relative to the installation folder, which
// owns the journal, and is opened from there through its guard.
struct Journal {
    QString priceFolder;
    std::vector<Entry> entries;
};

// The journal lives in the settings folder, whose path start-up sets.
GuardedFolder journalFolder()
{
    return GuardedFolder::open(installationFolder(), core().SettingsPath);
}

GuardedFolder priceFolderOf(const Journal& journal)
{
    const QString base = installationFolder();
    return GuardedFolder::open(base, base + QLatin1Char('/') + journal.priceFolder);
}

// True when something that is not a plain file stands at the journal's
// name: a folder, a link, a device. It was not written here, is never
// removed or followed, and blocks the journal.
bool isBlocked(const GuardedFolder& folder)
{
    return folder.exists(kJournalName) && !folder.isFile(kJournalName);
}

QString shownJournal(const GuardedFolder& folder)
{
    return QDir::toNativeSeparators(folder.shownPath() + QLatin1Char('/') + kJournalName);
}

// "_", then letters, digits and "_", then ".vdd": the only names the import
// gives price files, so a journal never reaches another file.
bool isPriceFileName(const QByteArray& name)
{
    constexpr std::string_view kEnding = ".vdd";
    if (name.size() <= qsizetype(1 + kEnding.size()) || !name.startsWith('_') || !name.endsWith(kEnding.data()))
        return false;
    const QByteArray symbol = name.mid(1, name.size() - 1 - qsizetype(kEnding.size()));
    return std::all_of(symbol.begin(), symbol.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// One line per field; the folder percent-encoded, so that any byte of a path
// keeps to its line.
QByteArray encode(const Journal& journal)
{
    // An evening's import notes some 2,000 files: the bytes are built in
    // place, in room taken once, since the import waits for them.
    constexpr qsizetype kNumbersRoom = 3 * 21;
    QByteArray bytes;
    bytes.reserve(qsizetype(journal.entries.size()) * (kNumbersRoom + 24) + 256);
    bytes.append(kFirstLine).append('\n').append(journal.priceFolder.toUtf8().toPercentEncoding()).append('\n');
    char numbers[kNumbersRoom + 1];
    for (const Entry& entry : journal.entries) {
        const int written = std::snprintf(numbers, sizeof numbers, "%llu %llu %lld ",
                                          static_cast<unsigned long long>(entry.device),
                                          static_cast<unsigned long long>(entry.inode),
                                          static_cast<long long>(entry.length));
        bytes.append(numbers, written).append(entry.name).append('\n');
    }
    return bytes.append(kLastLine).append('\n');
}

std::optional<Entry> decodeEntry(const QByteArray& line)
{
    const QList<QByteArray> fields = line.split(' ');
    if (fields.size() != 4)
        return std::nullopt;
    bool device = false, inode = false, length = false;
    Entry entry{dev_t(fields[0].toULongLong(&device)), ino_t(fields[1].toULongLong(&inode)),
                fields[2].toLongLong(&length), fields[3]};
    if (!device || !inode || !length || entry.length < 0 || !isPriceFileName(entry.name))
        return std::nullopt;
    return entry;
}

// None when the bytes are not a whole journal; `why` then says what is wrong.
std::optional<Journal> decode(const QByteArray& bytes, QString& why)
{
    const auto refuse = [&](const QString& reason) -> std::optional<Journal> {
        why = reason;
        return std::nullopt;
    };
    if (!bytes.endsWith('\n'))
        return refuse(QStringLiteral("it ends part way through a line"));
    const QList<QByteArray> lines = bytes.chopped(1).split('\n');
    if (lines.size() < 3 || lines.front() != kFirstLine || lines.back() != kLastLine)
        return refuse(QStringLiteral("it is not a whole journal of this program"));
    Journal journal{QString::fromUtf8(QByteArray::fromPercentEncoding(lines[1])), {}};
    if (const QString refusal = GuardedFolder::relativePathRefusal(journal.priceFolder); !refusal.isEmpty())
        return refuse(QStringLiteral("the price folder it names, \"%1\", %2").arg(journal.priceFolder, refusal));
    for (qsizetype k = 2; k + 1 < lines.size(); ++k) {
        std::optional<Entry> entry = decodeEntry(lines[k]);
        if (!entry)
            return refuse(QStringLiteral("its line %1 names no price file of the import").arg(k + 1));
        journal.entries.push_back(std::move(*entry));
    }
    return journal;
}

// The journal's bytes; none when there is none. False when it cannot be read.
bool readJournal(const GuardedFolder& folder, std::optional<QByteArray>& bytes)
{
    const Descriptor fd(folder.openFile(kJournalName, O_RDONLY | O_NONBLOCK));
    if (fd.get() < 0)
        return errno == ENOENT;
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > kMostJournalBytes)
        return false;
    QByteArray read(qsizetype(info.st_size), '\0');
    qint64 got = 0;
    while (got < read.size()) {
        const ssize_t part = ::pread(fd.get(), read.data() + got, std::size_t(read.size() - got), got);
        if (part < 0 && errno == EINTR)
            continue;
        if (part <= 0)
            return false;
        got += part;
    }
    bytes = std::move(read);
    return true;
}

bool writeJournal(const GuardedFolder& folder, const QByteArray& bytes)
{
    const FileSteps& steps = seams().Files;
    const QString temporary = FileReplacementBatch::temporaryName(kJournalName);
    if (steps.writeFlushedIn(folder, temporary, bytes) && steps.renameBetween(folder, temporary, folder, kJournalName))
        return steps.flushFolder(folder);
    // The reason the journal was not written, not that of the removal.
    const int error = errno;
    steps.removeIn(folder, temporary);
    errno = error;
    return false;
}

bool removeJournal(const GuardedFolder& folder)
{
    return seams().Files.removeIn(folder, kJournalName) && seams().Files.flushFolder(folder);
}

// What putting back came to: a failure leaves the journal for the next
// try; what was refused (a folder that may not be used, entries that are
// not plain files) is left as it is and reported once.
struct PutBack {
    std::optional<QString> failure;
    QString refused;
};

// Cuts back every named file that is still the one noted and has grown,
// then flushes them. Nothing that is not a plain file is followed or
// changed.
PutBack putBack(const Journal& journal)
{
    const GuardedFolder folder = priceFolderOf(journal);
    if (!folder.isOpen())
        return {std::nullopt, folder.refusal()};
    const auto isGrown = [](const Entry& entry, const struct stat& info) {
        return S_ISREG(info.st_mode) && info.st_dev == entry.device && info.st_ino == entry.inode
               && info.st_size > entry.length;
    };
    bool cut = false;
    QStringList notFiles;
    for (const Entry& entry : journal.entries) {
        struct stat info {};
        if (::fstatat(folder.descriptor(), entry.name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (!S_ISREG(info.st_mode))
            notFiles << QFile::decodeName(entry.name);
        if (!isGrown(entry, info))
            continue;
        const Descriptor file(folder.openFile(QFile::decodeName(entry.name), O_WRONLY | O_NONBLOCK));
        const bool same = file.get() >= 0 && ::fstat(file.get(), &info) == 0 && isGrown(entry, info);
        if (same && ::ftruncate(file.get(), entry.length) != 0)
            return {QStringLiteral("The price file %1 cannot be put back: %2.")
                        .arg(QDir::toNativeSeparators(folder.shownPath() + QLatin1Char('/') + QFile::decodeName(entry.name)),
                             QString::fromLocal8Bit(std::strerror(errno))),
                    {}};
        cut = cut || same;
    }
    if (cut && !seams().Files.flushFileSystem(folder.descriptor()))
        return {QStringLiteral("The price files in %1 cannot be written.").arg(QDir::toNativeSeparators(folder.shownPath())),
                {}};
    if (!notFiles.isEmpty())
        return {std::nullopt, QStringLiteral("In the folder %1, %2 are not plain files; they were left as they are.")
                                  .arg(QDir::toNativeSeparators(folder.shownPath()), notFiles.join(QStringLiteral(", ")))};
    return {};
}

} // namespace

std::optional<QString> ImportJournal::begin(const QString& priceFolder, const std::vector<QString>& fileNames)
{
    const QString base = installationFolder();
    const GuardedFolder folder = GuardedFolder::open(base, priceFolder);
    if (!folder.isOpen())
        return folder.refusal();
    Journal journal{QDir::cleanPath(folder.shownPath()).mid(QDir::cleanPath(base).size() + 1), {}};
    journal.entries.reserve(fileNames.size());
    for (const QString& fileName : fileNames) {
        const QByteArray name = QFile::encodeName(fileName);
        struct stat info {};
        if (!isPriceFileName(name) || ::fstatat(folder.descriptor(), name.constData(), &info, AT_SYMLINK_NOFOLLOW) != 0
            || !S_ISREG(info.st_mode))
            continue;
        // A part of a record that a kill left at the end is no data: the
        // merge cuts it off, and so may the undo.
        const qint64 whole = info.st_size - info.st_size % kPriceRecordLength;
        journal.entries.push_back({info.st_dev, info.st_ino, whole, name});
    }
    if (journal.entries.empty())
        return std::nullopt;
    m_folder = journalFolder();
    if (!m_folder->isOpen())
        return m_folder->refusal();
    // Blocked: the import goes on without a journal; undoInterrupted,
    // called before every import, has told why.
    if (isBlocked(*m_folder))
        return std::nullopt;
    m_written = writeJournal(*m_folder, encode(journal));
    if (!m_written)
        return QStringLiteral("The journal %1 cannot be written: %2.")
            .arg(shownJournal(*m_folder), QString::fromLocal8Bit(std::strerror(errno)));
    return std::nullopt;
}

bool ImportJournal::end()
{
    if (!m_written)
        return true;
    m_written = !removeJournal(*m_folder);
    return !m_written;
}

bool ImportJournal::blocked()
{
    const GuardedFolder folder = journalFolder();
    return folder.isOpen() && isBlocked(folder);
}

std::optional<QString> ImportJournal::undoInterrupted()
{
    // A folder refused now held no journal of this program's.
    const GuardedFolder folder = journalFolder();
    if (!folder.isOpen())
        return std::nullopt;
    if (isBlocked(folder))
        return QStringLiteral("%1 is not a plain file; it was left as it is. While it stands there, an import that "
                              "is cut short cannot be put back.")
            .arg(shownJournal(folder));
    std::optional<QByteArray> bytes;
    const bool read = readJournal(folder, bytes);
    if (read && !bytes)
        return std::nullopt;
    QString why = QStringLiteral("it cannot be read");
    const std::optional<Journal> journal = read ? decode(*bytes, why) : std::nullopt;
    if (!journal) {
        if (!removeJournal(folder))
            return QStringLiteral("The journal %1 of an import that was cut short was not used, since %2; it cannot be "
                                  "removed.")
                .arg(shownJournal(folder), why);
        return QStringLiteral("The journal %1 of an import that was cut short was not used, since %2; it was "
                              "removed. Import the files left in the incoming folder again.")
            .arg(shownJournal(folder), why);
    }
    const PutBack done = putBack(*journal);
    if (done.failure)
        return *done.failure + QStringLiteral(" It was changed by an import that was cut short.");
    if (!removeJournal(folder))
        return QStringLiteral("The journal %1 of an import that was cut short cannot be removed.").arg(shownJournal(folder));
    if (!done.refused.isEmpty())
        return done.refused
               + QStringLiteral(" The journal %1 of an import that was cut short, which led there, was removed. Import "
                                "the files left in the incoming folder again.")
                     .arg(shownJournal(folder));
    return std::nullopt;
}

} // namespace vd
