#include "vd/reports/REPORT_TransHistoryTYPE.h"

#include "vd/core/UTIL_modString.h"
#include "vd/core/fatal_error.h"

namespace vd::reports {

namespace {
constexpr char kClass[] = "REPORT_TransHistoryTYPE";
}

REPORT_TransHistoryTYPE::REPORT_TransHistoryTYPE()
    : HistoryReport(kClass, QStringLiteral("TransHist_Type.html"))
{
}

void REPORT_TransHistoryTYPE::REPORT_AddHeading(const QString& sText, bool Cash, bool Current)
{
    (void)Cash;
    (void)Current;
    guarded(kClass, "REPORT_AddHeading",
            [&] { Document += history_markup::kHeadingOpening + sText + history_markup::kClosingPlain; });
}

void REPORT_TransHistoryTYPE::REPORT_AddEntry(const QString& sText, bool Current, bool Cash)
{
    (void)Current;
    guarded(kClass, "REPORT_AddEntry", [&] {
        const QString start = QStringLiteral("<tr><td width='70'>");
        if (Cash) {
            const QStringList cells = entryCells(sText, 1);
            Document += start + trimBlanks(cells[0]) + QStringLiteral("</td><td width='70'></td><td>") +
                        trimBlanks(cells[1]) + QStringLiteral("</td></tr>");
            return;
        }
        const QStringList cells = entryCells(sText, 2);
        Document += start + trimBlanks(cells[0]) + QStringLiteral("</td><td width='70'>") + trimBlanks(cells[1]) +
                    QStringLiteral("</td><td>") + cells[2] + QStringLiteral("</td></tr>");
    });
}

void REPORT_TransHistoryTYPE::REPORT_GenerateContent() {}

} // namespace vd::reports
