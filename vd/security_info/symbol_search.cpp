#include "vd/security_info/symbol_search.h"

#include "vd/core/record_codec.h"

#include <QFile>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace vd {
namespace {

// Where the searched text fields lie in an information record.
constexpr int kSymbolOffset = 6;
constexpr int kSymbolWidth = 15;
constexpr int kNameOffset = 21;
constexpr int kNameWidth = 100;
constexpr int kNoteOffset = 131;
constexpr int kNoteWidth = 1000;
constexpr int kSearchedLength = kNoteOffset + kNoteWidth - kSymbolOffset;

// The entries of a folder that a listing of its files shows, in its order
// (by name, letter case ignored), read once with the types the folder
// gives, so that no entry is looked up on its own unless the folder leaves
// its type open: no hidden entries (a leading "."), no folders, pipes,
// devices or sockets, and links only when they lead to a regular file. The
// folder stays open for opening its files by name.
class FolderFiles {
public:
    struct Entry {
        std::string name;
        bool regular; // known from the listing to be a regular file
    };

    explicit FolderFiles(const QString& folder)
    {
        const QByteArray native = QFile::encodeName(folder);
        m_fd = ::open(native.isEmpty() ? "." : native.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_fd < 0)
            return;
        const int listed = ::dup(m_fd);
        DIR* dir = listed >= 0 ? ::fdopendir(listed) : nullptr;
        if (!dir) {
            if (listed >= 0)
                ::close(listed);
            return;
        }
        while (const dirent* entry = ::readdir(dir)) {
            if (entry->d_name[0] == '.')
                continue;
            const unsigned char type = entry->d_type;
            if (type == DT_REG)
                m_entries.push_back({entry->d_name, true});
            else if ((type == DT_LNK || type == DT_UNKNOWN) && leadsToRegularFile(entry->d_name))
                m_entries.push_back({entry->d_name, false});
        }
        ::closedir(dir);
        sortByName();
    }
    ~FolderFiles()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FolderFiles(const FolderFiles&) = delete;
    FolderFiles& operator=(const FolderFiles&) = delete;

    const std::vector<Entry>& entries() const { return m_entries; }

    // Reads `length` bytes at `offset` of the entry into `out`; false when the
    // file cannot be opened, is no longer a regular file or is too short.
    bool readExactly(const Entry& entry, qint64 offset, char* out, qint64 length) const
    {
        int fd;
        do
            fd = ::openat(m_fd, entry.name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        while (fd < 0 && errno == EINTR);
        if (fd < 0)
            return false;
        struct stat info {};
        bool read = entry.regular || (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode));
        qint64 done = 0;
        while (read && done < length) {
            const ssize_t got = ::pread(fd, out + done, static_cast<size_t>(length - done), offset + done);
            if (got < 0 && errno == EINTR)
                continue;
            read = got > 0;
            done += read ? got : 0;
        }
        ::close(fd);
        return read;
    }

private:
    // By the lower-cased name as text; names that differ only in letter
    // case keep the folder's order.
    void sortByName()
    {
        std::vector<std::pair<QString, std::size_t>> keys(m_entries.size());
        for (std::size_t i = 0; i < m_entries.size(); ++i)
            keys[i] = {QFile::decodeName(m_entries[i].name.c_str()).toLower(), i};
        std::stable_sort(keys.begin(), keys.end(),
                         [](const auto& left, const auto& right) { return left.first < right.first; });
        std::vector<Entry> sorted;
        sorted.reserve(m_entries.size());
        for (const auto& key : keys)
            sorted.push_back(std::move(m_entries[key.second]));
        m_entries = std::move(sorted);
    }

    bool leadsToRegularFile(const char* name) const
    {
        struct stat info {};
        return ::fstatat(m_fd, name, &info, 0) == 0 && S_ISREG(info.st_mode);
    }

