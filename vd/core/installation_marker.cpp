/*
 * Runs marker operations against the opened data folder of the installation. Taking and testing a
 * marker differ only in the step handed to one shared helper, which opens the folder, runs the
 * step and completes the reason when it fails.
 */
#include "vd/core/installation_marker.h"

#include "vd/core/guarded_folder.h"
#include "vd/core/installation.h"
#include "vd/core/installation_folders.h"

#include <QDir>

namespace vd::installation_marker {

namespace {

using platform::shell::InstanceMarker;
using platform::shell::MarkerState;

// The descriptor belongs to the local `data`, so a step must not keep the number after it returns.
template <typename Step>
MarkerState inDataFolder(Step step)
{
    const QString installation = installationFolder();
    // A missing data folder is made here, even when a marker is only tested; a refused one returns
    // before the step runs.
    const GuardedFolder data = GuardedFolder::open(installation, folders::pathBelow(installation, folders::kData));
    if (!data.isOpen())
        return {MarkerState::Unusable, data.refusal()};
    MarkerState state = step(data.descriptor());
    // The lock file's own reason names it without its folder.
    if (state.kind == MarkerState::Unusable)
        state.reason = QStringLiteral("The folder %1 cannot hold the running-instance markers: %2")
                           .arg(QDir::toNativeSeparators(data.shownPath()), state.reason);
    return state;
}

} // namespace

MarkerState acquire(const QString& name)
{
    return inDataFolder([&name](int folder) { return InstanceMarker::acquire(folder, name); });
}

MarkerState test(const QString& name)
{
    return inDataFolder([&name](int folder) { return InstanceMarker::test(folder, name); });
}

QString unusableMessage(const MarkerState& state)
{
    return QStringLiteral("Whether Vendrel is already running cannot be told, so it does not start.\n%1")
        .arg(state.reason);
}

} // namespace vd::installation_marker
