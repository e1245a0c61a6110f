// "Trans History - Sorted by Symbol": the cash transactions of one
// portfolio, then one section per holding in holding-list order, each row a
// date and the sentence of the transaction.
#pragma once

#include "vd/reports/history_report.h"

namespace vd::reports {

class REPORT_TransHistorySYMBOL : public HistoryReport {
public:
    REPORT_TransHistorySYMBOL();

    // A boxed heading: plain for the cash section, else marked as a current
    // or a prior holding.
    void REPORT_AddHeading(const QString& sText, bool Cash, bool Current);
    // A row from "date?sentence": the date cell and the sentence cell, both
    // trimmed. `Current` does not change the row.
    void REPORT_AddEntry(const QString& sText, bool Current);
    void REPORT_GenerateContent() override;
};

} // namespace vd::reports
