/*
 * Narrows the shared market list by marking entries as excluded, never by removing them. A run
 * rereads the list only for a new name, queues the conditions not yet applied, then takes each
 * symbol through that queue until one fails. Messages collected on the way go out at the end,
 * condition by condition. The Applied and Excluded marks outlive the run and belong together: a
 * condition marked applied is not evaluated again until the list is reread, which starts both
 * afresh.
 */
#include "vd/market_watch/screening_run.h"

#include "vd/core/UTIL_modString.h"
#include "vd/core/damaged_file.h"
#include "vd/core/fatal_error.h"
#include "vd/core/long_work.h"
#include "vd/core/record_codec.h"
#include "vd/core/regional_settings.h"
#include "vd/market_data/modStockData.h"
#include "vd/market_watch/market_watch_context.h"

#include <vector>

namespace vd::modMarketWatch {

namespace {

constexpr const char* kModule = "modMarketWatch";
const QString kExcluded = QStringLiteral("[EXCLUDED] ");
// Begins a message about a whole condition; the prefix above begins one about a single symbol.
const QString kRefused = QStringLiteral("[REFUSED] ");

// A condition not yet applied, its operands resolved once for every
// symbol, and the messages of the symbols it excluded, in list order.
struct PendingCondition {
    // Points into the context's filter list, so that list must not be resized or reordered while
    // the pending conditions live.
    FilterCondition* condition;
    OperandSide first;
    OperandSide second;
    QStringList messages;
};

// The side's value for `symbol`; none after noting why there is none.
std::optional<double> valueOf(const OperandSide& side, const QString& symbol, QStringList& messages)
{
    if (side.number)
        return side.number;
    const QString value = operandValueText(side, symbol);
    const auto number = numericOperand(value);
    // A text that is no number is itself the reason, so it becomes the message unchanged.
    if (!number)
        messages << kExcluded + value;
    return number;
}

// The second side is asked only when the first has a value, so a symbol leaves at most one message
// per condition. A missing value fails the condition whatever its operator, even a code that
// comparisonHolds lets pass.
bool meets(PendingCondition& pending, const QString& symbol)
{
    const auto x = valueOf(pending.first, symbol, pending.messages);
    const auto y = x ? valueOf(pending.second, symbol, pending.messages) : std::nullopt;
    return x && y && comparisonHolds(pending.condition->Operator, *x, *y);
}

// Every symbol still shown against the pending conditions in their order,
// up to the first it fails, with its files read once for all of them.
void screenSymbols(std::vector<PendingCondition>& pending, const ScreeningServices& services)
{
    auto& list = marketWatch().marketList;
    const auto m = static_cast<std::int32_t>(list.size());
    for (std::int32_t s = 1; s <= m; ++s) {
        services.progress.passMessageLoop();
        // Leaves the list partly marked; Filter_WatchList then forgets the list's name, so the
        // next run rereads it.
        if (endingRequested())
            return;
        services.progress.Percentage_Complete(s, m);
        MarketListEntry& entry = list[static_cast<std::size_t>(s - 1)];
        if (entry.Excluded != 0)
            continue;
        const QString symbol = entry.Price.Symbol.trimmed();
        const modStockData::HeldSymbolFiles files(symbol);
        for (PendingCondition& condition : pending) {
            if (!meets(condition, symbol)) {
                entry.Excluded = -1;
                // Later conditions never see an excluded symbol: one that fails the first
                // condition leaves no message for the second, as if the conditions had run one
                // after another.
                break;
            }
        }
    }
}

// Where the filter list came from, for the message of a refused condition.
QString filterListSource()
{
    const QString set = marketWatch().currentFilterSet;
    return set.isEmpty() ? QStringLiteral("the filter list") : QStringLiteral("the filter set ") + set;
}

// Queues a condition not yet applied. One with refused options is reported
// (once a run) and applied at once, so that it excludes nothing.
void addPending(FilterCondition& condition, std::vector<PendingCondition>& pending, const ScreeningServices& services)
{
    // Only the second operand may be a plain number. A first operand of "50" has no "(" and so
    // ends as an unknown indicator, which excludes the symbols tested.
    OperandSide first = resolveOperand(condition.Operand1.text(), false, services.indicators);
    OperandSide second = resolveOperand(condition.Operand2.text(), true, services.indicators);
    const QString where = filterListSource();
    const QString text = filterRowText(condition);
    if (const QString refused = refusedConditionText(text, where, first, second); !refused.isEmpty()) {
        if (damaged_file::firstRefusal(where, text))
            services.addException(kRefused + refused);
        // Set even when the message was already given, so the condition stays out of later runs
        // until the list is reread.
        condition.Applied = -1;
        return;
    }
    pending.push_back({&condition, std::move(first), std::move(second), {}});
}

} // namespace

std::optional<double> numericOperand(const QString& text)
{
    return RegionalSettings::current().numericValue(text);
}

std::optional<OperandParts> splitOperand(const QString& operand)
{
    // "MA (21 days)" falls into "MA " and "21 days)"; trimming and dropping the last character
    // leave "MA" and "21 days". For "Price ()" the second part is just ")", which leaves empty
    // options.
    const QStringList parts = trimBlanks(operand).split(QLatin1Char('('));
    if (parts.size() < 2)
        return std::nullopt;
    QString options = trimBlanks(parts[1]);
    options.chop(1); // the closing ")"
    return OperandParts{trimBlanks(parts[0]), options};
}

OperandSide resolveOperand(const QString& operand, bool mayBeNumber, ScreeningIndicators& indicators)
{
    OperandSide side;
    side.operandText = trimmedField(operand);
    // The number test comes first: "50" returns here with no filter, options or refusal, and the
    // registry is not asked.
    if (mayBeNumber) {
        side.number = numericOperand(operand);
        if (side.number)
            return side;
    }
    if (const auto parts = splitOperand(operand)) {
        side.filter = indicators.filterOf(parts->shortName);
        side.options = parts->options;
        // Options are checked only for a known entry, so an unknown one is reported per symbol and
        // not as a refused condition.
        if (side.filter)
            side.refusal = indicators.refusedOptions(parts->shortName, parts->options);
    }
    return side;
}

QString refusedConditionText(const QString& condition, const QString& where, const OperandSide& first,
                             const OperandSide& second)
{
    // When both sides are refused, only the first is told.
    const OperandSide& refused = first.refusal.isEmpty() ? second : first;
    if (refused.refusal.isEmpty())
        return QString();
    return condition + QStringLiteral(" in ") + where + QStringLiteral(" is not used, its options (") +
           refused.options + QStringLiteral(") are refused. ") + refused.refusal;
}

// Expects a side without a number; valueOf has already returned for the others.
QString operandValueText(const OperandSide& side, const QString& symbol)
{
    if (!side.filter)
        return symbol + QStringLiteral("- ") + side.operandText + QStringLiteral(" - Unknown indicator.");
    return side.filter(symbol, side.options);
}

bool comparisonHolds(std::int16_t code, double x, double y)
{
    // Equality is exact, without tolerance: 10 equals 10.0 but not 10.001.
    switch (code) {
    case 0: return x == y;
    case 1: return x != y;
    case 2: return x > y;
    case 3: return x >= y;
    case 4: return x < y;
    case 5: return x <= y;
    default: return true;
    }
}

void Filter_WatchList(const QString& name, const ScreeningServices& services)
{
    guarded(kModule, "Filter_WatchList", [&] {
        const LongWork work(QStringLiteral("The session ended during a screening run: its results were not kept; "
                                           "the market watch runs it again."));
        MarketWatchContext& watch = marketWatch();
        // The same name keeps the list and its earlier exclusions, so only newly added conditions
        // have work to do. Freshly read entries are all unexcluded, hence every condition must
        // count as unapplied again.
        if (watch.lastFilteredWatchList != name) {
            READ_WatchList(name, services.listProgress);
            // Slot 0 holds no condition; they start at 1, and a size of 1 means there are none.
            for (std::size_t f = 1; f < watch.filterList.size(); ++f)
                watch.filterList[f].Applied = 0;
        }
        // A list read or screened in part is no result: the next run makes it anew.
        if (endingRequested()) {
            watch.lastFilteredWatchList.clear();
            return;
        }
        watch.lastFilteredWatchList = name;
        if (watch.marketList.empty()) {
            services.clearMarketGrid();
            return;
        }
        // Returning here leaves the conditions unapplied, so they still take effect in a later run
        // once there are indicators.
        if (watch.filterList.size() <= 1 || services.indicators.isEmpty())
            return;
        services.progress.show();
        std::vector<PendingCondition> pending;
        const auto n = static_cast<std::int32_t>(watch.filterList.size() - 1);
        for (std::int32_t f = 1; f <= n; ++f) {
            services.progress.passMessageLoop();
            services.progress.Files_Complete(f, n);
            FilterCondition& condition = watch.filterList[static_cast<std::size_t>(f)];
            if (condition.Applied == 0)
                addPending(condition, pending, services);
        }
        if (!pending.empty())
            screenSymbols(pending, services);
        if (endingRequested()) {
            // Conditions still queued stay unapplied and their messages are dropped; the cleared
            // name makes the next run reread the list, which also resets any refused condition
            // marked applied above.
            watch.lastFilteredWatchList.clear();
            services.progress.unload();
            return;
        }
        // The messages go out condition by condition, as each was applied.
        for (PendingCondition& condition : pending) {
            for (const QString& message : condition.messages)
                services.addException(message);
            // Marked only after the whole list was walked, so an interrupted run never counts a
            // condition as done.
            condition.condition->Applied = -1;
        }
        services.progress.unload();
    });
}

} // namespace vd::modMarketWatch
