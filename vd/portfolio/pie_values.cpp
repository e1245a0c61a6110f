#include "vd/portfolio/pie_values.h"

#include "vd/core/UTIL_modString.h"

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
    for (int i = 1; i <= sliceNames.size(); ++i) {
        const HoldingEntry* match = nullptr;
        for (std::size_t k = 1; k < portfolio.Holdings.size(); ++k)
            if (portfolio.Holdings[k].Symbol.trimmed() == sliceNames[i - 1])
                match = &portfolio.Holdings[k];
        if (match)
            values.push_back(valueFor(i, *match, view));
    }
    return values;
}

} // namespace vd::pie_values
