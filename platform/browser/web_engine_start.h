// What the browser engine needs before the application object exists.
//
// The engine refuses to start its sandbox for the root user and the program
// then dies at its first page. Started as root (a container, a rescue
// shell) the program turns the sandbox off itself, as its start script
// does; a sandbox switch the user set is left as it is.
#pragma once

namespace platform::browser {

// Call first in main, before the QApplication is made.
void prepareWebEngine();

// The decision behind prepareWebEngine, for a given user: sets
// QTWEBENGINE_DISABLE_SANDBOX to 1 for root unless the environment already
// says how the sandbox runs (that variable, or --no-sandbox in
// QTWEBENGINE_CHROMIUM_FLAGS).
void prepareWebEngineEnvironment(bool runningAsRoot);

} // namespace platform::browser
