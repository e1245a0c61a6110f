// Test fixture: a temporary installation whose current market has its
// portfolio, price and information folders, an empty portfolio model, the
// en_AU regional settings, today pinned to 14 June 2004, and a fatal error
// reporter that throws (so a fatal error fails the test instead of ending it).
#pragma once

#include "tests/support/program/temp_installation.h"

#include "vd/market_data/CompanyInfoRecord.h"
#include "vd/market_data/PriceRecord.h"
#include "vd/portfolio/portfolio_records.h"

#include <QDate>
#include <QString>

#include <vector>

#include <ostream>

namespace vd {
// Short forms for failure messages: name, cash and holdings; symbol and units.
void PrintTo(const PortfolioEntry& portfolio, std::ostream* os);
void PrintTo(const HoldingEntry& holding, std::ostream* os);
void PrintTo(const TransactionRecord& transaction, std::ostream* os);
} // namespace vd

inline const QDate kToday(2004, 6, 14);

class PortfolioMarket : public TempInstallation {
protected:
    void SetUp() override;
    void TearDown() override;

    QString portfolioFile(const char* name) const { return path(QStringLiteral("Data/Portfolio Data/ASX/") + name); }
    QString priceFile(const QString& symbol) const { return path("Data/Price Data/ASX/_" + symbol + ".vdd"); }
    void writePrices(const QString& symbol, const std::vector<vd::PriceRecord>& records) const;
    // Writes the record as the symbol's information file.
    void writeInfo(const vd::CompanyInfoRecord& record) const;
    // Appends a portfolio to PortfolioList; returns its position.
    std::int32_t addPortfolio(const vd::PortfolioEntry& portfolio) const;
};
