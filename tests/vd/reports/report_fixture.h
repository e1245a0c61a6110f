// Test fixture of the reports: the portfolio engine's test market (its
// folders, an empty portfolio model, en_AU, a fatal error reporter that
// throws) with the installed report templates, today pinned to the reports'
// day and the report registry built.
#pragma once

#include "tests/vd/portfolio/portfolio_market.h"

#include <QByteArray>
#include <QDate>
#include <QString>

// The day the reports take as today.
inline const QDate kReportToday(2026, 3, 16);

class ReportFixture : public PortfolioMarket {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the registry's report of that display name (its options answered
    // by the caller's modal script).
    bool run(const QString& reportName) const;

    // Appends the portfolio of the history reports: every transaction type,
    // an exercised buy and sell, negative amounts, current and prior
    // holdings, a holding without transactions, a transfer whose other
    // portfolio's name holds "?" and an accent, transactions out of date
    // order and dated before the inception and after today. Returns its number.
    int addHistoryPortfolio() const;
    // Appends the performance report's portfolio and writes its market
    // files: prices for BHP, CBA and WES, information for BHP and CBA (BHP's
    // name accented), a sector list. Returns its number.
    int addPerformancePortfolio() const;
    // Appends a portfolio of that name with no transactions.
    int addEmptyPortfolio(const QString& name, double cash = 0) const;

    // Data/HTML/Report.html as written (empty when missing).
    QByteArray pageBytes() const { return readFile(QStringLiteral("Data/HTML/Report.html")); }
    QString page() const;
    // Replaces one of the templates in Data/HTML/TEMPLATE_Report/.
    void writeTemplate(const QString& file, const QByteArray& contents) const;
    void removeTemplate(const QString& file) const;
};
