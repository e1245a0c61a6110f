// Builders for test scenarios: portfolios, transactions, holdings,
// information records and price files, made through the real record types
// and codecs so that a test reads as a short scenario.
#pragma once

#include "vd/market_data/CompanyInfoRecord.h"
#include "vd/market_data/PriceRecord.h"
#include "vd/portfolio/portfolio_records.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <vector>

namespace builders {

// A portfolio with its opening cash as initial cash and balance.
vd::PortfolioEntry portfolio(const QString& name, double cash = 0, QDate inception = QDate(2004, 1, 5));

// A transaction of portfolio position `portfolio`.
vd::TransactionRecord transaction(std::int16_t portfolio, std::int16_t type, const QString& symbol,
                                  std::int32_t quantity, double price, QDate date = QDate(2004, 3, 5));
// A cash transaction (kinds 3 to 6) of `amount`.
vd::TransactionRecord cashTransaction(std::int16_t portfolio, std::int16_t type, double amount,
                                      QDate date = QDate(2004, 3, 5));

// A holding of `quantity` units at an average price, with no transactions.
vd::HoldingEntry holding(const QString& symbol, std::int32_t quantity, double averagePrice = 0);

// Appends `count` holdings of 100 units to `portfolio` (position `number`),
// named "H00000", "H00001", ... in symbol order: a portfolio at its limits
// in one call.
void addHoldings(vd::PortfolioEntry& portfolio, std::int16_t number, int count);
// Writes the portfolios, numbered 1 to n, as the three portfolio files
// "Portfolio.vdp", "Portfolio.vde" and "Portfolio.vdt" in `folder` (made
// when missing): their records, their holdings and the holdings'
// transactions, each numbered with its portfolio.
void writePortfolioFiles(const QString& folder, const std::vector<vd::PortfolioEntry>& portfolios);

// An information record of a symbol and its security kinds.
vd::CompanyInfoRecord info(const QString& symbol, std::int16_t primary = 0, std::int16_t secondary = 0);

// A real price bar.
vd::PriceRecord priceBar(const QString& symbol, QDate date, float close, float open = 0, float change = 0,
                         std::int32_t volume = 0);
// Writes the records as the whole file at `path` (a price file), creating its folder.
void writePriceFile(const QString& path, const std::vector<vd::PriceRecord>& records);

} // namespace builders
