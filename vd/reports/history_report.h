// What the three transaction-history reports share: their options (asked by
// REPORT_frmTransHistoryOptions), the markup of their section headings and
// rows, and the cutting of an entry text into its cells.
#pragma once

#include "vd/reports/shared_report.h"
#include "vd/reports/transaction_sentences.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace vd {
struct PortfolioEntry;
struct TransactionRecord;
} // namespace vd

namespace vd::reports {

namespace history_markup {
// Closes the open table, draws the bordered grey box of the heading text and
// opens the indented table of the section's rows.
inline const QString kHeadingOpening = QStringLiteral(
    "</table><BR><table style = 'margin-left: 30px; border: 1px solid #808080; background-color: #F5F5F5' "
    "align = 'center' border='0' cellpadding='0' cellspacing='2' width='90%'><tr><td><b>");
inline const QString kClosingPlain =
    QStringLiteral("</b></td></tr></table><table style='margin-left: 60px' cellpadding='0' cellspacing='2'>");
inline const QString kClosingCurrent = QStringLiteral(
    "</b> (Current Holding)</td></tr></table><table style='margin-left: 60px' cellpadding='0' cellspacing='2'>");
inline const QString kClosingPrior = QStringLiteral(
    "</b> (Prior Holding)</td></tr></table><table style='margin-left: 60px' cellpadding='0' cellspacing='2'>");
// A section heading: the opening, the text and one of the closings.
inline QString heading(const QString& text, const QString& closing) { return kHeadingOpening + text + closing; }
// The date (or symbol) cell and the description cell of a row.
QString row(const QString& first, const QString& description);
// The row of an entry text "first?description", both cells trimmed.
QString entryRow(const QString& sText);
} // namespace history_markup

// An entry text cut into its cells: at the first `cuts` question marks
// only, so that a "?" inside a sentence (a portfolio's name) stays in it.
// Missing cells come empty.
QStringList entryCells(const QString& sText, int cuts);

// The sentence of a stored transaction in a report's style; empty for a
// type that has none.
QString sentenceOf(SentenceStyle style, const TransactionRecord& transaction);
// The transaction's symbol without surrounding blanks, made safe for the page.
QString pageSymbol(const TransactionRecord& transaction);

class HistoryReport : public SharedReport {
public:
    // The options as last confirmed.
    bool IncludeCurrent = false;
    bool IncludePrior = false;
    bool IncludeCash = false;
    std::int16_t PortfolioNum = 0;

protected:
    using SharedReport::SharedReport;
    bool askOptions() override;

    // The chosen portfolio (a fatal error when PortfolioNum names none).
    const PortfolioEntry& chosenPortfolio() const;
    // Whether the options list a holding's rows: current holdings with
    // IncludeCurrent, prior holdings with IncludePrior.
    bool listsHolding(bool current) const { return current ? IncludeCurrent : IncludePrior; }
};

} // namespace vd::reports
