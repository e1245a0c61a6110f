// The shared state of the shell: the options dialog while it is open, the
// beeps it sounded, the splash window of the start-up and whether the main
// interface has been brought up once. One context, reached through
// vd::shellContext(), reset as a whole by tests.
#pragma once

#include "vd/ui_common/CD_frmSplash.h"

#include <QPointer>

#include <memory>

namespace vd {

class OPTIONS_frmOptions;

struct ShellContext {
    // The open options dialog; null when none is open.
    QPointer<OPTIONS_frmOptions> OptionsDialog;
    // The splash window, from the start of Startup until its timer closes it.
    // The shell keeps it, so a restart after a restore makes a new one.
    std::unique_ptr<CD_frmSplash> Splash;
    // The beeps the options dialog sounded for refused input.
    int OptionsBeeps = 0;
    // True once the main interface was brought up since the last start.
    bool InterfaceShownOnce = false;
    // True once the session's end has begun (endWithTheSession).
    bool SessionEnding = false;

    void reset() { *this = ShellContext{}; }
};

ShellContext& shellContext();

} // namespace vd
