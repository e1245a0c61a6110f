#include "updater/vendrel/modMain.h"

#include "updater/guarded_files.h"
#include "updater/vendrel/launcher_errors.h"
#include "updater/vendrel/launcher_folders.h"
#include "updater/vendrel/launcher_state.h"
#include "updater/vendrel/modUpdate.h"
#include "updater/vendrel/picUpdates.h"
#include "updater/vendrel/step_processes.h"
#include "updater/vendrel/undo_journal.h"

#include "platform/shell/ending_signals.h"
#include "platform/com/server_library.h"
#include "platform/registry/registry.h"
#include "platform/shell/instance_marker.h"
#include "platform/ui/platform_message_box.h"
#include "vd/core/installation.h"
#include "vd/core/installation_marker.h"
#include "vd/core/modFileManip.h"

#include <QProcess>

#include <cstdio>
#include <stdexcept>

namespace vendrel::modMain {

namespace {

using platform::shell::InstanceMarker;
using platform::shell::MarkerState;

// Holds the launcher's own marker while it settles and applies patches.
class LauncherMarker {
public:
    LauncherMarker() : m_state(vd::installation_marker::acquire(kLauncherMarker)) {}
    ~LauncherMarker()
    {
        if (m_state.kind == MarkerState::HeldHere)
            InstanceMarker::release(kLauncherMarker);
    }
    LauncherMarker(const LauncherMarker&) = delete;
    LauncherMarker& operator=(const LauncherMarker&) = delete;
    const MarkerState& state() const { return m_state; }

private:
    MarkerState m_state;
};

// Says why the launcher does not go on when a marker stands in its way:
// another program holds it, or it cannot be used. False when it does not.
bool refusedBy(const MarkerState& marker)
{
    if (marker.kind == MarkerState::HeldByAnother)
        platform::ui::platformMessageBox(QStringLiteral("An instance of Quendal is Currently Running."),
                                         QStringLiteral("Vendrel"));
    else if (marker.kind == MarkerState::Unusable)
        platform::ui::platformMessageBox(vd::installation_marker::unusableMessage(marker), QStringLiteral("Vendrel"));
    return marker.kind == MarkerState::HeldByAnother || marker.kind == MarkerState::Unusable;
}

void startMainProgram()
{
    const auto& state = launcher();
    if (!QProcess::startDetached(state.MainProgram, {}, state.ProgramFolder))
        throw std::runtime_error("File not found: " + state.MainProgram.toStdString());
}

// Whether the record of the unfinished patch says that every instruction of
// the patch ran: then the program folder is whole, and only the patch file's
// removal and its revision wait for a later start.
bool onlyBookkeepingWaits()
{
    try {
        UndoJournal journal(launcher().patchFolders());
        return journal.pending() && journal.recordedCompletion().has_value();
    } catch (const std::exception&) {
        return false;
    }
}

// Whether a patch was left unfinished before all its instructions ran: the
// program folder may then be half old, half new.
bool halfApplied()
{
    return UndoJournal(launcher().patchFolders()).pending() && !onlyBookkeepingWaits();
}

// A folder the launcher works in cannot be used: nothing is applied,
// finished or undone through it, and the user is told once which folder and
// why. True when the main program may start: unless the program folder is
// half applied.
bool toldWithoutUpdates(const QStringList& refusals)
{
    const bool unfinished = halfApplied();
    const QString consequence =
        unfinished ? QStringLiteral("The update that was being applied can be neither finished nor undone while it "
                                    "stands so; Vendrel is not started, since its program folder may hold part of "
                                    "that update.")
                   : QStringLiteral("The updates waiting in %1 are not applied in this start; Vendrel starts "
                                    "without them.")
                         .arg(launcher().UpdateFolder);
    platform::ui::platformMessageBox(refusals.join(QLatin1Char('\n')) + QLatin1Char('\n') + consequence,
                                     QStringLiteral("Update Error"));
    return !unfinished;
}

// A patch is applied only when its revision can be recorded: while the
// registry file cannot be saved, the patches wait and this is said.
bool revisionsCanBeRecorded()
{
    namespace registry = platform::registry;
    if (registry::RegFlushKey(registry::HKEY_LOCAL_MACHINE) == registry::ERROR_SUCCESS)
        return true;
    platform::ui::platformMessageBox(QStringLiteral("The updates waiting in %1 cannot be applied now: the registry file "
                                                    "%2 cannot be saved, so their revisions could not be recorded. "
                                                    "They are kept for a later start.")
                                         .arg(launcher().UpdateFolder, registry::registryFilePath()),
                                     QStringLiteral("Update Error"));
    return false;
}

// Applies the waiting patches; true when the main program may start: no
// patch was taken up (see LauncherState::PatchTakenUp), so that the
// installation stands as it was, or a patch failed. A failure was told in its
// box and is not followed by the word that the update is complete: the patch
// was put back and waits for the next start, or all its instructions ran and
// only its revision waits; the program starts either way, unless the
// program folder could not be put back whole.
bool applyInWindow(const QStringList& names)
{
    auto& state = launcher();
    state.UpdateFiles.clear();
    state.PatchUnfinished = false;
    state.PatchTakenUp = false;
    state.PatchFailed = false;
    for (const QString& name : names)
        state.UpdateFiles.push_back({name, false});
    picUpdates window;
    state.Window = &window;
    window.Show();
    modUpdate::APPLY_Updates();
    window.Unload();
    state.Window = nullptr;
    // The session ended the run: the program is not started, and nothing more is said.
    if (platform::shell::endingRequested())
        return false;
    if (!state.PatchTakenUp)
        return true;
    if (state.PatchFailed)
        return !halfApplied();
    platform::ui::platformMessageBox(QStringLiteral("Updating complete, please restart Vendrel."),
                                     QStringLiteral("Update Complete"));
    return false;
}

// Settles and applies what waits, while the launcher holds its marker; true
// when the main program is to start.
bool settleAndApply()
{
    // The launcher's own marker is taken before the main program's is
    // tested, and the main program takes its own before it tests the
    // launcher's: of two that start at once, at least one sees the other.
    const LauncherMarker marker;
    if (refusedBy(marker.state()))
        return false;
    if (refusedBy(vd::installation_marker::test(kMainProgramMarker)))
        return false;
    auto& state = launcher();
    state.setProgramFolder(vd::installationFolder());
    if (const QStringList refusals = unusableLauncherFolders(state.ProgramFolder); !refusals.isEmpty())
        return toldWithoutUpdates(refusals);
    // A patch left unfinished by a launcher that died is finished or put
    // back first; when that cannot be done, nothing else is, and the
    // program starts only when the patch's instructions had all run.
    if (!trapped("modMain", "StartLauncher", [] { modUpdate::settleInterruptedPatch(); }))
        return onlyBookkeepingWaits();
    platform::com::registerServerLibrary(state.ProgramFolder + QStringLiteral("/Arkbel.so"));

    QStringList names;
    vd::modFileManip::FilesToArray(state.UpdateFolder, false, false, names);
    // A file under a temporary name is a patch whose download was stopped
    // before it was renamed into place: never whole, so never applied. The
    // downloader removes it at its next start.
    names.removeIf(&updater::isTemporaryName);
    return names.isEmpty() || !revisionsCanBeRecorded() || applyInWindow(names);
}

} // namespace

void StartLauncher()
{
    // The main program starts once the launcher has given up its marker: a
    // main program that finds the marker held takes it that an update runs,
    // says so and ends, and on a loaded machine it could look before a
    // launcher that still held it had gone on.
    if (settleAndApply())
        startMainProgram();
}

void endWithoutDisplay()
{
    auto& state = launcher();
    if (state.RunningStep)
        state.RunningStep->end();
    if (!state.PatchInHand.isEmpty())
        std::fprintf(stderr, "Vendrel: the display went while the update %s was applied: the next start finishes it or "
                             "puts it back.\n",
                     qPrintable(state.PatchInHand));
}

} // namespace vendrel::modMain
