#include "vd/market_data_upkeep/symbol_rename.h"

#include "vd/core/user_action.h"

#include "vd/charting/ChartSetRecord.h"
#include "vd/core/UTIL_modString.h"
#include "vd/core/core_context.h"
#include "vd/core/fatal_error.h"
#include "vd/core/modFileManip.h"
#include "vd/core/modMain.h"
#include "vd/core/record_file.h"
#include "vd/core/unusable_place.h"
#include "vd/core/user_action.h"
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

// What a file that cannot be read or written leaves undone.
const QString kNotRenamed = QStringLiteral("The symbol was not renamed.");

QByteArray readFileOrFail(const QString& path)
{
    QByteArray bytes;
    if (readWholeFile(path, bytes) == FileRead::Failed)
        failReading(path, errno, kNotRenamed);
    return bytes;
}

// A file and its contents once the symbol is renamed in it.
struct RenamedFile {
    QString path;
    QByteArray bytes;
};

// The files of `folder` with `extension` whose contents `rename` changes
// (it returns whether it changed them), with their new contents.
std::vector<RenamedFile> renamedFiles(const QString& folder, QLatin1StringView extension,
                                      const std::function<bool(QByteArray&)>& rename)
{
    std::vector<RenamedFile> renamed;
    for (const QString& name : filesWithExtension(folder, extension)) {
        const QString path = inFolder(folder, name);
        QByteArray bytes = readFileOrFail(path);
        if (rename(bytes))
            renamed.push_back({path, bytes});
    }
    return renamed;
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

// Everything a rename writes and removes, read before anything changes.
struct RenamePlan {
    QString newSymbol;
    CompanyInfoRecord record; // new's information
    std::vector<RenamedFile> lists; // the watch lists and chart sets that name old
    QString oldInfo;
    QString newInfo;
    QString oldPrices;
    QString newPrices;
    bool movesPrices = false;
};

RenamePlan planRename(const QString& oldSymbol, const QString& newSymbol, const QString& newName)
{
    RenamePlan plan;
    plan.newSymbol = newSymbol;
    plan.record = modStockData::READ_Info(oldSymbol);
    plan.record.Symbol.assign(newSymbol);
    plan.record.Name.assign(newName);
    plan.lists = renamedFiles(core().WatchListPath, QLatin1StringView(".vdl"), [&](QByteArray& bytes) {
        return renameWatchListEntries(bytes, oldSymbol, newSymbol);
    });
    const std::vector<RenamedFile> chartSets =
        renamedFiles(core().ChartSetPath, QLatin1StringView(".vdc"), [&](QByteArray& bytes) {
            return renameChartSetItems(bytes, oldSymbol, newSymbol);
        });
    plan.lists.insert(plan.lists.end(), chartSets.begin(), chartSets.end());
    plan.oldInfo = infoFilePath(oldSymbol);
    plan.newInfo = infoFilePath(newSymbol);
    plan.oldPrices = priceFilePath(oldSymbol);
    plan.newPrices = priceFilePath(newSymbol);
    plan.movesPrices = modFileManip::FileExists(plan.oldPrices) && !sameFile(plan.oldPrices, plan.newPrices);
    return plan;
}

// The files of the plan in order, each kept in the user's action before it
// changes: what is new first, so that a refusal at any step leaves the old
// symbol's files whole, and the action puts back what it had changed.
void writeNewThenRemoveOld(const RenamePlan& plan)
{
    keepFileForAction(plan.newInfo, kNotRenamed);
    modStockData::Write_Info(plan.newSymbol, plan.record);
    if (plan.movesPrices) {
        keepFileForAction(plan.newPrices, kNotRenamed);
        modFileManip::copyReplacing(plan.oldPrices, plan.newPrices, GuardedFolder::Place::Installation, kNotRenamed);
    }
    for (const RenamedFile& file : plan.lists) {
        keepFileForAction(file.path, kNotRenamed);
        if (!rewriteFileAtomically(file.path, file.bytes))
            failWriting(file.path, errno, kNotRenamed);
    }
    // Compared once the new file exists, so that a case variant is known as the same file.
    if (!sameFile(plan.oldInfo, plan.newInfo)) {
        keepFileForAction(plan.oldInfo, kNotRenamed);
        modMain::DELETE_File(plan.oldInfo);
    }
    if (plan.movesPrices) {
        keepFileForAction(plan.oldPrices, kNotRenamed);
        modMain::DELETE_File(plan.oldPrices);
    }
}

} // namespace

bool replacesStoredFiles(const QString& oldSymbol, const QString& newSymbol)
{
    return takesOverFile(infoFilePath(oldSymbol), infoFilePath(newSymbol)) ||
           takesOverFile(priceFilePath(oldSymbol), priceFilePath(newSymbol));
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

void renameInFiles(const QString& oldSymbol, const QString& newSymbol, const QString& newName)
{
    const RenamePlan plan = planRename(oldSymbol, newSymbol, newName);
    try {
        writeNewThenRemoveOld(plan);
    } catch (const UnusablePlace& place) {
        throw place.saying(kNotRenamed);
    }
}

} // namespace vd::symbol_rename
