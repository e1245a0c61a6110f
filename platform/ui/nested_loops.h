// The places where the program runs an event loop inside the application's
// own: a box or form that waits for its user, the file and print dialogs,
// and the long works that let events through while they run. Every such
// loop is entered here, so the program knows at any moment whether one
// runs lower on the stack; what a running loop shows must then not be
// destroyed under it (the end without a display leaves it to the process's
// end).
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

// Whether a nested loop runs now, lower on the stack.
bool nestedLoopRunning();

} // namespace platform::ui
