/*
 * Builds the text of an unexpected error from its description and the place that raised it, and
 * shows it in the platform's message box.
 */
#include "updater/vendrel/launcher_errors.h"

#include "platform/ui/platform_message_box.h"

namespace vendrel {

QString launcherErrorText(const QString& description, const char* module, const char* procedure, int line)
{
    return description + QStringLiteral("\nin VD_Update.") + QString::fromUtf8(module) + QLatin1Char('.')
           + QString::fromUtf8(procedure) + QStringLiteral(" at line ") + QString::number(line);
}

void reportLauncherError(const QString& description, const char* module, const char* procedure, int line)
{
    platform::ui::platformMessageBox(launcherErrorText(description, module, procedure, line),
                                     QStringLiteral("Vendrel"));
}

} // namespace vendrel
