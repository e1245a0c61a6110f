// What the transaction dialogs have the portfolio engine do: file a
// transaction, save the portfolios, refresh the portfolio window, look up a
// price, and read the quantity of the holding selected in the portfolio
// window. The dialogs use the program's own; tests pass their own to record
// every call in order. The alert check and the symbol search lie above the
// dialogs, which reach them through the window hooks.
#pragma once

#include "vd/portfolio/portfolio_records.h"

#include <QString>

#include <functional>

namespace vd {

struct TransactionServices {
    // modPortfolio.PORTFOLIO_Transaction_Add.
    std::function<void(TransactionRecord& transaction)> addTransaction;
    // modPortfolio.PORTFOLIO_Save: every successful OK ends with it.
    std::function<void()> save;
    // modPortfolio.PORTFOLIO_Display with the trimmed name of a portfolio.
    std::function<void(const QString& name)> display;
    // modPortfolio.Update_CashTotalLabels and Update_TransactionHistory.
    std::function<void()> updateCashTotalLabels;
    std::function<void()> updateTransactionHistory;
    // modPortfolio.LOOKUP_Price.
    std::function<QString(const QString& symbol)> lookupPrice;
    // The text of column 2 (the quantity) of the selected row of the
    // portfolio window's holdings grid; empty when no row is selected.
    std::function<QString()> selectedHoldingQuantity;

    static TransactionServices program();
};

} // namespace vd
