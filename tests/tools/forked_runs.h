// Runs pieces of work each in a child process forked from the calling one, a
// few at a time. A child starts with the libraries of its parent loaded and
// linked, which is most of what a new process of a large program costs, and
// with nothing that another child did. Call it before the process makes any
// thread (before the application object).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace vd_tools {

struct ForkedRun {
    std::function<int()> work; // runs in the child; its result is the child's exit status
    std::string output;        // what the child wrote to its standard output
    bool exited = false;       // the child ended by itself, neither killed nor crashed
    int status = 0;            // its exit status when it did
};

// Runs the work of every run, at most `parallel` at a time. A child still
// running after `deadlineMs` is killed together with the processes it started.
// `ended` is called for the runs in their order, each once it and all before
// it have ended.
void runForked(std::vector<ForkedRun>& runs, int parallel, int deadlineMs,
               const std::function<void(const ForkedRun&)>& ended);

} // namespace vd_tools
