// How the launcher reports an unexpected error: the platform's message box
// titled "Vendrel" with the error's description, a line break,
// "in VD_Update.<module>.<procedure> ", "at line " and the source line that
// failed (raised with VD_FAIL). The procedure then carries on.
#pragma once

#include "vd/core/fatal_error.h"
#include "vd/core/unusable_place.h"

#include <QString>

#include <exception>

namespace vendrel {

// The session ends the launcher (an ending signal) while it applies a patch:
// the run step under way is ended, the patch in hand put back from its undo
// record, and nothing more is applied; the patch stays for the next start.
struct EndedBySession {};

QString launcherErrorText(const QString& description, const char* module, const char* procedure, int line);
void reportLauncherError(const QString& description, const char* module, const char* procedure, int line);

// Runs `body`; a file or folder it cannot use is told in one "Update Error"
// box naming it and what was not done; any other exception it lets out is
// reported under the module and procedure. Returns false when it told one.
template <typename Body> bool trapped(const char* module, const char* procedure, Body&& body)
{
    try {
        body();
        return true;
    } catch (const vd::UnusablePlace& place) {
        vd::tellUnusablePlace(place, QStringLiteral("Update Error"));
    } catch (const vd::FatalError& error) {
        reportLauncherError(error.description(), module, procedure, error.line());
    } catch (const std::exception& error) {
        reportLauncherError(QString::fromUtf8(error.what()), module, procedure, 0);
    }
    return false;
}

} // namespace vendrel
