/*
 * Looks up each slice name among the portfolio's holdings and measures the holding found by the
 * chosen view, giving a size and a label text.
 */
#include "vd/portfolio/pie_values.h"

#include "vd/core/UTIL_modString.h"
#include "vd/portfolio/holdings_by_symbol.h"

#include <cmath>

namespace vd::pie_values {

namespace {

std::int64_t roundedHalfEven(double value) { return static_cast<std::int64_t>(std::nearbyint(value)); }

SliceValue valueFor(int slice, const HoldingEntry& holding, int view)
{
    const double units = holding.Quantity;
    switch (view) {
    case 0: {
        const double worth = units * static_cast<double>(holding.Close);
        return {slice, roundedHalfEven(worth), UTIL_modString::RETURN_2Decimal(worth).Text};
    }
    case 1:
        return {slice, holding.Quantity, QString::number(holding.Quantity)};
    default: {
        // Rounded before the text is made: 3 units at 1.5 cost 4.5, so both size and label use 4.
        const std::int64_t cost = roundedHalfEven(units * holding.AveragePrice);
        return {slice, cost, UTIL_modString::RETURN_2Decimal(static_cast<double>(cost)).Text};
    }
    }
}

} // namespace

std::vector<SliceValue> sliceValues(const QStringList& sliceNames, const PortfolioEntry& portfolio, int view)
{
    std::vector<SliceValue> values;
    if (view < 0 || view > 2)
        return values;
    // A slice takes the last holding of its name.
    const HoldingsBySymbol holdings(portfolio);
    // Slices count from 1, names from 0; a skipped name leaves a gap in the slice numbers.
    for (int i = 1; i <= sliceNames.size(); ++i)
        if (const std::int32_t match = holdings.last(sliceNames[i - 1]); match != 0)
            values.push_back(valueFor(i, portfolio.Holdings[static_cast<std::size_t>(match)], view));
    return values;
}

} // namespace vd::pie_values
