#include "vd/market_watch/screening_run.h"

#include "vd/core/UTIL_modString.h"
#include "vd/core/fatal_error.h"
#include "vd/core/regional_settings.h"

namespace vd::modMarketWatch {

namespace {

constexpr const char* kModule = "modMarketWatch";
const QString kExcluded = QStringLiteral("[EXCLUDED] ");

// One side of a condition as the run evaluates it: a fixed number, or an
// entry's Filter member with its options. An operand whose entry is unknown
// has neither and cannot be computed for any symbol.
struct Side {
    std::optional<double> number;
    ScreeningIndicators::FilterMember filter;
    QString options;
    QString operandText; // trimmed, for the message of an unknown indicator
};

Side sideOf(const FilterOperand& operand, bool mayBeNumber, ScreeningIndicators& indicators)
{
    Side side;
    side.operandText = operand.trimmed();
    if (mayBeNumber) {
        side.number = numericOperand(operand.text());
        if (side.number)
            return side;
    }
    if (const auto parts = splitOperand(operand.text())) {
        side.filter = indicators.filterOf(parts->shortName);
        side.options = parts->options;
    }
    return side;
}

// The side's value for `symbol`; none after excluding the symbol with its message.
std::optional<double> valueOf(const Side& side, const QString& symbol, const ScreeningServices& services)
{
    if (side.number)
        return side.number;
    if (!side.filter) {
        services.addException(kExcluded + symbol + QStringLiteral("- ") + side.operandText +
                              QStringLiteral(" - Unknown indicator."));
        return std::nullopt;
    }
    const QString value = side.filter(symbol, side.options);
    const auto number = numericOperand(value);
    if (!number)
        services.addException(kExcluded + value);
    return number;
}

bool holds(std::int16_t code, double x, double y)
{
    switch (code) {
    case 0: return x == y;
    case 1: return x != y;
    case 2: return x > y;
    case 3: return x >= y;
    case 4: return x < y;
    case 5: return x <= y;
    default: return true; // a code outside the table excludes nothing
    }
}

void runCondition(FilterCondition& condition, const ScreeningServices& services)
{
    const Side first = sideOf(condition.Operand1, false, services.indicators);
    const Side second = sideOf(condition.Operand2, true, services.indicators);
    auto& list = marketWatch().marketList;
    const auto m = static_cast<std::int32_t>(list.size());
    for (std::int32_t s = 1; s <= m; ++s) {
        services.progress.passMessageLoop();
        services.progress.Percentage_Complete(s, m);
        MarketListEntry& entry = list[static_cast<std::size_t>(s - 1)];
        if (entry.Excluded != 0)
            continue;
        const QString symbol = entry.Price.Symbol.trimmed();
        const auto x = valueOf(first, symbol, services);
        const auto y = x ? valueOf(second, symbol, services) : std::nullopt;
        if (!x || !y || !holds(condition.Operator, *x, *y))
            entry.Excluded = -1;
    }
    condition.Applied = -1;
}

} // namespace

std::optional<double> numericOperand(const QString& text)
{
    return RegionalSettings::current().numericValue(text);
}

std::optional<OperandParts> splitOperand(const QString& operand)
{
    const QStringList parts = trimBlanks(operand).split(QLatin1Char('('));
    if (parts.size() < 2)
        return std::nullopt;
    QString options = trimBlanks(parts[1]);
    options.chop(1); // the closing ")"
    return OperandParts{trimBlanks(parts[0]), options};
}

void Filter_WatchList(const QString& name, const ScreeningServices& services)
{
    guarded(kModule, "Filter_WatchList", [&] {
        MarketWatchContext& watch = marketWatch();
        if (watch.lastFilteredWatchList != name) {
            READ_WatchList(name, services.listProgress);
            for (std::size_t f = 1; f < watch.filterList.size(); ++f)
                watch.filterList[f].Applied = 0;
        }
        watch.lastFilteredWatchList = name;
        if (watch.marketList.empty()) {
            services.clearMarketGrid();
            return;
        }
        if (watch.filterList.size() <= 1 || services.indicators.isEmpty())
            return;
        services.progress.show();
        const auto n = static_cast<std::int32_t>(watch.filterList.size() - 1);
        for (std::int32_t f = 1; f <= n; ++f) {
            services.progress.passMessageLoop();
            services.progress.Files_Complete(f, n);
            FilterCondition& condition = watch.filterList[static_cast<std::size_t>(f)];
            if (condition.Applied == 0)
                runCondition(condition, services);
        }
        services.progress.unload();
    });
}

} // namespace vd::modMarketWatch
