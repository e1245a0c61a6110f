// The action buttons of the holdings pane that fit a security's kind, and
// their places: laid in a row from the pane's right edge leftwards, each
// touching the next, no gap and no margin.
#pragma once

#include <cstdint>
#include <vector>

namespace vd::action_buttons {

enum class Button { Buy, Sell, Dividend, Exercise, Instalment, Contribute, OBalance };

// The row for a security of primary kind `primary` (0 share, 1 option, 2
// warrant, 3 right, 5 managed fund) and secondary kind `secondary`, left to
// right. An index (4), and any kind outside the table, has no buttons.
std::vector<Button> row(int primary, std::int32_t secondary);

// The Left of each button of a row (left to right) of the given widths
// whose last button ends at `paneWidth`.
std::vector<int> lefts(int paneWidth, const std::vector<int>& widths);

} // namespace vd::action_buttons
