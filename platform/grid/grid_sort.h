// Sorting a grid's rows by one or more key columns. Each key compares the
// cells of its column in one of five ways, named by the codes the program's
// views use: 100 numbers, 102 text with regard to case, 103 text without
// regard to case, 200 dates, 300 icons. Rows whose keys are all equal keep
// their order.
#pragma once

#include "platform/grid/grid_rows.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace platform::grid {

enum class SortType {
    Number = 100,
    Text = 102,         // character codes, so "Zebra" comes before "apple"
    TextNoCase = 103,
    Date = 200,
    Icon = 300,
};

enum class SortOrder {
    Ascending = 1,
    Descending = 2,
};

struct SortKey {
    int column = 1; // creation index, from 1
    SortOrder order = SortOrder::Ascending;
    SortType type = SortType::TextNoCase;
};

// The sort keys of a grid, applied in their order by Grid::Sort.
class SortDefinition {
public:
    void Clear() { m_keys.clear(); }
    // Sets key `number` (from 1); a number past the last key adds keys.
    void setKey(int number, int column, SortOrder order, SortType type);
    int Count() const { return static_cast<int>(m_keys.size()); }
    const std::vector<SortKey>& keys() const { return m_keys; }

private:
    std::vector<SortKey> m_keys;
};

// The number a cell shows: a numeric value as it is; a text read in the
// user's number format, with a currency symbol, a percent sign and digit
// grouping allowed, and "(...)" or a leading "-" for a negative. None when
// the cell holds no number (empty text, words).
std::optional<double> cellNumber(const QVariant& value);
// The date a cell shows: a date value as it is; a text read in the user's
// short date format (or as YYYY-MM-DD). None when it holds no date.
std::optional<QDate> cellDate(const QVariant& value);
// The text a cell shows: dates in the user's short date format, numbers as
// they are written.
QString cellText(const QVariant& value);

// Sorts `rows` stably by `keys`. Cells that hold no number (no date) come
// before every number (date) in ascending order and after them in
// descending order. A key whose column a row lacks compares as empty.
void sortRows(std::vector<GridRow>& rows, const std::vector<SortKey>& keys);

} // namespace platform::grid
