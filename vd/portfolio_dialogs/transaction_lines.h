// The lines of the transaction details sheet, built from the stored record
// apart from the widgets: a heading with the kind's icon, then labelled
// detail lines and blank lines, and what the sheet lets the user do with
// the certificate number.
#pragma once

#include "vd/portfolio/portfolio_records.h"

#include <QString>

#include <vector>

namespace vd::transaction_lines {

enum class LineStyle { Heading, Detail, Blank };

struct Line {
    LineStyle style = LineStyle::Blank;
    QString text;
    int icon = -1; // an index into the shared image list; -1 for none

    bool operator==(const Line&) const = default;
};

// The icon of a heading line for a transaction kind; -1 for a kind without one.
int headingIcon(std::int16_t type);

// The sheet's lines for `record`, in order; none for a kind the sheet does not know.
std::vector<Line> linesOf(const TransactionRecord& record);

// The certificate box: typed into, shown but not editable, or "N/A".
enum class CertificateBox { Editable, ReadOnly, NotApplicable };
CertificateBox certificateBox(std::int16_t type);

} // namespace vd::transaction_lines
