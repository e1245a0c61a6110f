// "Trans History - Sorted by Date": one section per day with a listed
// transaction, newest day first, headed by the day's long date; within a
// day the cash rows, then the holdings' rows in holding-list order.
#pragma once

#include "vd/reports/history_report.h"

namespace vd::reports {

class REPORT_TransHistoryDATE : public HistoryReport {
public:
    REPORT_TransHistoryDATE();

    // A plain boxed heading, whatever the flags say.
    void REPORT_AddHeading(const QString& sText, bool Cash, bool Current);
    // A cash row is the sentence alone behind an empty first cell; a holding
    // row is "[symbol]?sentence". `Current` does not change the row.
    void REPORT_AddEntry(const QString& sText, bool Current, bool Cash);
    void REPORT_GenerateContent() override;
};

} // namespace vd::reports
