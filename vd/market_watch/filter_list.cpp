/*
 * Keeps the current list of screening conditions in the shared market watch state and turns
 * conditions into row texts. Operator texts become codes on the way in and texts again for
 * display. Adding leaves the market list alone, whereas removing and clearing also reset its
 * exclusions, which rest on the conditions that were applied.
 */
#include "vd/market_watch/filter_list.h"

#include "vd/core/UTIL_modString.h"
#include "vd/core/fatal_error.h"
#include "vd/market_watch/market_watch_context.h"
#include "vd/market_watch/modMarketWatch.h"

#include <array>

namespace vd::modMarketWatch {

namespace {

constexpr const char* kModule = "modMarketWatch";
// The index is the code kept in each condition and written to the filter set file, so reordering
// these texts would change the meaning of saved sets.
constexpr std::array<const char*, 6> kOperatorTexts = {"=", "<>", ">", ">=", "<", "<="};

bool matches(const FilterCondition& condition, const QString& operand1, std::int16_t code, const QString& operand2)
{
    // Only the stored, padded operands are trimmed here; the arguments must come without padding
    // to match.
    return condition.Operand1.trimmed() == operand1 && condition.Operator == code
        && condition.Operand2.trimmed() == operand2;
}

void clearExclusions()
{
    for (MarketListEntry& entry : marketWatch().marketList)
        entry.Excluded = 0;
}

} // namespace

std::int16_t ConvertOperatorToInteger(const QString& text)
{
    const QString wanted = trimBlanks(text);
    for (std::size_t code = 0; code < kOperatorTexts.size(); ++code)
        if (wanted == QLatin1String(kOperatorTexts[code]))
            return static_cast<std::int16_t>(code);
    // Unknown text ends up as "=", and the result does not tell the two apart.
    return 0;
}

QString ConvertIntegerToOperator(std::int16_t code)
{
    // Codes loaded from a filter set arrive unchecked, so the range is tested before the array is
    // indexed.
    if (code < 0 || code >= static_cast<std::int16_t>(kOperatorTexts.size()))
        return QString();
    return QString::fromLatin1(kOperatorTexts[static_cast<std::size_t>(code)]);
}

void Filter_ADD(const QString& operand1, const QString& operatorText, const QString& operand2)
{
    guarded(kModule, "Filter_ADD", [&] {
        FilterList& list = marketWatch().filterList;
        const std::int16_t code = ConvertOperatorToInteger(operatorText);
        for (const FilterCondition& condition : list) // slot 0 included
            if (matches(condition, operand1, code, operand2))
                return;
        FilterCondition added;
        added.Operand1.assign(operand1);
        added.Operator = code;
        added.Operand2.assign(operand2);
        list.push_back(added);
    });
}

void Filter_REMOVE(const QString& operand1, const QString& operatorText, const QString& operand2)
{
    guarded(kModule, "Filter_REMOVE", [&] {
        FilterList& list = marketWatch().filterList;
        const QString first = trimBlanks(operand1);
        const std::int16_t code = ConvertOperatorToInteger(operatorText);
        for (std::size_t i = 1; i < list.size(); ++i) {
            if (matches(list[i], first, code, operand2)) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
        // Applied and Excluded are reset together: a condition still marked applied would claim
        // exclusions that clearExclusions wipes.
        for (std::size_t i = 1; i < list.size(); ++i)
            list[i].Applied = 0;
        clearExclusions();
    });
}

void Filter_CLEAR()
{
    guarded(kModule, "Filter_CLEAR", [] {
        // The new list keeps the blank slot 0; without it the next condition added would land
        // there and be skipped by the loops that start at 1.
        marketWatch().filterList = emptyFilterList();
        clearExclusions();
    });
}

QString conditionText(const QString& operand1, std::int16_t code, const QString& operand2)
{
    // Operand "MA (20)", code 3 and operand "50" give "MA (20) >= 50".
    return trimmedField(operand1) + QLatin1Char(' ') + ConvertIntegerToOperator(code) + QLatin1Char(' ')
         + trimmedField(operand2);
}

QString filterRowText(const FilterCondition& condition)
{
    return conditionText(condition.Operand1.text(), condition.Operator, condition.Operand2.text());
}

QStringList filterRowTexts()
{
    QStringList rows;
    const FilterList& list = marketWatch().filterList;
    // Row r of the result belongs to slot r + 1.
    for (std::size_t i = 1; i < list.size(); ++i)
        rows << filterRowText(list[i]);
    return rows;
}

} // namespace vd::modMarketWatch
