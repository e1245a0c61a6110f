// The contents of a grid: its rows and their cells, as plain values. The grid
// widget shows them; sorting and the tests work on them directly.
#pragma once

#include "platform/grid/text_format.h"

#include <QColor>
#include <QFont>
#include <QVariant>

#include <cstdint>
#include <optional>
#include <vector>

namespace platform::grid {

struct GridCell {
    // Text, or a value shown as text: a date (QDate) or a whole number.
    QVariant value;
    int format = kTextSingleLineWordEllipsis;
    int icon = -1;   // index in the grid's image list; -1 for none
    int indent = 0;  // pixels before the icon and text
    std::int32_t itemData = 0;
    QColor backColor; // invalid: the grid's colour
    QColor foreColor;
    std::optional<QFont> font; // none: the grid's font
};

struct GridRow {
    std::vector<GridCell> cells; // one per column, by creation index
    int height = 0;              // pixels; 0 follows the grid's default row height
    bool visible = true;
    // Identifies the row across sorts, inserts and removals.
    std::uint64_t id = 0;
};

} // namespace platform::grid
