// The boxes in which a price bar is typed by hand (the manual data entry
// dialog and the stock information wizard): reading them, checking the bar
// and reporting every field that failed in the exception list.
#pragma once

#include "vd/core/ole_date.h"
#include "vd/market_data/PriceRecord.h"

#include <optional>

class QLineEdit;

namespace vd {

struct TypedBarBoxes {
    const QLineEdit* high;
    const QLineEdit* low;
    const QLineEdit* open;
    const QLineEdit* close;
    const QLineEdit* volume;
};

// The bar typed into the boxes for `date` (unset when no date was picked),
// checked by checkTypedBar. When a field failed, its message and every
// other one go to the exception list, which is shown, and nothing is
// returned.
std::optional<PriceRecord> checkedTypedBar(std::optional<OleDate> date, const TypedBarBoxes& boxes);

} // namespace vd
