// Test helpers for anything that fills a grid: the grid's visible contents
// as nested lists of text, so a failure shows the whole table.
#pragma once

#include "platform/grid/cell_formats.h"
#include "platform/grid/grid.h"

#include <QLocale>
#include <QTableView>

#include <string>
#include <vector>

namespace grid_test {

using Table = std::vector<std::vector<std::string>>;

// The text of every cell, row by row, columns by creation index.
inline Table cellTexts(const platform::grid::Grid& grid)
{
    Table table;
    for (int row = 1; row <= grid.Rows(); ++row) {
        std::vector<std::string> cells;
        for (int column = 1; column <= grid.Columns(); ++column)
            cells.push_back(grid.CellText(row, column).toStdString());
        table.push_back(cells);
    }
    return table;
}

// The text of one column, top to bottom.
inline std::vector<std::string> columnTexts(const platform::grid::Grid& grid, int column)
{
    std::vector<std::string> texts;
    for (int row = 1; row <= grid.Rows(); ++row)
        texts.push_back(grid.CellText(row, column).toStdString());
    return texts;
}

// Australian number and date formats for every grid while it lives.
class AustralianCellFormats {
public:
    AustralianCellFormats() : m_previous(platform::grid::setCellFormats(&m_formats)) {}
    ~AustralianCellFormats() { platform::grid::setCellFormats(m_previous); }
    AustralianCellFormats(const AustralianCellFormats&) = delete;
    AustralianCellFormats& operator=(const AustralianCellFormats&) = delete;

private:
    platform::grid::LocaleCellFormats m_formats{QLocale(QLocale::English, QLocale::Australia)};
    const platform::grid::CellFormats* m_previous;
};

} // namespace grid_test
