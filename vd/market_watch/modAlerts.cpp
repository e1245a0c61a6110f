#include "vd/market_watch/modAlerts.h"

#include "vd/core/progress_steps.h"
#include "vd/core/core_context.h"
#include "vd/core/damaged_file.h"
#include "vd/core/fatal_error.h"
#include "vd/core/file_replacement_batch.h"
#include "vd/core/long_work.h"
#include "vd/core/modFileManip.h"
#include "vd/core/modSettings.h"
#include "vd/core/name_tags.h"
#include "vd/core/record_codec.h"
#include "vd/market_data/data_file_io.h"
#include "vd/market_data/modStockData.h"
#include "vd/market_watch/modMarketWatch.h"
#include "vd/portfolio/portfolio_context.h"
#include "vd/security_info/alert_slots.h"

#include <QScopeGuard>
#include <QSet>

namespace vd::modAlerts {

namespace {

constexpr const char* kModule = "modAlerts";
const QString kUnchecked = QStringLiteral("[ALERT UNCHECKED] ");
const QString kExcluded = QStringLiteral("[ALERT EXCLUDED] ");
const QString kRefused = QStringLiteral("[ALERT REFUSED] ");
const QString kInfoExtension = QStringLiteral(".vdi");

// The information file of `symbol` as a message names it: its path, or the
// file name when the symbol cannot name a file.
QString infoFileName(const QString& symbol)
{
    return modStockData::infoFilePath(symbol).value_or(QStringLiteral("_") + symbol + kInfoExtension);
}

// The symbol of an information file's name ("_" + symbol + ".vdi", the
// extension in lower case); empty for any other name, and for "_.vdi".
QString symbolOfInfoFile(const QString& name)
{
    if (name.size() <= kInfoExtension.size() + 1 || !name.endsWith(kInfoExtension, Qt::CaseSensitive))
        return QString();
    return name.mid(1, name.size() - 1 - kInfoExtension.size());
}

// The record as its information file `path` would hold it, unless the file
// already holds exactly those bytes: rewriting it would change nothing.
std::optional<QByteArray> changedContents(const QString& path, const CompanyInfoRecord& record)
{
    QByteArray stored;
    QByteArray contents = encodeCompanyInfoRecord(record);
    if (readWholeFile(path, stored) == FileRead::Ok && stored == contents)
        return std::nullopt;
    return contents;
}

// The record of `symbol` with its flags set from its conditions.
CompanyInfoRecord checkedRecord(const QString& symbol, const AlertServices& services)
{
    CompanyInfoRecord record = modStockData::READ_Info(symbol);
    record.AlertActive = 0;
    record.AlertReserved = 0;
    record.HasAlerts = 0;
    for (const AlertCondition& slot : record.Alerts) {
        if (alert_slots::isFree(slot))
            continue;
        record.HasAlerts = -1;
        if (evaluateCondition(symbol, slot.Operand1.text(), slot.Operator, slot.Operand2.text(), services)) {
            record.AlertActive = -1;
            break;
        }
    }
    return record;
}

// Checks `symbol` and hands the new contents of its information file, when
// they differ from the file, to `replace`. The record goes back to the file
// it was read from, the one the symbol names: the symbol stored inside the
// record may be empty or name another symbol's file.
template <typename Replace>
void checkAndWriteBack(const QString& symbol, const AlertServices& services, Replace&& replace)
{
    const auto path = modStockData::infoFilePath(symbol);
    const CompanyInfoRecord record = checkedRecord(symbol, services);
    if (!path)
        return;
    if (const auto contents = changedContents(*path, record); contents && !replace(*path, *contents))
        failWriting(*path, errno, QStringLiteral("The alerts of %1 were not stored.").arg(trimBlanks(symbol)));
}

// Names that the settings hold for an unused slot.
bool isUnusedName(const QString& name)
{
    return name == QString(30, QChar(u'\0')) || name == QString(30, QLatin1Char(' '));
}

} // namespace

QStringList prioritySymbols(const PortfolioListType& portfolioList, bool includeCurrent, bool includePrior,
                            const QStringList& watchLists)
{
    return guarded("modAlerts", "PRIORITY_SYMBOL", [&] {
        QStringList collected;
        for (std::size_t a = 1; a < portfolioList.size(); ++a) {
            for (std::size_t k = 1; k < portfolioList[a].Holdings.size(); ++k) {
                const HoldingEntry& holding = portfolioList[a].Holdings[k];
                if ((includeCurrent && holding.Quantity > 0) || (includePrior && holding.Quantity == 0))
                    collected.append(holding.Symbol.text());
            }
        }
        for (qsizetype i = 1; i < watchLists.size(); ++i) {
            const QString& name = watchLists[i];
            if (isUnusedName(name))
                continue;
            QString listName = trimBlanks(name);
            const QString file = inFolder(core().WatchListPath, modMain::tagName(listName) + QStringLiteral(".vdl"));
            if (!modFileManip::FileExists(file))
                continue;
            modMarketWatch::WATCHLIST_LOAD(listName);
            collected.append(modMarketWatch::WATCHLIST_RETURNARRAY().mid(1));
        }
        QStringList result{QString()};
        QSet<QString> seen;
        for (const QString& item : collected) {
            const QString symbol = trimmedField(item);
            if (!seen.contains(symbol)) {
                seen.insert(symbol);
                result.append(symbol);
            }
        }
        return result;
    });
}

QStringList PRIORITY_SYMBOL(bool includeCurrent, bool includePrior, const QStringList& watchLists)
{
    return prioritySymbols(portfolios().PortfolioList, includeCurrent, includePrior, watchLists);
}

std::int16_t evaluateCondition(const QString& symbol, const QString& operand1, std::int16_t filterOperator,
                               const QString& operand2, const AlertServices& services)
{
    return guarded(kModule, "ALERTS_CheckSingle", [&]() -> std::int16_t {
        using namespace modMarketWatch;
        const QString item = trimBlanks(symbol);
        // Both sides are resolved afresh: the registry may have changed since
        // the last condition.
        const OperandSide first = resolveOperand(trimmedField(operand1), false, services.indicators);
        const OperandSide second = resolveOperand(trimmedField(operand2), true, services.indicators);
        const QString condition = conditionText(operand1, filterOperator, operand2);
        const QString file = infoFileName(item);
        if (const QString refused = refusedConditionText(condition, file, first, second); !refused.isEmpty()) {
            if (damaged_file::firstRefusal(file, condition))
                services.addException(kRefused + refused);
            return 0;
        }
        const QString value1 = operandValueText(first, item);
        const auto x = numericOperand(value1);
        if (!x) {
            services.addException(kUnchecked + condition + QStringLiteral(" - ") + value1);
            return 0;
        }
        std::optional<double> y = second.number;
        if (!y) {
            const QString value2 = operandValueText(second, item);
            y = numericOperand(value2);
            if (!y) {
                services.addException(kExcluded + value2);
                return 0;
            }
        }
        if (filterOperator < 0 || filterOperator > 5)
            return 0;
        return comparisonHolds(filterOperator, *x, *y) ? -1 : 0;
    });
}

void checkSymbol(const QString& symbol, const AlertServices& services)
{
    guarded(kModule, "ALERTS_Check", [&] { checkAndWriteBack(symbol, services, replaceFileDurably); });
}

void checkAllSymbols(const AlertCheckAllServices& services)
{
    guarded(kModule, "ALERTS_CheckAll", [&] {
        QStringList names;
        const int count = modFileManip::FilesToArray(core().InfoPath, false, false, names);
        if (count <= 0)
            return;
        const LongWork work(QStringLiteral("The session ended during the alert check: the alerts of the symbols it "
                                           "had not checked are checked after the next import."));
        services.progress.show();
        // The import gets its input back even when a file stops the check.
        const auto done = qScopeGuard([&] {
            services.progress.unload();
            services.returnInputToImport();
        });
        // The changed files reach the disk together, a group at a time.
        FileReplacementBatch changed;
        const auto replace = [&changed](const QString& path, const QByteArray& contents) {
            return changed.add(path, contents);
        };
        const int last = count - 1;
        for (int i = 0; i <= last; ++i) {
            const QString symbol = symbolOfInfoFile(names[i]);
            // A stray "_.vdi" names no symbol, and its record could not be written back.
            if (symbol.isEmpty())
                continue;
            guarded(kModule, "ALERTS_Check", [&] { checkAndWriteBack(symbol, services.check, replace); });
            services.progress.passMessageLoop();
            const SixteenBitProgress step = sixteenBitProgress(i, last);
            services.progress.step(step.current, step.total);
            // The program is to end: the symbols checked so far are written.
            if (endingRequested())
                break;
        }
        if (!changed.place())
            failWritingIn(core().InfoPath, errno, QStringLiteral("The alerts found were not stored."));
    });
}

QStringList configuredPrioritySymbols()
{
    const auto& priority = modSettings::record().UserSettings.SymbolPriority;
    QStringList watchLists{QString()};
    for (const QString& name : priority.SymbolPriority) {
        if (!name.isEmpty()) // a slot never configured
            watchLists << name;
    }
    return PRIORITY_SYMBOL(priority.IncludeCurrentHoldings, priority.IncludePriorHoldings, watchLists);
}

} // namespace vd::modAlerts
