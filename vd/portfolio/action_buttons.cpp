/*
 * Picks a security's buttons from its two kind codes and works out where they sit. The row lists
 * buttons left to right and the placing takes widths in that same order, so the results pair up by
 * index.
 */
#include "vd/portfolio/action_buttons.h"

namespace vd::action_buttons {

std::vector<Button> row(int primary, std::int32_t secondary)
{
    using enum Button;
    switch (primary) {
    case 0: // shares: ordinary, preference, contribution, deferred
        if (secondary == 0 || secondary == 1 || secondary == 3)
            return {Buy, Sell, Dividend};
        if (secondary == 2)
            return {Buy, Sell, Contribute};
        return {};
    case 1: // options: equity, index
        if (secondary == 0 || secondary == 1)
            return {Buy, Sell, Exercise};
        return {};
    case 2: // warrants: equity, index, instalment, endowment
        if (secondary == 0 || secondary == 1)
            return {Buy, Sell, Exercise};
        if (secondary == 2)
            return {Buy, Sell, Instalment};
        if (secondary == 3)
            return {Buy, Sell, OBalance, Exercise};
        return {};
    case 3: // rights: renounceable, non-renounceable
        if (secondary == 0)
            return {Buy, Sell, Exercise};
        if (secondary == 1)
            return {Exercise};
        return {};
    case 5: // managed funds
        return {Buy, Sell};
    default:
        return {};
    }
}

std::vector<int> lefts(int paneWidth, const std::vector<int>& widths)
{
    std::vector<int> result(widths.size());
    int right = paneWidth;
    // Runs from the last button back, as each left edge is the right edge of the button before it:
    // pane 300 with widths 50, 60, 70 gives 120, 170, 230. Widths beyond the pane give negative
    // lefts.
    for (std::size_t i = widths.size(); i-- > 0;) {
        result[i] = right - widths[i];
        right = result[i];
    }
    return result;
}

} // namespace vd::action_buttons
