/*
 * Hands the root check to a separate decision function, which may write one variable into the
 * process environment; a variable that is set but empty counts as unset.
 */
#include "platform/browser/web_engine_start.h"

#include <QByteArray>
#include <QtGlobal>

#include <unistd.h>

namespace platform::browser {

void prepareWebEngine()
{
    prepareWebEngineEnvironment(geteuid() == 0);
}

void prepareWebEngineEnvironment(bool runningAsRoot)
{
    if (!runningAsRoot || !qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")
        || qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").contains("--no-sandbox"))
        return;
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

} // namespace platform::browser
