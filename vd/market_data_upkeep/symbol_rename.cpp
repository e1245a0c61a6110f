#include "vd/market_data_upkeep/symbol_rename.h"

#include "vd/charting/ChartSetRecord.h"
#include "vd/core/UTIL_modString.h"
#include "vd/core/core_context.h"
#include "vd/core/fatal_error.h"
#include "vd/core/modFileManip.h"
#include "vd/core/modMain.h"
#include "vd/core/record_file.h"
#include "vd/market_data/data_file_io.h"
#include "vd/market_data/fixed_text.h"
#include "vd/market_data/modStockData.h"
#include "vd/market_watch/modMarketWatch.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

namespace vd::symbol_rename {

namespace {

QString storedFilePath(const QString& folder, const QString& symbol, QStringView extension)
{
    const auto path = symbolFilePath(folder, symbol, extension);
    if (!path)
        VD_FAIL(QStringLiteral("\"%1\" cannot name a stored file.").arg(symbol));
    return *path;
}

QString infoFilePath(const QString& symbol) { return storedFilePath(core().InfoPath, symbol, u".vdi"); }
QString priceFilePath(const QString& symbol) { return storedFilePath(core().PriceDataPath, symbol, u".vdd"); }

// True when both paths name one file: the same text, or two names of one
// existing file (a case variant where the file system ignores case).
bool sameFile(const QString& first, const QString& second)
{
    if (first == second)
        return true;
    std::error_code error;
    return std::filesystem::equivalent(QFile::encodeName(first).toStdString(),
                                       QFile::encodeName(second).toStdString(), error) &&
           !error;
}

bool takesOverFile(const QString& oldPath, const QString& newPath)
{
    return modFileManip::FileExists(newPath) && !sameFile(oldPath, newPath);
}

void renameInformationFile(const QString& oldSymbol, const QString& newSymbol, const QString& newName)
{
    CompanyInfoRecord record = modStockData::READ_Info(oldSymbol);
    record.Symbol.assign(newSymbol);
    record.Name.assign(newName);
    modStockData::Write_Info(newSymbol, record);
    // Compared once the new file exists, so that a case variant is known as the same file.
    const QString oldPath = infoFilePath(oldSymbol);
    if (!sameFile(oldPath, infoFilePath(newSymbol)))
        modMain::DELETE_File(oldPath);
}

void renamePriceFile(const QString& oldSymbol, const QString& newSymbol)
{
    const QString oldPath = priceFilePath(oldSymbol);
    const QString newPath = priceFilePath(newSymbol);
    if (!sameFile(oldPath, newPath))
        modMain::RENAME_File(oldPath, newPath);
}

QString withoutTrailingBlanks(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == QLatin1Char(' '))
        --end;
    return text.left(end);
}

// The names of `folder` that end exactly in `extension`.
QStringList filesWithExtension(const QString& folder, QLatin1StringView extension)
{
    QStringList names;
    modFileManip::FilesToArray(folder, false, false, names);
    QStringList matching;
    for (const QString& name : names) {
        if (name.endsWith(extension, Qt::CaseSensitive))
            matching.append(name);
    }
    return matching;
}

// What a file that stops the rename leaves undone: the files before it
// were renamed.
const QString kRenameStopped = QStringLiteral("The symbol was not renamed in it or in the files after it.");

QByteArray readFileOrFail(const QString& path)
{
    QByteArray bytes;
    if (readWholeFile(path, bytes) == FileRead::Failed)
        failReading(path, errno, kRenameStopped);
    return bytes;
}

void replaceFileOrFail(const QString& path, const QByteArray& bytes)
{
    if (!rewriteFileAtomically(path, bytes))
        failWriting(path, errno, kRenameStopped);
}

// Applies `rename` to the contents of each file of `folder` with `extension`;
// it returns whether it changed them. Changed files are written back.
int renameInFiles(const QString& folder, QLatin1StringView extension,
                  const std::function<bool(QByteArray&)>& rename)
{
    int rewritten = 0;
    for (const QString& name : filesWithExtension(folder, extension)) {
        const QString path = inFolder(folder, name);
        QByteArray bytes = readFileOrFail(path);
        if (rename(bytes)) {
            replaceFileOrFail(path, bytes);
            ++rewritten;
        }
    }
    return rewritten;
}

bool renameWatchListEntries(QByteArray& bytes, const QString& oldSymbol, const QString& newSymbol)
{
    std::vector<WatchListRecord> records = modMarketWatch::decodeWatchList(bytes);
    bool changed = false;
    for (WatchListRecord& record : records) {
        if (record.trimmed() == oldSymbol) {
            record.assign(newSymbol);
            changed = true;
        }
    }
    if (changed)
        bytes = modMarketWatch::encodeWatchList(records);
    return changed;
}

// Renames the item texts of a chart set's contents in place; every other
// byte stays as it is. A partial last record that counts is completed with
// zero bytes when its text changes.
bool renameChartSetItems(QByteArray& bytes, const QString& oldSymbol, const QString& newSymbol)
{
    const qsizetype count = chartSetRecordCount(bytes.size());
    bool changed = false;
    for (qsizetype k = 0; k < count; ++k) {
        ChartSetRecord record = decodeChartSetRecord(bytes, k);
        const auto renamed = renamedChartItemText(record.ItemText.trimmed(), oldSymbol, newSymbol);
        if (!renamed)
            continue;
        record.ItemText.assign(*renamed);
        bytes.resize(std::max(bytes.size(), (k + 1) * kChartSetRecordLength), '\0');
        bytes.replace(k * kChartSetRecordLength, kChartSetRecordLength, encodeChartSetRecord(record));
        changed = true;
    }
    return changed;
}

} // namespace

bool replacesStoredFiles(const QString& oldSymbol, const QString& newSymbol)
{
    return takesOverFile(infoFilePath(oldSymbol), infoFilePath(newSymbol)) ||
           takesOverFile(priceFilePath(oldSymbol), priceFilePath(newSymbol));
}

void renameStoredFiles(const QString& oldSymbol, const QString& newSymbol, const QString& newName)
{
    renameInformationFile(oldSymbol, newSymbol, newName);
    renamePriceFile(oldSymbol, newSymbol);
}

std::optional<QString> renamedChartItemText(const QString& itemText, const QString& oldSymbol,
                                            const QString& newSymbol)
{
    const QStringList parts = trimBlanks(itemText).split(QLatin1Char(' '));
    if (parts.first() != oldSymbol)
        return std::nullopt;
    // The second word is the "-" after the symbol, written anew.
    QString text = newSymbol + QStringLiteral(" -");
    for (qsizetype k = 2; k < parts.size(); ++k)
        text = withoutTrailingBlanks(text) + QLatin1Char(' ') + trimBlanks(parts[k]);
    return text;
}

int renameInWatchLists(const QString& folder, const QString& oldSymbol, const QString& newSymbol)
{
    return renameInFiles(folder, QLatin1StringView(".vdl"), [&](QByteArray& bytes) {
        return renameWatchListEntries(bytes, oldSymbol, newSymbol);
    });
}

int renameInChartSets(const QString& folder, const QString& oldSymbol, const QString& newSymbol)
{
    return renameInFiles(folder, QLatin1StringView(".vdc"), [&](QByteArray& bytes) {
        return renameChartSetItems(bytes, oldSymbol, newSymbol);
    });
}

} // namespace vd::symbol_rename
