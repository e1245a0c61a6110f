// The running-instance markers of this installation, kept in its data
// folder ("<installation>/Data"), which is opened through the folder guard:
// the main program and the launcher of one installation meet there, and a
// data folder that is a link, another user's or open to others is refused
// with its reason rather than followed.
#pragma once

#include "platform/shell/instance_marker.h"

#include <QString>

namespace vd::installation_marker {

// The marker the main program holds while it runs, and the launcher's,
// which it holds while it applies patches.
inline const QString kMainProgramMarker = QStringLiteral("VD_APP_RUNNING");
inline const QString kLauncherMarker = QStringLiteral("VD_LAUNCHER_RUNNING");

// Takes the marker `name` for this process (see InstanceMarker::acquire).
platform::shell::MarkerState acquire(const QString& name);
// Whether anyone holds the marker `name` (see InstanceMarker::test).
platform::shell::MarkerState test(const QString& name);

// What a program says when a marker is Unusable.
QString unusableMessage(const platform::shell::MarkerState& state);

} // namespace vd::installation_marker
