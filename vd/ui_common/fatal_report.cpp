/*
 * Reports a fatal error and then ends the process, whether or not the report succeeded.
 * ERROR_Global counts its own nesting in the shared context, and an exception thrown while
 * reporting is caught and passed to a nested call, which ends the process itself. Opening the
 * link, hiding and ending go through replaceable actions held in that same context.
 */
#include "vd/ui_common/fatal_report.h"

#include "vd/core/clock.h"
#include "vd/core/error_report.h"
#include "vd/core/fatal_error.h"
#include "vd/core/ole_date.h"
#include "vd/core/modRegistry.h"
#include "vd/core/regional_settings.h"
#include "vd/core/window_hooks.h"
#include "vd/ui_common/CD_frmMsgbox.h"
#include "vd/ui_common/common_dialogs_context.h"

#include <QDesktopServices>
#include <QUrl>

#include <cerrno>
#include <cstdlib>
#include <stdexcept>

namespace vd::modMain {

namespace {
// An error inside the reporter reports again once; a further one ends the
// program at once.
constexpr int kDeepestReport = 2;

// Being a destructor, the count down also happens when a replaced end action leaves by an
// exception. With the default action the process is gone before it runs.
struct DepthGuard {
    DepthGuard() { ++commonDialogs().FatalReportDepth; }
    ~DepthGuard() { --commonDialogs().FatalReportDepth; }
};

const QString kQuestion = QStringLiteral(
    "An error has occurred. Help us improve this product by submitting an error report. Would you like to do this "
    "now? (Sent via your default email client)\r\nVendrel will now exit.");

void report(const QString& module, const QString& procedure, int line, const QString& description)
{
    ErrorReportDetails details;
    // Read before the calls below, which may overwrite errno.
    details.lastSystemError = errno;
    details.source = QStringLiteral("Vd");
    details.module = module;
    details.procedure = procedure;
    details.line = line;
    details.description = description;
    // Built before the box opens, so the date is that of the error and not of the answer.
    const QString link = errorReportLink(details, RegionalSettings::current().shortDate(dateFromOle(currentDateTime())),
                                         programVersion());

    const int answer = CD_frmMsgbox::VD_Msgbox(kQuestion, CD_frmMsgbox::YesNo, QStringLiteral("Fatal Program Error"));
    if (answer == CD_frmMsgbox::Yes)
        commonDialogs().FatalReport.openLink(link);
    // This and the hiding happen whatever the user answered.
    modRegistry::RegistrySetKeyValue(platform::registry::HKEY_LOCAL_MACHINE,
                                     QStringLiteral("SOFTWARE\\Pemrick\\Vendrel\\Settings\\General"),
                                     QStringLiteral("DefaultStartupView"), QStringLiteral("0"), 1);
    commonDialogs().FatalReport.hideProgram();
}

void reporterEntry(const QString& module, const QString& procedure, int line, const QString& description)
{
    ERROR_Global(module, procedure, line, description);
}
} // namespace

FatalReportActions defaultFatalReportActions()
{
    // The order must follow the fields of FatalReportActions: the last two have the same type, so
    // swapping them would still compile. _Exit ends the process without running destructors or
    // atexit handlers.
    return {
        [](const QString& link) { QDesktopServices::openUrl(QUrl(link, QUrl::TolerantMode)); },
        [] { callHook(windowHooks().hideProgram); },
        [] { std::_Exit(EXIT_FAILURE); },
    };
}

void installFatalReporter() { setFatalReporter(&reporterEntry); }

void ERROR_Global(const QString& module, const QString& procedure, int line, const QString& description)
{
    const DepthGuard depth;
    // The first call runs at depth 1 and reports. An error during that report comes in at depth 2
    // and reports once more; the next one, at depth 3, skips the report and goes straight to the
    // end action, which stops an endless chain of boxes.
    if (commonDialogs().FatalReportDepth <= kDeepestReport) {
        // The box, the registry and the hide run with the reporter of their
        // own errors being this one, so a failure among them reports again.
        const FatalReporter previous = fatalReporter();
        setFatalReporter(&reporterEntry);
        try {
            report(module, procedure, line, description);
        } catch (const FatalError& error) {
            // A FatalError brings its own line and description; for other standard exceptions the
            // line is given as 0.
            ERROR_Global(QStringLiteral("modMain"), QStringLiteral("ERROR_Global"), error.line(), error.description());
        } catch (const std::exception& error) {
            ERROR_Global(QStringLiteral("modMain"), QStringLiteral("ERROR_Global"), 0, QString::fromUtf8(error.what()));
        }
        // Reached only when the report ran through, because the nested calls in the handlers do
        // not return.
        setFatalReporter(previous);
    }
    commonDialogs().FatalReport.endProgram();
    std::abort(); // an end action that came back

}

} // namespace vd::modMain
