// The one implementation of the steps that every report shares: the run
// (REPORT_Invoke), the options question with its "no portfolio" check, the
// template's reading and cutting, the header and the footer. A report class
// names its template file and its options dialog and writes its own body.
#pragma once

#include "vd/reports/ReportObject.h"

#include <QString>

namespace vd::reports {

class SharedReport : public ReportObject {
public:
    bool REPORT_Invoke() override;
    bool REPORT_SplitFile() override;
    bool REPORT_Options() override;
    void REPORT_AddHeader() override;
    void REPORT_AddFooter() override;

    // The page as last built (for tests and benchmarks).
    const QString& document() const { return Document; }

protected:
    // `className` names the report to the fatal error reporter; the
    // template is `templateFile` in Data/HTML/TEMPLATE_Report/.
    SharedReport(const char* className, QString templateFile);

    const char* className() const { return m_className; }

    // Run by REPORT_Invoke before the options: zero the report's own totals.
    virtual void clearForRun() {}
    // The options dialog, asked when there is at least one portfolio.
    virtual bool askOptions() = 0;
    // Writes the body between header and footer.
    virtual void REPORT_GenerateContent() = 0;

    QString Document;
    QString Header;
    QString Footer;

private:
    const char* m_className;
    QString m_templateFile;
};

// The page every report writes: Data/HTML/Report.html below the installation folder.
QString reportPagePath();
// The folder of the report templates, ending in "/".
QString reportTemplateFolder();

} // namespace vd::reports
