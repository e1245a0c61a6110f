// The sizes and amount texts of the composition pie's slices for the three
// pie views: by value (units times the last stored close), by number of
// units, by holding cost (units times the average purchase price).
#pragma once

#include "vd/portfolio/portfolio_records.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace vd::pie_values {

struct SliceValue {
    int slice = 0;             // 1 to the number of slices
    std::int64_t value = 0;    // the slice's size, a whole number
    QString amountText;        // what its label shows after the name and " - "

    bool operator==(const SliceValue&) const = default;
};

// One entry per slice whose name is the trimmed symbol of a holding of
// `portfolio` (the last such holding counts); slices without a holding get
// none. Sizes round to whole numbers with halves to even; the value view's
// text shows the unrounded product with 2 decimals, the cost view's the
// rounded cost. A view other than 0, 1 or 2 gives nothing.
std::vector<SliceValue> sliceValues(const QStringList& sliceNames, const PortfolioEntry& portfolio, int view);

} // namespace vd::pie_values
