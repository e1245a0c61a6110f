// The cells of one row of the holdings grid, computed from a holding, its
// price and its information record; the display writes them into the grid.
//
// Number texts: "plain" is the general conversion without grouping (7
// significant digits for a 4-byte float, 15 for an 8-byte one); money goes
// through the 3- and 4-decimal currency formats and percentages through the
// percentage format, whose colour (red when negative) some cells take.
#pragma once

#include "vd/market_data/CompanyInfoRecord.h"
#include "vd/market_data/modSectors.h"
#include "vd/portfolio/portfolio_records.h"

#include <QString>
#include <QVariant>

#include <cstdint>
#include <vector>

namespace vd::holding_rows {

// Icons of the shared image list that the holdings grid shows.
inline constexpr int kIconUnchanged = 3;
inline constexpr int kIconRise = 4;
inline constexpr int kIconFall = 5;
inline constexpr int kIconAlertsDefined = 19;
inline constexpr int kIconAlertsActive = 20;
inline constexpr int kIconNote = 21;
inline constexpr int kIconNothing = 23;

struct Cell {
    int column = 0;            // 1 to 43 (holdings_columns.h)
    QVariant value;            // the text, or a QDate; none for an icon-only cell
    int icon = -1;             // -1: none
    std::int32_t colour = -1;  // text colour as 0x00BBGGRR; -1: the grid's own
    bool leftAligned = false;  // the Symbol cell; all others are right-aligned

    bool operator==(const Cell&) const = default;
};

// The composition ratio of a holding worth `value` in holdings worth
// `total`: 0 when the total is 0, else rounded to 4 decimals as its
// 4-decimal currency text shows it.
double compositionRatio(double value, double total);

// Symbol to Return: the holding's own columns. `priceFileExists` tells
// whether the symbol has a price file, whatever it holds; `total` is the
// market value of the displayed holdings.
std::vector<Cell> holdingCells(const HoldingEntry& holding, double total, bool priceFileExists);

struct InformationCells {
    std::vector<Cell> cells;
    bool alertsActive = false; // the window shows its alert mark
};

// Alerts, Notes and the information columns, from the holding's prices and
// its information record. `lastClose` is the close of the symbol's last
// price record (for the P/E). A sector or sub-sector number beyond the
// market's sector list leaves its cell empty.
InformationCells informationCells(const HoldingEntry& holding, const CompanyInfoRecord& info,
                                  const SectorListType& sectors, float lastClose);

} // namespace vd::holding_rows
