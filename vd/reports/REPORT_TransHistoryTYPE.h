// "Trans History - Sorted by Type": the cash section, then one section per
// transaction type in type order, each holding row with the date, the
// bracketed symbol and the sentence.
#pragma once

#include "vd/reports/history_report.h"

namespace vd::reports {

class REPORT_TransHistoryTYPE : public HistoryReport {
public:
    REPORT_TransHistoryTYPE();

    // A plain boxed heading; both flags are ignored.
    void REPORT_AddHeading(const QString& sText, bool Cash, bool Current);
    // A cash row "date?sentence" leaves the middle cell empty; a holding row
    // "date?[symbol]?sentence" fills it (the sentence not trimmed).
    void REPORT_AddEntry(const QString& sText, bool Current, bool Cash);
    void REPORT_GenerateContent() override;
};

} // namespace vd::reports
