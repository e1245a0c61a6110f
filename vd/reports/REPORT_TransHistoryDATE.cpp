#include "vd/reports/REPORT_TransHistoryDATE.h"

#include "vd/core/UTIL_modString.h"
#include "vd/core/fatal_error.h"

namespace vd::reports {

namespace {
constexpr char kClass[] = "REPORT_TransHistoryDATE";
}

REPORT_TransHistoryDATE::REPORT_TransHistoryDATE()
    : HistoryReport(kClass, QStringLiteral("TransHist_Date.html"))
{
}

void REPORT_TransHistoryDATE::REPORT_AddHeading(const QString& sText, bool Cash, bool Current)
{
    (void)Cash;
    (void)Current;
    guarded(kClass, "REPORT_AddHeading",
            [&] { Document += history_markup::kHeadingOpening + sText + history_markup::kClosingPlain; });
}

void REPORT_TransHistoryDATE::REPORT_AddEntry(const QString& sText, bool Current, bool Cash)
{
    (void)Current;
    guarded(kClass, "REPORT_AddEntry", [&] {
        if (Cash) {
            Document += history_markup::row(QString(), trimBlanks(sText));
            return;
        }
        const QStringList cells = entryCells(sText, 1);
        Document += history_markup::row(trimBlanks(cells[0]), trimBlanks(cells[1]));
    });
}

void REPORT_TransHistoryDATE::REPORT_GenerateContent() {}

} // namespace vd::reports
