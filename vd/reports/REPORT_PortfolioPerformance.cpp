#include "vd/reports/REPORT_PortfolioPerformance.h"

#include "vd/core/UTIL_modString.h"
#include "vd/core/fatal_error.h"
#include "vd/reports/REPORT_frmPortfolioPerformance.h"
#include "vd/reports/history_report.h"

namespace vd::reports {

namespace {
constexpr char kClass[] = "REPORT_PortfolioPerformance";
}

REPORT_PortfolioPerformance::REPORT_PortfolioPerformance()
    : SharedReport(kClass, QStringLiteral("Portfolio_Performance.html"))
{
}

void REPORT_PortfolioPerformance::clearForRun()
{
    EquityValue = 0;
    CashAdded = 0;
    CashRemoved = 0;
    CashTransferredIn = 0;
    CashTransferredOut = 0;
    HoldingShown = false;
}

bool REPORT_PortfolioPerformance::askOptions() { return REPORT_frmPortfolioPerformance::Invoke(PortfolioNum); }

void REPORT_PortfolioPerformance::REPORT_AddHeading(const QString& sText)
{
    guarded(kClass, "REPORT_AddHeading", [&] {
        Document += QStringLiteral("</table><BR><table style = 'border: 1px solid #808080; background-color: #F5F5F5' "
                                   "align = 'center' border='0' cellpadding='0' cellspacing='2' width='90%'><tr><td><b>") +
                    sText +
                    QStringLiteral("</b></td></tr></table><br><table style='margin-left: 60px' cellpadding='0' "
                                   "cellspacing='2'>");
    });
}

void REPORT_PortfolioPerformance::REPORT_AddSummaryEntry(const QString& LabelText, const QString& ValueText,
                                                         std::int16_t NumReturns)
{
    guarded(kClass, "REPORT_AddSummaryEntry", [&] {
        Document += QStringLiteral("<tr><td width ='175' align='right' valign='top'><b>") + LabelText +
                    QStringLiteral("</b></td><td width='25'></td><td valign='top'>") + ValueText +
                    QStringLiteral("<BR>").repeated(std::max<int>(NumReturns, 0)) + QStringLiteral("</td></tr>");
    });
}

void REPORT_PortfolioPerformance::REPORT_AddEntry(const QString& sText, bool Current)
{
    (void)Current;
    guarded(kClass, "REPORT_AddEntry", [&] {
        const QStringList cells = entryCells(sText, 1);
        Document += history_markup::row(trimBlanks(cells[0]), trimBlanks(cells[1]));
    });
}

void REPORT_PortfolioPerformance::REPORT_GenerateContent() {}
void REPORT_PortfolioPerformance::REPORT_AddPortfolioEntry(std::int16_t, std::int16_t) {}
QString REPORT_PortfolioPerformance::REPORT_CalcPortfolioValue(std::int16_t) { return {}; }
QString REPORT_PortfolioPerformance::REPORT_CalcROI(std::int16_t) { return {}; }
QString REPORT_PortfolioPerformance::REPORT_CalcCashAdded(std::int16_t) { return {}; }
QString REPORT_PortfolioPerformance::REPORT_CalcCashRemoved(std::int16_t) { return {}; }
QString REPORT_PortfolioPerformance::REPORT_CalcCashTransferredInto(std::int16_t) { return {}; }
QString REPORT_PortfolioPerformance::REPORT_CalcCashTransferredOutof(std::int16_t) { return {}; }
QString REPORT_PortfolioPerformance::REPORT_NetCashMovement(std::int16_t) { return {}; }
QString REPORT_PortfolioPerformance::REPORT_CalcEquityValue(std::int16_t) { return {}; }

} // namespace vd::reports
