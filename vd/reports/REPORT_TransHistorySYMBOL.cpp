#include "vd/reports/REPORT_TransHistorySYMBOL.h"

#include "vd/core/UTIL_modString.h"
#include "vd/core/fatal_error.h"

namespace vd::reports {

namespace {
constexpr char kClass[] = "REPORT_TransHistorySYMBOL";
}

REPORT_TransHistorySYMBOL::REPORT_TransHistorySYMBOL()
    : HistoryReport(kClass, QStringLiteral("TransHist_Symbol.html"))
{
}

void REPORT_TransHistorySYMBOL::REPORT_AddHeading(const QString& sText, bool Cash, bool Current)
{
    guarded(kClass, "REPORT_AddHeading", [&] {
        using namespace history_markup;
        Document += kHeadingOpening + sText + (Cash ? kClosingPlain : Current ? kClosingCurrent : kClosingPrior);
    });
}

void REPORT_TransHistorySYMBOL::REPORT_AddEntry(const QString& sText, bool Current)
{
    (void)Current;
    guarded(kClass, "REPORT_AddEntry", [&] {
        const QStringList cells = entryCells(sText, 1);
        Document += history_markup::row(trimBlanks(cells[0]), trimBlanks(cells[1]));
    });
}

void REPORT_TransHistorySYMBOL::REPORT_GenerateContent() {}

} // namespace vd::reports
