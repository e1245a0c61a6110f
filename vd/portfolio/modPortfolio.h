// The portfolio engine's model: loading and saving the current market's
// portfolios, applying transactions to them, and the small list operations
// and queries that the dialogs, views and reports call. Computation only;
// the procedures that fill the portfolio window are in portfolio_display.h.
//
// Every procedure hands a run-time error to the fatal reporter under
// "modPortfolio" and its own name. None of them validates its input: the
// dialogs check their fields before they call. Every procedure that changes
// the model keeps it in the user's action first (keepPortfoliosForAction),
// and a save that put the files in place tells the action so: a write
// refused within the action leaves the model as the disk has it.
#pragma once

#include "vd/core/ole_date.h"
#include "vd/portfolio/portfolio_records.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace vd::modPortfolio {

// --- Loading and saving ---------------------------------------------------------

// Finishes or discards a save that was interrupted, reads the three files
// and builds PortfolioList; CurrentPortfolio is kept. When a file is damaged
// or records do not fit together, the files are first kept as they were
// found (a dated copy beside them) and the user is told once what was set
// aside.
void Startup_Portfolios();
// Builds PortfolioList from the three staging lists: holdings in file order,
// each transaction to the first holding of its portfolio whose trimmed symbol
// matches (letter case counting), cash kinds to the cash list; records whose
// portfolio or holding is not found are dropped. The staging lists are
// emptied afterwards.
void Update_Array();
// Writes the whole model: portfolios renumbered 1 to n in list order, each
// portfolio's holdings in list order followed by its transactions holding by
// holding, then its cash transactions. The three files are replaced as one
// set, all or nothing, even across a kill or a power cut; a set that cannot
// be written, or that the last load left unread, raises its place error.
// With no portfolios the three files are removed.
void PORTFOLIO_Save();
// True while the last load left the market's portfolios unread (a file of
// theirs could not be opened): none is shown, and none is saved.
bool portfoliosLeftUnread();
// True when the trimmed name of a portfolio equals `name` exactly; `name`
// itself is not trimmed.
bool PORTFOLIO_Exists(const QString& name);
// Empties PortfolioList to its entry 0 and sets CurrentPortfolio to 0.
void ClearPortfolioList();

// --- Transactions -----------------------------------------------------------------

// Files one transaction under the portfolio at its PortfolioNumber (a
// position) and applies its effect; creates the holding, in symbol order,
// when the symbol is new to the portfolio. Kinds 3 to 6 are only filed. A
// buy or sell flagged FromExercise takes ExerciseTransaction's price, also
// in the caller's record. A cash balance or quantity that would leave its
// range, or a holding or transaction past the limits below, is fatal and
// nothing of it is stored.
void PORTFOLIO_Transaction_Add(TransactionRecord& transaction);
// Why the transactions, applied in order, would take a cash balance or a
// holding's quantity out of range, or a portfolio past kMostHoldings or a
// list of transactions past kMostTransactions; empty when they would not.
// The model is left as it was.
QString refusalOf(const std::vector<TransactionRecord>& transactions);
// A portfolio's holdings are numbered in 16 bits (the keys of the
// transaction history's rows, the composition pie's slices): a portfolio
// holds at most this many, current and prior together.
inline constexpr std::int32_t kMostHoldings = 32'767;
// The same holds for a holding's transactions and a portfolio's cash
// transactions, each numbered in 16 bits in those keys.
inline constexpr std::int32_t kMostTransactions = 32'767;
// A holding's quantity, and a transaction's, is stored in 32 bits, and the
// quantity box of every transaction dialog takes no more: no change to a
// holding takes its quantity outside this range.
inline constexpr std::int64_t kLeastQuantity = std::numeric_limits<std::int32_t>::min();
inline constexpr std::int64_t kMostQuantity = std::numeric_limits<std::int32_t>::max();
// The reasons refusalOf gives.
inline constexpr char kHoldingsBeyondLimit[] =
    "The transaction would add a holding to a portfolio that already holds 32,767 holdings (current and prior), "
    "the most a portfolio can hold.";
inline constexpr char kTransactionsBeyondLimit[] =
    "The transaction would be the 32,768th of its holding, or of the portfolio's cash transactions, more than "
    "the transaction history can number.";
inline constexpr char kCashBeyondRange[] =
    "The transaction would take the portfolio's cash balance beyond the largest amount the program can store.";
inline constexpr char kQuantityBeyondRange[] =
    "The transaction would take the holding's quantity beyond 2,147,483,647 units.";
