#include "vd/core/unsaved_settings.h"

#include "platform/registry/registry.h"
#include "platform/registry/unsaved_changes_mark.h"
#include "platform/shell/display_loss.h"
#include "platform/ui/platform_message_box.h"
#include "vd/core/core_context.h"

#include <QDir>

#include <cstdio>

namespace vd::unsaved_settings {

namespace {

const QString BoxTitle = QStringLiteral("Settings Not Saved");

QString registryFileName() { return QDir::toNativeSeparators(platform::registry::registryFilePath()); }

// Shows the box while the display is there; true only when someone answered
// it. At the session's end (a log-out) every box is answered as unanswered,
// and a box the end closes was read by no one: the failure is then still to
// be told, at the next start.
bool tellUser(const QString& text)
{
    std::fprintf(stderr, "%s\n", qPrintable(text));
    std::fflush(stderr);
    if (!platform::shell::displayConnected())
        return false;
    return platform::ui::platformMessageBox(text, BoxTitle, platform::ui::PlatformBoxIcon::Error);
}

} // namespace

void noteSaveOutcome(bool stored)
{
    if (stored) {
        core().SettingsSaveFailureTold = false;
        platform::registry::clearUnsavedChangesMark();
        return;
    }
    // Marked before the box: a process killed while the box is up, or one
    // whose display went, still leaves the next start something to tell.
    const bool marked = platform::registry::markUnsavedChanges();
    QString reason = platform::registry::lastSaveFailure();
    if (reason.isEmpty())
        reason = QStringLiteral("it cannot be written");
    const QString text = QStringLiteral("The settings could not be saved in \"%1\" (%2). The changes made to them "
                                        "in this session are lost.")
                             .arg(registryFileName(), reason);
    if (!core().SettingsSaveFailureTold)
        core().SettingsSaveFailureTold = tellUser(text);
    if (core().SettingsSaveFailureTold && marked)
        platform::registry::clearUnsavedChangesMark();
}

void reportLastSessionUnsaved()
{
    if (!platform::registry::unsavedChangesMarked())
        return;
    const QString text = QStringLiteral("The settings of the last session could not be saved in \"%1\". The program "
                                        "starts with the settings saved before that session.")
                             .arg(registryFileName());
    if (tellUser(text))
        platform::registry::clearUnsavedChangesMark();
}

} // namespace vd::unsaved_settings
