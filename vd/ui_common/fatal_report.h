// The fatal error reporter, modMain::ERROR_Global: offers an e-mailed error
// report, makes the next start open on the Desktop view, hides the program
// and ends it at once. It is installed as the program's fatal reporter when
// the program starts, so every vd::guarded procedure reports through it.
#pragma once

#include <QString>

#include <functional>

namespace vd::modMain {

// Does not return: the program ends inside it.
[[noreturn]] void ERROR_Global(const QString& module, const QString& procedure, int line, const QString& description);

// Makes ERROR_Global the reporter of vd::guarded and VD_FAIL.
void installFatalReporter();

// What the reporter does beyond asking and writing the registry; the common
// dialogs' context (vd::commonDialogs().FatalReport) holds the ones in use, which
// tests replace so that the program does not really end.
struct FatalReportActions {
    std::function<void(const QString& link)> openLink;  // the desktop's mail handler
    std::function<void()> hideProgram;                   // modMain.VD_Hide, through its hook
    std::function<void()> endProgram;                    // ends the process at once
};
// The actions of the real program.
FatalReportActions defaultFatalReportActions();

} // namespace vd::modMain
