// Independent tasks run side by side on a few helper threads and on the
// calling thread, whose results the caller takes in the order of the tasks:
// whatever the caller does with them (hooks, messages, progress) happens on
// its own thread in the same order as if it had run the tasks one by one.
// Tasks are begun in order; once one has raised an error no further task is
// begun, so every task before a failed one completes and the caller meets
// the first error in task order at its place.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace vd {

class OrderedTasks {
public:
    using Task = std::function<void(std::size_t index)>;

    // Runs tasks 0 to count - 1 with `task`, on up to `helpers` threads of
    // its own besides the caller (none: the caller runs every task in wait()).
    OrderedTasks(std::size_t count, int helpers, Task task);
    // Begins no further task, lets the helpers finish what they hold (and
    // the jobs of share()) and waits for them.
    ~OrderedTasks();
    OrderedTasks(const OrderedTasks&) = delete;
    OrderedTasks& operator=(const OrderedTasks&) = delete;

    // Waits until task `index` has run, running tasks not yet begun on this
    // thread meanwhile; its error, or none. Taken in order: 0, 1, ...
    std::exception_ptr wait(std::size_t index);
    // Once every task has run: jobs 0 to count - 1 of `job`, which must not
    // raise, left to the helpers while the caller goes on; done here at
    // once when there are no helpers. Called once at most.
    void share(std::size_t count, Task job);

private:
    void help();
    // Begins the next task not yet begun; `lock` is held on entry and exit.
    void runNext(std::unique_lock<std::mutex>& lock);
    void runJobs();

    std::size_t m_count;
    Task m_task;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<char> m_done;
    std::vector<std::exception_ptr> m_errors;
    std::size_t m_next = 0; // the next task to begin
    bool m_failed = false;
    bool m_stopping = false;
    // The jobs shared once the tasks have run.
    Task m_job;
    std::size_t m_jobCount = 0;
    std::size_t m_nextJob = 0;
    std::vector<std::jthread> m_helpers;
};

} // namespace vd
