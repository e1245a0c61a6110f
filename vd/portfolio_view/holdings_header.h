// The holdings grid's header as the portfolio window sets it up: caption,
// alignment and sort kind of each of its 43 columns, and the header-click
// sort that toggles between ascending and descending on the same column.
#pragma once

#include <QString>

#include <cstdint>

namespace vd::portfolio_view {

enum class HeaderAlign { Left, Right, Centre };

struct HoldingsHeader {
    QString key;
    QString caption;
    HeaderAlign align = HeaderAlign::Right;
    int icon = 0; // header icon from the shared image list; 0 for none
    QString typical; // a typical cell of the column, for its first width
};

// Column `column` (1 to 43).
HoldingsHeader holdingsHeader(int column);

// The grid's sort code for a column: 103 text, 200 date, 300 icon, 100 number.
int holdingsSortCode(int column);

// The state of the header-click sort; it survives a redisplay of the grid.
struct HoldingsSortState {
    std::int16_t HoldingsSortColumn = 0;
    bool HoldingsSortAscending = false;

    // A click on the header of `column`: the same column inverts the order,
    // another starts ascending. Returns the grid's sort order (1 ascending,
    // 2 descending).
    int click(int column);
};

} // namespace vd::portfolio_view
