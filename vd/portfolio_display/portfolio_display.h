// The portfolio engine's procedures that fill the portfolio window through
// its registered surface (portfolio_surface.h): the display of a portfolio
// (holdings grid, totals, charts, history), the stored prices of its
// holdings, the action buttons and brokerage pictures, the transaction
// history in its three orders and the pie's slice values. The computation
// behind them is in holding_rows.h, history_rows.h, pie_values.h and
// action_buttons.h. With no surface registered they change the model as
// they would and write nothing.
//
// Every procedure hands a run-time error to the fatal reporter under
// "modPortfolio" and its own name.
#pragma once

#include <QString>

#include <cstdint>

class QFont;
class QWidget;

namespace vd::modPortfolio {

// --- Display ------------------------------------------------------------------------

// Makes the portfolio named `name` (compared trimmed, letter case counting)
// the one on display and refills the window for it: prices, holdings rows and
// pie slices, totals, the performance chart, pie labels, history and slice
// values. Prior holdings get no row. Collected data errors are shown unless
// the splash window is up. An unknown name changes nothing but the grid and
// the pie, which are emptied.
void PORTFOLIO_Display(const QString& name);
// Writes the information columns of the last row of the holdings grid for
// holding `holding` of portfolio `portfolio`.
void PORTFOLIO_FillColumnInfo(std::int32_t portfolio, std::int32_t holding);
// Writes a right-aligned text cell of the holdings grid.
void PORTFOLIO_AddCellTextToPV(std::int32_t row, std::int32_t column, const QString& text);
// Removes the portfolio at `position`; when it was the one on display and
// portfolios remain, the first one is displayed.
void PORTFOLIO_Delete(std::int32_t position);

// --- Prices and totals ----------------------------------------------------------------

// Copies the last stored price bar of `symbol` (given trimmed) into the last
// holding of that symbol of portfolio `portfolio`; without one, reports it
// in the exception list, sets Close and Change to 0 and the price date to today.
void Update_Price(std::int32_t portfolio, const QString& symbol);
// The display's pricing pass: Update_Price for every current holding
// (Quantity not 0) of portfolio `portfolio` with its trimmed symbol, in list
// order; returns their market value, Close x Quantity summed. The holding a
// symbol's price goes to is found in one index of the portfolio's holdings,
// built once for the pass.
double priceCurrentHoldings(std::int32_t portfolio);
// The last close of the trimmed symbol with 3 decimals and no currency sign;
// without price data, says so in a message box and gives "0".
QString LOOKUP_Price(const QString& symbol);
// The current portfolio's value and cash balance in the two total labels.
void Update_CashTotalLabels();

// --- Action buttons and brokerage pictures -----------------------------------------------

void ContextSensitiveActions_Shares(std::int32_t secondary);
void ContextSensitiveActions_Options(std::int32_t secondary);
void ContextSensitiveActions_Warrants(std::int32_t secondary);
void ContextSensitiveActions_Rights(std::int32_t secondary);
void ContextSensitiveActions_ManagedFund();
// Shows on a buy, sell or exercise dialog which form of brokerage entry is
// chosen (DefaultFeeIsDollar) and enables the matching box; the dialog's
// controls picBrokersFeeDollar, picBrokersFeePercent, txtBrokersFeeDollar and
// txtBrokersFeePercent are found by name.
void Update_BrokersFeeIcons(QWidget& dialog);

// --- Transaction history ------------------------------------------------------------------

// Rebuilds the history grid from the history mode and view chosen in the
// window; with no mode chosen the grid keeps its rows.
void Update_TransactionHistory();
// Rebuilds the history grid for view 0 (by date), 1 (by symbol) or 2 (by
// type), showing current and prior holdings' transactions as asked, and fits
// its visible column.
void Update_TransHistoryAuto(int view, bool showCurrent, bool showPrior);
void PORTFOLIO_TransactionView_BySymbol(bool showCurrent, bool showPrior);
void PORTFOLIO_TransactionView_ByDate(bool showCurrent, bool showPrior);
void PORTFOLIO_TransactionView_ByType(bool showCurrent, bool showPrior);
// The row routines of the history grid: each appends the row at `row`.
void TransactionHistory_AddHeading(std::int32_t row, const QString& text, const QFont& font, int icon, int indent,
                                   std::int32_t backColour);
void TransactionHistory_AddRow(std::int32_t row, const QString& text, const QFont& font, int indent,
                               std::int16_t type);
void TransactionHistory_AddDetails(std::int32_t row, std::int16_t type, std::int32_t first, std::int32_t second);
void TransactionHistory_RemoveLastRow();

// --- Pie slices ----------------------------------------------------------------------------

// Gives the pie's slices their sizes and label texts for pie view 0 (value),
// 1 (units) or 2 (cost); any other view, or no slices, changes nothing.
void Update_PortfolioPieChartView(int view);

} // namespace vd::modPortfolio
