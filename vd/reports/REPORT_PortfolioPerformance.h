// "Portfolio Performance": the summary of one portfolio (cash balances,
// equity value, cash movements, return on investment over its life) and a
// block for each current holding with its information, latest price, value,
// share of the equity value and returns.
//
// Sums, products and quotients are formed in Decimal, so a 4-byte close
// stored for 1.23 counts as 1.23; between members the totals are doubles.
#pragma once

#include "vd/reports/shared_report.h"

#include <cstdint>

namespace vd::reports {

class REPORT_PortfolioPerformance : public SharedReport {
public:
    REPORT_PortfolioPerformance();

    std::int16_t PortfolioNum = 0;
    double EquityValue = 0;
    double CashAdded = 0;
    double CashRemoved = 0;
    double CashTransferredIn = 0;
    double CashTransferredOut = 0;
    bool HoldingShown = false;

    void REPORT_AddHeading(const QString& sText);
    // A summary row: label, value and `NumReturns` line breaks after it.
    void REPORT_AddSummaryEntry(const QString& LabelText, const QString& ValueText, std::int16_t NumReturns);
    // The eight-row block of holding `PortfolioEntry` of portfolio `PortfolioNum`.
    void REPORT_AddPortfolioEntry(std::int16_t PortfolioNum, std::int16_t PortfolioEntry);
    // The history reports' row builder; this report never calls it.
    void REPORT_AddEntry(const QString& sText, bool Current);
    void REPORT_GenerateContent() override;
    QString REPORT_CalcPortfolioValue(std::int16_t PortfolioNum);
    QString REPORT_CalcROI(std::int16_t PortfolioNum);
    QString REPORT_CalcCashAdded(std::int16_t PortfolioNum);
    QString REPORT_CalcCashRemoved(std::int16_t PortfolioNum);
    QString REPORT_CalcCashTransferredInto(std::int16_t PortfolioNum);
    QString REPORT_CalcCashTransferredOutof(std::int16_t PortfolioNum);
    QString REPORT_NetCashMovement(std::int16_t PortfolioNum);

protected:
    void clearForRun() override;
    bool askOptions() override;

private:
    QString REPORT_CalcEquityValue(std::int16_t PortfolioNum);
};

} // namespace vd::reports
