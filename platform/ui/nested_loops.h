// The event loops that run inside the application's own. The toolkit counts
// every loop entered on a thread, its own (a menu's, a drag's, its boxes and
// dialogs, the web engine's script boxes and file chooser) as well as the
// program's, so whether one runs lower on the stack is known whoever entered
// it; what a running loop shows must then not be destroyed under it (the end
// without a display leaves it to the process's end).
//
// The program's own places (a box or form that waits for its user, the file
// and print dialogs, the long works that let events through while they run)
// are also entered here by name: a long work's pass of events is no loop the
// toolkit counts, and a test names the place it reaches.
//
// When the environment variable VD_NESTED_LOOP_LOG names a file, the first
// entry of each place is appended to it, one name a line, just before its
// loop runs (a test waits for it).
#pragma once

#include <QString>

#include <functional>
#include <vector>

namespace platform::ui {

enum class NestedLoop {
    SaveFileDialog,
    OpenFileDialog,
    MessageBox,
    InputBox,
    DatePicker,
    ColourChoice,
    // Any other form shown modally: the options of a run or a report, a
    // chart item's options, the cash box, the about box.
    ModalForm,
    ExceptionList,
    // The toolkit's own box, for what must be told before the program's
    // boxes can be shown (a damaged file, an unusable installation).
    PlatformMessageBox,
    PrintDialog,
    // A long work that lets the events waiting through (its progress shown,
    // its Stop pressed).
    ProgressWindow,
};

// Every place, the program's whole list.
const std::vector<NestedLoop>& nestedLoopPlaces();
QString nestedLoopName(NestedLoop place);

// Runs `loop` (a dialog's exec, an event loop's exec) as the nested loop
// of `place`, and returns what it returns.
int runNestedLoop(NestedLoop place, const std::function<int()>& loop);

// Lets the events waiting through from inside a long work.
void passEventsDuringWork();

// Runs the application's own event loop (QApplication::exec), the one every
// nested loop runs inside, and returns its status.
int runApplicationLoop();

// Whether a nested loop runs now on the main thread, lower on the stack:
// any event loop but the application's own, or a long work's pass of events.
bool nestedLoopRunning();

} // namespace platform::ui