    int m_fd = -1;
    std::vector<Entry> m_entries;
};

bool endsWith(std::string_view name, std::string_view end)
{
    return name.size() >= end.size() && name.substr(name.size() - end.size()) == end;
}

// Whether the field, upper-cased, holds `upperText`. A field of plain ASCII
// bytes is upper-cased byte by byte and searched as bytes; any other field
// takes the text route, where a letter may upper-case into more than one.
bool fieldHolds(QByteArrayView field, const QString& upperText, const QByteArray& asciiText)
{
    if (!asciiText.isNull()) {
        char upper[kNoteWidth];
        bool ascii = true;
        for (qsizetype i = 0; i < field.size(); ++i) {
            const char c = field[i];
            ascii = ascii && (static_cast<unsigned char>(c) & 0x80) == 0;
            upper[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        }
        if (ascii)
            return std::string_view(upper, std::size_t(field.size())).find(std::string_view(asciiText)) !=
                std::string_view::npos;
    }
    return fromCp1252(field).toUpper().contains(upperText);
}

QString trimmedText(const QString& field)
{
    QString text = field;
    while (text.endsWith(QChar(u'\0')))
        text.chop(1);
    return text.trimmed();
}

void searchInfoFiles(const QString& folder, const QString& upperText, QList<SymbolSearchResult>& results)
{
    const FolderFiles files(folder);
    // The text as bytes when it is plain ASCII, for the byte route.
    QByteArray asciiText;
    if (std::all_of(upperText.begin(), upperText.end(), [](QChar c) { return c.unicode() < 0x80; }))
        asciiText = upperText.toLatin1();
    // The symbol, name and note, read in one piece.
    char bytes[kSearchedLength];
    const QByteArrayView fields(bytes, kSearchedLength);
    for (const FolderFiles::Entry& entry : files.entries()) {
        if (!endsWith(entry.name, ".vdi") || !files.readExactly(entry, kSymbolOffset, bytes, kSearchedLength))
            continue;
        const QByteArrayView symbolField = fields.sliced(0, kSymbolWidth);
        const QByteArrayView nameField = fields.sliced(kNameOffset - kSymbolOffset, kNameWidth);
        const bool inSymbol = fieldHolds(symbolField, upperText, asciiText);
        const bool inName = fieldHolds(nameField, upperText, asciiText);
        const bool inNote = fieldHolds(fields.sliced(kNoteOffset - kSymbolOffset, kNoteWidth), upperText, asciiText);
        if (!inSymbol && !inName && !inNote)
            continue;
        SymbolSearchResult result;
        result.Symbol = trimmedText(fromCp1252(symbolField));
        result.Name = trimmedText(fromCp1252(nameField));
        result.InSymbol = inSymbol ? -1 : 0;
        result.InName = inName ? -1 : 0;
        result.InNote = inNote ? -1 : 0;
        results.append(result);
    }
}

void searchPriceFiles(const QString& folder, const QString& upperText, QList<SymbolSearchResult>& results)
{
    QSet<QString> found;
    for (const SymbolSearchResult& result : results)
        found.insert(result.Symbol);
    const FolderFiles files(folder);
    for (const FolderFiles::Entry& entry : files.entries()) {
        const QString name = QFile::decodeName(entry.name.c_str());
        if (name.size() < 5)
            continue;
        const QString symbol = name.mid(1, name.size() - 5);
        if (!symbol.contains(upperText, Qt::CaseSensitive) || found.contains(symbol))
            continue;
        found.insert(symbol);
        SymbolSearchResult result;
        result.Symbol = symbol;
        result.InSymbol = -1;
        results.append(result);
    }
}

} // namespace

QList<SymbolSearchResult> searchSymbols(const QString& infoFolder, const QString& priceFolder, const QString& text)
{
    QList<SymbolSearchResult> results;
    const QString upperText = text.toUpper();
    searchInfoFiles(infoFolder, upperText, results);
    searchPriceFiles(priceFolder, upperText, results);
    return results;
}

} // namespace vd
