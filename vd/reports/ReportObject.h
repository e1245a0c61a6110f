// A report: an object that, asked for its page, asks the user for its
// options, reads its HTML template, writes the page's header, body and
// footer and replaces Data/HTML/Report.html with the result.
//
// The members below come first in every report, in this order. Code outside
// the report calls REPORT_Invoke alone; the others are the steps it runs.
#pragma once

namespace vd::reports {

class ReportObject {
public:
    virtual ~ReportObject() = default;

    // Runs the report: true when Report.html was written, false when the
    // user cancelled, no portfolio exists, or the template is missing or
    // invalid (the page is then left as it was).
    virtual bool REPORT_Invoke() = 0;
    // Reads the template and cuts it into Header and Footer.
    virtual bool REPORT_SplitFile() = 0;
    // Asks the options dialog; false when there is no portfolio or the user cancelled.
    virtual bool REPORT_Options() = 0;
    // Document += Header + "<table>".
    virtual void REPORT_AddHeader() = 0;
    // Document += "</table>" + Footer.
    virtual void REPORT_AddFooter() = 0;
};

} // namespace vd::reports
