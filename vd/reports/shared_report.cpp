#include "vd/reports/shared_report.h"

#include "vd/core/core_context.h"
#include "vd/core/fatal_error.h"
#include "vd/core/installation_folders.h"
#include "vd/core/long_work.h"
#include "vd/core/record_codec.h"
#include "vd/core/record_file.h"
#include "vd/market_data/data_file_io.h"
#include "vd/reports/report_portfolios.h"
#include "vd/reports/report_template.h"
#include "vd/ui_common/CD_frmMsgbox.h"

#include <cerrno>

namespace vd::reports {

QString reportPagePath() { return core().HtmlPath + QStringLiteral("Report.html"); }

QString reportTemplateFolder() { return folders::pathOf(folders::kReportTemplates); }

SharedReport::SharedReport(const char* className, QString templateFile)
    : m_className(className), m_templateFile(std::move(templateFile))
{
}

bool SharedReport::REPORT_Invoke()
{
    return guarded(m_className, "REPORT_Invoke", [&] {
        Document.clear();
        Header.clear();
        Footer.clear();
        clearForRun();
        if (!REPORT_Options())
            return false;
        if (!REPORT_SplitFile())
            return false;
        const LongWork work(QStringLiteral("The session ended while a report was made: it was not written; the "
                                           "reports menu makes it again."));
        REPORT_AddHeader();
        REPORT_GenerateContent();
        REPORT_AddFooter();
        // The program is to end: no one is left to read the page.
        if (endingRequested())
            return false;
        // The old page stays until the new one is completely written.
        if (!rewriteFileAtomically(reportPagePath(), toCp1252(Document + QStringLiteral("\r\n"))))
            failWriting(reportPagePath(), errno, QStringLiteral("The report was not made."));
        return true;
    });
}

bool SharedReport::REPORT_Options()
{
    return guarded(m_className, "REPORT_Options", [&] {
        if (portfolioCount() == 0) {
            CD_frmMsgbox::VD_Msgbox(QStringLiteral("No portfolio found."), CD_frmMsgbox::OkOnly,
                                    QStringLiteral("Report Error"));
            return false;
        }
        return askOptions();
    });
}

bool SharedReport::REPORT_SplitFile()
{
    return guarded(m_className, "REPORT_SplitFile", [&] {
        const QString path = reportTemplateFolder() + m_templateFile;
        // Something at the template's name that cannot be read (a folder, a
        // fifo, a link to nowhere) is named with its cause; nothing there
        // is a template not found.
        QByteArray bytes;
        const FileRead read = readWholeFile(path, bytes);
        if (read == FileRead::Failed)
            failReading(path, errno, QStringLiteral("The report was not made."));
        if (read == FileRead::Missing) {
            CD_frmMsgbox::VD_Msgbox(QStringLiteral("The template for this report could not be found."),
                                    CD_frmMsgbox::OkOnly, QStringLiteral("Template Not Found"));
            return false;
        }
        const auto parts = splitTemplate(joinTemplateItems(fromCp1252(bytes)));
        if (!parts) {
            CD_frmMsgbox::VD_Msgbox(QStringLiteral("The template for this report is invalid."), CD_frmMsgbox::OkOnly,
                                    QStringLiteral("Template Error"));
            return false;
        }
        Header = parts->Header;
        Footer = parts->Footer;
        return true;
    });
}

void SharedReport::REPORT_AddHeader()
{
    guarded(m_className, "REPORT_AddHeader", [&] { Document += Header + QStringLiteral("<table>"); });
}

void SharedReport::REPORT_AddFooter()
{
    guarded(m_className, "REPORT_AddFooter", [&] { Document += QStringLiteral("</table>") + Footer; });
}

} // namespace vd::reports
