// The end of the program: from the quit button, the tray menu and the main
// window's close (hide the interface, save every data file, unload every
// form; the program ends when no form is left, a form that refuses to unload
// keeps it running); from the session's signals; when the display has gone;
// and, on every way out, the end of what the program holds of the toolkit
// before the toolkit itself goes.
#pragma once

namespace vd::shell {

void hideSaveAndUnload();

// The end the session asks for (SIGTERM at log-out, SIGHUP, SIGINT), which
// the user did not choose in the program. It ends the program whatever runs:
// the interface hides at once, long work under way stops at its next safe
// point (LongWork), and then every data file is saved, every form unloaded
// (none may refuse), what the work left undone is said on standard error,
// and the program ends with status 0. Further calls join the end under way.
void endWithTheSession();

// The end when the display has gone under the program: nothing can be shown
// or asked any more (every box takes its unattended answer), and long work
// under way cannot return to its loop, so it ends where it stands; each keeps
// what it had not finished in files that the next start or run puts back or
// does again, and what it leaves undone is said on standard error. The data
// are saved as at every other end, unless a restore's new start is reading
// the restored files (memory then holds what they replace), and what could
// not be saved is said on standard error.
void saveWithoutDisplay();

// Then every form is unloaded and the plug-in modules are shut down; the
// toolkit's objects are ended unless a nested loop (a box, a dialog, a menu,
// a progress window, the program's, the toolkit's or the web engine's) runs
// lower on the stack, whose objects are left to the process's end. May be
// cut short by the process's end.
void unloadWithoutDisplay();

// Ends every object of the program's state that owns a window, a widget or a
// loaded module, while the toolkit still lives: the program's state outlives
// the application object, and what is left in it would otherwise be destroyed
// by the exit handlers after the toolkit has gone. Called when the event loop
// has ended and when the display has gone.
void endToolkitObjects();

} // namespace vd::shell
