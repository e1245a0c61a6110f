/*
 * Holds the steps the history reports share: asking for the options, finding the chosen portfolio,
 * turning a stored transaction into a sentence and cutting an entry text into table cells. A
 * report joins its cell texts with question marks, and entryCells takes them apart again for the
 * row markup.
 */
#include "vd/reports/history_report.h"

#include "vd/core/UTIL_modString.h"
#include "vd/portfolio/portfolio_access.h"
#include "vd/reports/REPORT_frmTransHistoryOptions.h"
#include "vd/reports/report_text.h"

namespace vd::reports {

namespace history_markup {
QString row(const QString& first, const QString& description)
{
    return QStringLiteral("<tr><td width='70'>") + first + QStringLiteral("</td><td>") + description +
           QStringLiteral("</td></tr>");
}
QString entryRow(const QString& sText)
{
    const QStringList cells = entryCells(sText, 1);
    return row(trimBlanks(cells[0]), trimBlanks(cells[1]));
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
    // Padding ensures cuts + 1 cells, so callers can index them without a check: "a" with two cuts
    // gives "a" and two empty cells, while "a?b?c" with one cut gives "a" and "b?c".
    while (cells.size() < cuts + 1)
        cells << QString();
    return cells;
}

QString sentenceOf(SentenceStyle style, const TransactionRecord& transaction)
{
    const TransactionFacts facts{transaction.Type, transaction.FromExercise != 0, transaction.Quantity,
                                 transaction.Price, transaction.OtherPortfolio.text()};
    return describeTransaction(style, facts).value_or(QString());
}

QString pageSymbol(const TransactionRecord& transaction) { return pageText(transaction.Symbol.trimmed()); }

const PortfolioEntry& HistoryReport::chosenPortfolio() const { return portfolio_access::portfolioAt(PortfolioNum); }

bool HistoryReport::askOptions()
{
    return REPORT_frmTransHistoryOptions::Invoke(IncludeCurrent, IncludePrior, IncludeCash, PortfolioNum);
}

} // namespace vd::reports
