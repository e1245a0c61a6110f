/*
 * Describes the columns of the holdings grid and turns header clicks into a sort order. The header
 * of a column is built from its key and its number, and its sample text falls back on the column's
 * sort code. Columns are numbered from 1, and only the click state lasts between calls.
 */
#include "vd/portfolio_view/holdings_header.h"

#include "vd/portfolio/holdings_columns.h"

#include <algorithm>
#include <array>

namespace vd::portfolio_view {

namespace {

constexpr int kAlerts = 9;
constexpr int kNotes = 10;

bool isOneOf(int column, std::initializer_list<int> columns)
{
    return std::ranges::find(columns, column) != columns.end();
}

constexpr int kSymbol = 1;
constexpr int kName = 16;

// Dates and amounts at their usual widest; of the texts only the symbol and
// the name are longer than their header as a rule.
QString typicalCell(int column)
{
    if (column == kSymbol)
        return QStringLiteral("WBCNEW");
    if (column == kName)
        return QStringLiteral("Commonwealth Bank of Australia");
    // Icon columns and the remaining text columns reach the default and give no sample.
    switch (holdingsSortCode(column)) {
    case 200:
        return QStringLiteral("30/12/26");
    case 100:
        return QStringLiteral("$12,345.678");
    default:
        return {};
    }
}

} // namespace

HoldingsHeader holdingsHeader(int column)
{
    // Keys are stored from index 0; column 0 wraps to a huge index, so at() throws for it as it
    // does past the end.
    const auto key = holdings_columns::kKeys.at(static_cast<std::size_t>(column - 1));
    HoldingsHeader header;
    header.key = QString::fromLatin1(key.data(), static_cast<qsizetype>(key.size()));
    header.caption = header.key == u"PE" ? QStringLiteral("P/E") : header.key;
    if (column == kAlerts || column == kNotes) {
        header.caption.clear();
        header.align = HeaderAlign::Centre;
        header.icon = column == kAlerts ? 24 : 25;
    } else if (isOneOf(column, {1, 42, 43})) {
        header.align = HeaderAlign::Left;
    }
    header.typical = typicalCell(column);
    return header;
}

int holdingsSortCode(int column)
{
    if (isOneOf(column, {1, 16, 17, 18, 19, 23, 25, 26, 27, 29}))
        return 103;
    if (isOneOf(column, {3, 22, 36, 37}))
        return 200;
    if (isOneOf(column, {kAlerts, kNotes}))
        return 300;
    return 100;
}

int HoldingsSortState::click(int column)
{
    // The stored column starts at 0, which no grid column has, so a first click on column 5
    // returns 1 and a second returns 2.
    if (column == HoldingsSortColumn) {
        HoldingsSortAscending = !HoldingsSortAscending;
    } else {
        HoldingsSortColumn = static_cast<std::int16_t>(column);
        HoldingsSortAscending = true;
    }
    return HoldingsSortAscending ? 1 : 2;
}

} // namespace vd::portfolio_view