// Inserts a new holding at its place in symbol order of the portfolio at the
// holding's PortfolioNumber.
void PORTFOLIO_Entry_Add(const HoldingEntry& holding);
// The cash and quantity effect of exercising holding `k` of the current portfolio.
void PORTFOLIO_Transaction_Calculations_Exercise(std::int32_t k, const TransactionRecord& transaction);
// (q1 p1 + q2 p2) / (q1 + q2); p1 when the quantities add up to 0.
double ReCalculateWeightedPrice(double q1, double p1, double q2, double p2);

// --- Portfolio list operations and queries ----------------------------------------

// Appends a copy of `portfolio` as the last portfolio. A portfolio past the
// most the portfolio file holds is refused with a message; the list stays as
// it was. True when it was added.
bool PORTFOLIO_Add(const PortfolioEntry& portfolio);
// Removes the portfolio at `position`, moving the later ones up; a current
// portfolio after it moves down with it, so it stays the same one. True when
// the removed portfolio was the current one (CurrentPortfolio is then left
// as it was). PORTFOLIO_Delete (portfolio_display.h) displays the first
// portfolio in that case.
bool removePortfolio(std::int32_t position);
// Gives the portfolio at `position` the name trimmed and cut to 30 characters.
void PORTFOLIO_Rename(std::int32_t position, const QString& name);
// Removes the holding of the current portfolio marked with the symbol
// "EMPTY", with its transactions; nothing when none is marked.
void PORTFOLIO_Entry_Delete();
// Removes holding `position` of the current portfolio with its transactions.
void PORTFOLIO_Entry_Delete(std::int32_t position);
// The corrections the dialogs make outside the transaction history: the cash
// balance (currency) of the portfolio at `position`; holding `position` of
// the current portfolio made a prior holding (quantity 0, all else kept), or
// given a quantity and an average price; the notes of the portfolio at
// `position`; the notes and, when given, the certificate number of a
// transaction stored in the model.
void setCashBalance(std::int32_t position, std::int64_t balance);
void makeHoldingPrior(std::int32_t position);
void setHolding(std::int32_t position, std::int32_t quantity, double averagePrice);
void setPortfolioNotes(std::int32_t position, const QString& notes);
void setTransactionText(TransactionRecord& stored, const QString& notes,
                        const std::optional<QString>& certificateNumber);
// The exercise and its resulting buy or sell that the exercise dialog hands in.
void setExerciseRecords(const TransactionRecord& exercise, const TransactionRecord& result);
// CashBalance plus Close x Quantity over the holdings: the holdings' sum
// worked in double precision and rounded to currency, added to the cash as
// currency and converted once.
double Determine_CurrentValue(std::int32_t position);
// "dd/mm/yyyy" whatever the user's date settings.
QString ConvertDate(OleDate date);
// The trimmed symbols of the portfolio's prior holdings (quantity 0), each
// followed by one blank; position 0 means the current portfolio.
QString PriorHoldings(std::int32_t position);
// False when the trimmed symbol is one of the pieces of `list` split at single
// blanks; an empty list has no pieces, so every symbol is current.
bool RETURN_IsCurrent(const QString& list, const QString& symbol);

// A prior-holdings list split once, for the membership tests of a whole
// history: isCurrent(symbol) is RETURN_IsCurrent(list, symbol).
class PriorList {
public:
    explicit PriorList(const QString& list);
    bool isCurrent(const QString& symbol) const;

private:
    QSet<QString> m_pieces; // trimmed; none for an empty list
};

// --- What other subsystems read and change ----------------------------------------

// The portfolios' names as stored (30 characters, padded), in list order.
QStringList portfolioNames();
// The trimmed name of the portfolio on display; empty when none is.
QString currentPortfolioName();
// The stored name (30 characters, padded) of the portfolio on display; none
// when no portfolio is displayed, empty when the current position names no
// portfolio of the list.
std::optional<QString> portfolioOnDisplay();
// Renames every holding whose trimmed symbol is `oldSymbol` (letter case
// counting) in every portfolio, with its transactions, and keeps symbol
// order. A portfolio already holding `newSymbol` keeps one holding: the
// quantities added, the average weighted, the transactions appended. The
// portfolios are saved. True when the portfolio on display held `oldSymbol`.
// A rename that renameRefusals refuses is a fault of its caller: fatal, with
// nothing changed.
bool renameHoldings(const QString& oldSymbol, const QString& newSymbol);
// Why renameHoldings would leave a holding past what one holding holds: in
// each portfolio that holds both symbols, the one holding they become would
// have more than kMostTransactions transactions, or a quantity outside
// kLeastQuantity to kMostQuantity. One line a portfolio, naming it, both
// symbols and what the holding would pass; empty when the rename fits.
// Nothing is changed.
QStringList renameRefusals(const QString& oldSymbol, const QString& newSymbol);

} // namespace vd::modPortfolio
