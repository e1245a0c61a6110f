/*
 * Runs indexed tasks on helper threads and on the thread in wait(), each claiming the next index
 * under one mutex and running it unlocked. Outcomes are kept per index, and one condition variable
 * announces finished tasks, shared jobs and stopping. Helpers outlive the tasks so that share()
 * can give them a second round.
 */
#include "vd/market_data/ordered_tasks.h"

#include <algorithm>

namespace vd {

OrderedTasks::OrderedTasks(std::size_t count, int helpers, Task task)
    : m_count(count), m_task(std::move(task)), m_done(count, 0), m_errors(count)
{
    // The caller is a runner too: 3 tasks with 8 helpers start 2 threads, and 0 tasks start none.
    const std::size_t threads = std::min(static_cast<std::size_t>(std::max(helpers, 0)), count > 0 ? count - 1 : 0);
    for (std::size_t t = 0; t < threads; ++t)
        m_helpers.emplace_back([this] { help(); });
}

OrderedTasks::~OrderedTasks()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_helpers.clear(); // joins them
}

void OrderedTasks::help()
{
    std::unique_lock lock(m_mutex);
    while (!m_stopping && !m_failed && m_next < m_count)
        runNext(lock);
    m_changed.wait(lock, [this] { return m_stopping || m_job; });
    // Jobs already shared are run even when stopping, so destruction does not drop them.
    const bool jobs = static_cast<bool>(m_job);
    lock.unlock();
    if (jobs)
        runJobs();
}

void OrderedTasks::runNext(std::unique_lock<std::mutex>& lock)
{
    const std::size_t k = m_next++;
    lock.unlock();
    std::exception_ptr error;
    try {
        m_task(k);
    } catch (...) {
        error = std::current_exception();
    }
    lock.lock();
    m_errors[k] = error;
    m_done[k] = 1;
    m_failed = m_failed || error;
    m_changed.notify_all();
}

std::exception_ptr OrderedTasks::wait(std::size_t index)
{
    std::unique_lock lock(m_mutex);
    while (!m_done[index]) {
        // After a failure helpers begin nothing more, so an index not yet begun must run here or
        // the wait would never end.
        if (m_next <= index || (m_next < m_count && !m_failed))
            runNext(lock);
        else
            m_changed.wait(lock);
    }
    return m_errors[index];
}

void OrderedTasks::share(std::size_t count, Task job)
{
    {
        const std::lock_guard lock(m_mutex);
        m_job = std::move(job);
        m_jobCount = count;
    }
    m_changed.notify_all();
    if (m_helpers.empty())
        runJobs();
}

void OrderedTasks::runJobs()
{
    for (;;) {
        std::size_t k = 0;
        {
            const std::lock_guard lock(m_mutex);
            if (m_nextJob >= m_jobCount)
                return;
            k = m_nextJob++;
        }
        m_job(k);
    }
}

} // namespace vd
