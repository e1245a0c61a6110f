// The market list: built from one watch-list file or from one of the four
// built-in lists, each entry holding its symbol's latest price bar.
#include "vd/market_watch/market_watch_context.h"
#include "vd/market_watch/modMarketWatch.h"

#include "vd/core/long_work.h"
#include "vd/core/progress_steps.h"
#include "vd/core/UTIL_modString.h"
#include "vd/core/core_context.h"
#include "vd/core/fatal_error.h"
#include "vd/core/guarded_folder.h"
#include "vd/core/installation.h"
#include "vd/core/unusable_place.h"
#include "vd/market_data/modStockData.h"

#include <QFile>

#include <functional>

namespace vd::modMarketWatch {

namespace {

constexpr const char* kModule = "modMarketWatch";
const QLatin1StringView kPriceExtension(".vdd");
const QLatin1StringView kInfoExtension(".vdi");

// The entry of `symbol` (its 15-character field): the latest price bar of the
// symbol without its blanks, carrying the list's own symbol field. A symbol
// without prices gets the zero bar of the failed read, its symbol replaced.
MarketListEntry entryFor(const FixedText<15>& symbol)
{
    MarketListEntry entry;
    entry.Price = modStockData::READ_LastRecord(symbol.trimmed());
    entry.Price.Symbol = symbol;
    return entry;
}

void readFromListFile(const QString& name, ListBuildProgress& progress)
{
    const std::vector<WatchListRecord> records = readWatchListFile(name);
    auto& list = marketWatch().marketList;
    list.clear();
    if (records.empty())
        return;
    const auto n = static_cast<std::int16_t>(records.size());
    list.assign(records.size(), MarketListEntry{});
    progress.show();
    for (std::size_t i = 0; i < records.size(); ++i) {
        progress.step(static_cast<std::int16_t>(i + 1), n);
        progress.passMessageLoop();
        if (endingRequested())
            break; // the program ends: the list is read no further
        list[i] = entryFor(records[i]);
    }
    progress.unload();
}

// The symbol of a price or information file name: the trimmed name without
// its extension and without the "_" that begins it; none for any other file.
std::optional<QString> symbolOfFile(const QString& fileName, QLatin1StringView extension)
{
    const QString name = trimBlanks(fileName);
    if (!name.endsWith(extension, Qt::CaseSensitive))
        return std::nullopt;
    return trimBlanks(name.left(name.size() - extension.size())).mid(1);
}

// The names of the entries of `folder` but hidden ones, whatever stands at
// them: a folder, a fifo or a link at a file's name is met here and refused
// when it is read. A folder its guard refuses is told, with `notDone`.
QStringList entriesOf(const QString& folder, const QString& notDone)
{
    const GuardedFolder opened = GuardedFolder::openIfPresent(installationFolder(), folder);
    if (!opened.isOpen() && !opened.refusal().isEmpty())
        failAtFolder(opened, notDone);
    QStringList names;
    if (opened.isOpen())
        for (const std::string& name : posix_file::entryNames(opened.descriptor()))
            if (!name.starts_with('.'))
                names.push_back(QFile::decodeName(QByteArray::fromStdString(name)));
    return names;
}

// Lists `folder` and appends an entry for each file of `extension` whose
// symbol `admits`, reporting progress for every file listed. A place that
// cannot be read stops the list, told with `notDone`.
void readFromFolder(const QString& folder, QLatin1StringView extension,
                    const std::function<bool(const QString& symbol)>& admits, ListBuildProgress& progress,
                    const QString& notDone)
{
    auto& list = marketWatch().marketList;
    list.clear();
    const QStringList names = entriesOf(folder, notDone);
    const auto count = static_cast<int>(names.size());
    if (count == 0)
        return;
    progress.show();
    try {
        // A market may hold more files than a 16-bit step counts.
        for (int k = 0; k < count; ++k) {
            const SixteenBitProgress step = sixteenBitProgress(k, count - 1);
            progress.step(step.current, step.total);
            progress.passMessageLoop();
            if (endingRequested())
                break; // the program ends: the folder is read no further
            const std::optional<QString> symbol = symbolOfFile(names[k], extension);
            if (!symbol || !admits(*symbol))
                continue;
            FixedText<15> field;
            field.assign(*symbol);
            list.push_back(entryFor(field));
        }
    } catch (const UnusablePlace&) {
        progress.unload();
        throw;
    }
    progress.unload();
}

void readFromInformation(const std::function<bool(const CompanyInfoRecord&)>& test, ListBuildProgress& progress,
                         const QString& notDone)
{
    readFromFolder(
        core().InfoPath, kInfoExtension,
        [&test](const QString& symbol) { return test(modStockData::READ_Info(symbol)); }, progress, notDone);
}

} // namespace

void READ_WatchList(const QString& name, ListBuildProgress& progress)
{
    guarded(kModule, "READ_WatchList", [&] {
        // The built-in names are compared exactly: "all" is a watch list's file.
        if (name == QLatin1String("ALL"))
            READ_AllStocks(progress);
        else if (name == QLatin1String("ACTIVE ALERTS"))
            READ_ActiveAlerts(progress);
        else if (name == QLatin1String("ALERTS"))
            READ_Alerts(progress);
        else if (name == QLatin1String("NOTES"))
            READ_Notes(progress);
        else
            readFromListFile(name, progress);
    });
}

void READ_AllStocks(ListBuildProgress& progress)
{
    guarded(kModule, "READ_AllStocks", [&] {
        readFromFolder(core().PriceDataPath, kPriceExtension, [](const QString&) { return true; }, progress,
                       QStringLiteral("The list of all equities was not read."));
    });
}

void READ_ActiveAlerts(ListBuildProgress& progress)
{
    guarded(kModule, "READ_ActiveAlerts", [&] {
        readFromInformation([](const CompanyInfoRecord& info) { return info.AlertActive == -1; }, progress,
                            QStringLiteral("The active alerts were not read."));
    });
}

void READ_Alerts(ListBuildProgress& progress)
{
    guarded(kModule, "READ_Alerts", [&] {
        readFromInformation([](const CompanyInfoRecord& info) { return info.HasAlerts == -1; }, progress,
                            QStringLiteral("The alerts were not read."));
    });
}

void READ_Notes(ListBuildProgress& progress)
{
    guarded(kModule, "READ_Notes", [&] {
        // A note never entered is all zero bytes; one of blanks counts.
        readFromInformation([](const CompanyInfoRecord& info) { return !info.Note.isUnassigned(); }, progress,
                            QStringLiteral("The notes were not read."));
    });
}

} // namespace vd::modMarketWatch
