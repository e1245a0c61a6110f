#include "vd/reports/shared_report.h"

#include "vd/core/core_context.h"
#include "vd/core/fatal_error.h"
#include "vd/core/guarded_folder.h"
#include "vd/core/installation.h"
#include "vd/core/installation_folders.h"
#include "vd/core/long_work.h"
#include "vd/core/record_codec.h"
#include "vd/core/record_file.h"
#include "vd/core/unusable_place.h"
#include "vd/market_data/data_file_io.h"
#include "vd/reports/report_portfolios.h"
#include "vd/reports/report_template.h"
#include "vd/ui_common/CD_frmMsgbox.h"

#include <cerrno>

namespace vd::reports {

namespace {
const QString kNotMade = QStringLiteral("The report was not made.");
} // namespace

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
        // The old page stays until the new one is completely written; what
        // stands at its name and is not a plain file this user may write (a
        // link, a folder, a fifo) is told and left as it is.
        const QByteArray page = toCp1252(Document + QStringLiteral("\r\n"));
        if (!updatePlainFile(reportPagePath(), [&page](const QByteArray&) { return page; }))
            failWriting(reportPagePath(), errno, kNotMade);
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
        // The template folder is read only as a folder of this user's
        // that no one else may write, never through a link; then through
        // its open handle.
        const GuardedFolder folder = GuardedFolder::openIfPresent(installationFolder(), reportTemplateFolder());
        if (!folder.isOpen() && !folder.refusal().isEmpty())
            failAtFolder(folder, kNotMade);
        // Something at the template's name that cannot be read (a folder, a
        // fifo, a link to nowhere) is named with its cause; nothing there
        // is a template not found.
        QByteArray bytes;
        const FileRead read =
            folder.isOpen() ? readWholeFile(folder.handlePath() + m_templateFile, bytes) : FileRead::Missing;
        if (read == FileRead::Failed)
            failReading(path, errno, kNotMade);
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
