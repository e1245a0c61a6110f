// The end of the program: from the quit button, the tray menu, the main
// window's close and the session's signals (hide the interface, save every
// data file, unload every form; the program ends when no form is left, a form
// that refuses to unload keeps it running); when the display has gone; and,
// on every way out, the end of what the program holds of the toolkit before
// the toolkit itself goes.
#pragma once

namespace vd::shell {

void hideSaveAndUnload();

// The end when the display has gone under the program: nothing can be shown
// or asked any more (every box takes its unattended answer). The data are
// saved as at every other end, every form is unloaded, the plug-in modules
// are shut down and the toolkit's objects ended.
void saveAndUnloadWithoutDisplay();

// Ends every object of the program's state that owns a window, a widget or a
// loaded module, while the toolkit still lives: the program's state outlives
// the application object, and what is left in it would otherwise be destroyed
// by the exit handlers after the toolkit has gone. Called when the event loop
// has ended and when the display has gone.
void endToolkitObjects();

} // namespace vd::shell
