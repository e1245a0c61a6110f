// The rules of the portfolio management and correction dialogs, kept apart
// from the widgets: the rows of the holdings correction lists, the checks
// of a holding edit, of the cash box and of a new portfolio, the cut of a
// portfolio name typed past its field, and the rows of the portfolio
// details page.
#pragma once

#include "vd/core/ole_date.h"
#include "vd/portfolio/portfolio_records.h"
#include "vd/portfolio_dialogs/transaction_fields.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace vd::management_checks {

// --- Holdings correction ----------------------------------------------------------

// One row of a correction list; `index` is the holding's position (1 to n).
struct HoldingRow {
    QString symbol;
    QString quantity;
    QString averagePrice;
    std::int32_t index = 0;
};
struct HoldingLists {
    std::vector<HoldingRow> current; // quantity not 0, negatives included
    std::vector<HoldingRow> prior;   // quantity 0
};
HoldingLists holdingLists(const PortfolioEntry& portfolio);

// The cash box as it opens: 2 decimals, the user's grouping and negative style.
QString cashBoxText(std::int64_t cashBalance);

// What OK does with the cash box: leave the balance (an empty box, or the
// text shown on opening), store a new one, or refuse the text.
struct CashBoxOutcome {
    enum class Kind { Keep, Store, Refuse } kind = Kind::Keep;
    std::int64_t balance = 0; // currency, for Store
};
CashBoxOutcome cashBoxOutcome(const QString& typed, const QString& shownOnOpening);
inline constexpr char kCashHoldingsMessage[] = "[MODIFY HOLDINGS ERROR] Invalid current cash holdings.";

// A holding edit: both checks run; the values are set only when both pass.
struct HoldingEdit {
    transaction_fields::CheckList checks{"[EDIT ERROR]"};
    std::int32_t quantity = 0;
    double averagePrice = 0;
};
HoldingEdit checkHoldingEdit(const QString& quantityText, const QString& priceText);

// --- Portfolios --------------------------------------------------------------------

inline constexpr int kNameLength = 30;
inline constexpr int kPortfolioNotesLength = 5000;

// The name box after a change: a text of exactly one character past the
// field is cut back to the field (true); any other text stands (false).
bool cutTypedName(QString& text);
inline constexpr char kNameTooLongMessage[] = "A portfolio name can be at most 30 characters long.";

// A new portfolio: the checks of name, cash and date in this order against
// the names of the existing portfolios (as stored), and the portfolio to add
// when they all pass. Names are checked trimmed, as they are stored.
struct NewPortfolio {
    transaction_fields::CheckList checks{"[ADD PORTFOLIO ERROR]"};
    PortfolioEntry portfolio;
};
NewPortfolio checkNewPortfolio(const QString& name, const QString& cashText, std::optional<OleDate> date,
                               const QString& notes, const QStringList& existingNames);

// One row of the portfolio details page.
struct DetailRow {
    QString label;
    QString value;
    bool heading = false;
    bool operator==(const DetailRow&) const = default;
};
// The six rows for `portfolio` worth `currentValue` in all.
std::vector<DetailRow> portfolioDetailRows(const PortfolioEntry& portfolio, double currentValue);

// Trimmed and cut to `length` characters.
QString trimmedTo(const QString& text, int length);

} // namespace vd::management_checks
