#include "vd/security_info/symbol_search.h"

#include "vd/core/modFileManip.h"
#include "vd/core/record_codec.h"
#include "vd/market_data/CompanyInfoRecord.h"

#include <QDir>
#include <QFile>
#include <QSet>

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

struct InfoFields {
    QString symbol;
    QString name;
    QString note;
};

// The symbol, name and note of an information file, or false when the file
// cannot be opened or is too short to hold them.
bool readInfoFields(const QString& path, InfoFields& fields)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(kSearchedLength);
    if (head.size() < kSearchedLength)
        return false;
    const QByteArrayView bytes(head);
    fields.symbol = fromCp1252(bytes.sliced(kSymbolOffset, kSymbolWidth));
    fields.name = fromCp1252(bytes.sliced(kNameOffset, kNameWidth));
    fields.note = fromCp1252(bytes.sliced(kNoteOffset, kNoteWidth));
    return true;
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
    const QDir dir(folder);
    InfoFields fields;
    for (const QString& name : names) {
        if (!name.endsWith(QLatin1String(".vdi"), Qt::CaseSensitive))
            continue;
        if (!readInfoFields(dir.filePath(name), fields))
            continue;
        const bool inSymbol = fields.symbol.toUpper().contains(upperText);
        const bool inName = fields.name.toUpper().contains(upperText);
        const bool inNote = fields.note.toUpper().contains(upperText);
        if (!inSymbol && !inName && !inNote)
            continue;
        SymbolSearchResult result;
        result.Symbol = trimmedText(fields.symbol);
        result.Name = trimmedText(fields.name);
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
