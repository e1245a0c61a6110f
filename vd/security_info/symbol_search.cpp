#include "vd/security_info/symbol_search.h"

#include "vd/core/modFileManip.h"
#include "vd/core/record_codec.h"
#include "vd/market_data/CompanyInfoRecord.h"
#include "vd/market_data/data_file_io.h"

#include <QSet>

#include <algorithm>
#include <string_view>

namespace vd {
namespace {

// Where the searched text fields lie in an information record.
constexpr int kSymbolOffset = 6;
constexpr int kSymbolWidth = 15;
constexpr int kNameOffset = 21;
constexpr int kNameWidth = 100;
constexpr int kNoteOffset = 131;
constexpr int kNoteWidth = 1000;
constexpr int kSearchedLength = kNoteOffset + kNoteWidth;

// The searched fields of an information file, read in one piece; false when
// the file cannot be opened or is too short to hold them.
bool readSearchedFields(const QString& path, char (&bytes)[kSearchedLength])
{
    const DataFile file(path);
    return file.isOpen() && file.readAt(0, bytes, kSearchedLength) == kSearchedLength;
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
    QStringList names;
    modFileManip::FilesToArray(folder, false, false, names);
    const QString prefix = inFolder(folder, QString());
    // The text as bytes when it is plain ASCII, for the byte route.
    QByteArray asciiText;
    if (std::all_of(upperText.begin(), upperText.end(), [](QChar c) { return c.unicode() < 0x80; }))
        asciiText = upperText.toLatin1();
    char bytes[kSearchedLength];
    for (const QString& name : names) {
        if (!name.endsWith(QLatin1String(".vdi"), Qt::CaseSensitive) || !readSearchedFields(prefix + name, bytes))
            continue;
        const QByteArrayView record(bytes, kSearchedLength);
        const QByteArrayView symbolField = record.sliced(kSymbolOffset, kSymbolWidth);
        const QByteArrayView nameField = record.sliced(kNameOffset, kNameWidth);
        const bool inSymbol = fieldHolds(symbolField, upperText, asciiText);
        const bool inName = fieldHolds(nameField, upperText, asciiText);
        const bool inNote = fieldHolds(record.sliced(kNoteOffset, kNoteWidth), upperText, asciiText);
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
    QStringList names;
    modFileManip::FilesToArray(folder, false, false, names);
    for (const QString& name : names) {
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
