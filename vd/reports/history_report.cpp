#include "vd/reports/history_report.h"

#include "vd/reports/REPORT_frmTransHistoryOptions.h"

namespace vd::reports {

namespace history_markup {
QString row(const QString& first, const QString& description)
{
    return QStringLiteral("<tr><td width='70'>") + first + QStringLiteral("</td><td>") + description +
           QStringLiteral("</td></tr>");
}
} // namespace history_markup

QStringList entryCells(const QString& sText, int cuts)
{
    QStringList cells;
    qsizetype start = 0;
    for (int cut = 0; cut < cuts; ++cut) {
        const qsizetype mark = sText.indexOf(u'?', start);
        if (mark < 0)
            break;
        cells << sText.mid(start, mark - start);
        start = mark + 1;
    }
    cells << sText.mid(start);
    while (cells.size() < cuts + 1)
        cells << QString();
    return cells;
}

bool HistoryReport::askOptions()
{
    return REPORT_frmTransHistoryOptions::Invoke(IncludeCurrent, IncludePrior, IncludeCash, PortfolioNum);
}

} // namespace vd::reports
