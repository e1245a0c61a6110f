// The rows of the transaction history grid in its three orders (by date, by
// symbol, by type), computed from the portfolio on display; the history
// procedures write them into the grid one after another.
//
// A heading row opens a collapsible section (icon 2, indent 4); each
// transaction row under it has indent 16, the icon of its kind and a key
// that names the stored transaction: a cash-list index ("3"), or a holding
// index, "-" and a transaction index ("2-5").
#pragma once

#include "vd/core/ole_date.h"
#include "vd/portfolio/portfolio_records.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace vd::history_rows {

// Icons of the shared image list and indents of the rows.
inline constexpr int kIconOpenSection = 2;
inline constexpr int kHeadingIndent = 4;
inline constexpr int kRowIndent = 16;

// Back colours of headings (0x00BBGGRR).
inline constexpr std::int32_t kCashHeadingColour = 210 + 256 * 180 + 65536 * 140;
inline constexpr std::int32_t kHeadingColour = 238 + 256 * 232 + 65536 * 170;

// The shared grid fonts the rows are drawn in.
enum class Font { Bold9, Bold8Strike, Plain8, Plain8Strike };

struct Row {
    bool heading = false;
    QString text;
    Font font = Font::Plain8;
    std::int32_t backColour = -1; // headings only
    std::int16_t type = 0;        // transaction rows: their kind, which picks the icon
    QString key;                  // transaction rows only

    bool operator==(const Row&) const = default;
};

// What the history shows: cash transactions, and the transactions of
// current and of prior holdings.
struct Choice {
    bool showCash = false;
    bool showCurrent = true;
    bool showPrior = false;
};

// The icon of a transaction row of kind `type`; -1 for none.
int rowIcon(std::int16_t type);
// The key of a row: `first` alone for a cash kind, else "first-second".
QString rowKey(std::int16_t type, std::int32_t first, std::int32_t second);

// Row texts of one transaction in each order.
QString bySymbolText(const TransactionRecord& transaction);
QString byDateText(const TransactionRecord& transaction);
QString byTypeText(const TransactionRecord& transaction);

// The rows of each order for `portfolio`; `priorList` is its prior-holdings
// list (modPortfolio::PriorHoldings), which tells current holdings' symbols
// from prior ones. By date, each day from today back to
// the inception day is one section, today first; transactions dated after
// today are shown under today and those before the inception day under the
// inception day.
std::vector<Row> bySymbol(const PortfolioEntry& portfolio, const QString& priorList, const Choice& choice);
std::vector<Row> byDate(const PortfolioEntry& portfolio, const QString& priorList, const Choice& choice, OleDate today);
std::vector<Row> byType(const PortfolioEntry& portfolio, const QString& priorList, const Choice& choice);

} // namespace vd::history_rows
