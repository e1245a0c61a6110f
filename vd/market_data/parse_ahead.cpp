#include "vd/market_data/parse_ahead.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace vd {

namespace {
constexpr int kDefaultMostWorkers = 8;
constexpr int kMostWorkers = 256;

// Threads of the whole machine ready to run at this moment, this one not
// counted: the fourth field of /proc/loadavg ("running/all").
int busyThreads()
{
    std::FILE* file = std::fopen("/proc/loadavg", "re");
    if (!file)
        return 0;
    double lastMinute = 0, lastFive = 0, lastFifteen = 0;
    int running = 0, all = 0;
    const int fields = std::fscanf(file, "%lf %lf %lf %d/%d", &lastMinute, &lastFive, &lastFifteen, &running, &all);
    std::fclose(file);
    return fields == 5 ? std::max(running - 1, 0) : 0;
}
} // namespace

int defaultImportWorkers(int cores, int busy)
{
    const int most = std::clamp(cores, 1, kDefaultMostWorkers);
    return std::clamp(cores - busy, std::max(1, most / 2), most);
}

int importWorkers()
{
    if (const char* setting = std::getenv("VD_IMPORT_WORKERS")) {
        char* end = nullptr;
        const long wanted = std::strtol(setting, &end, 10);
        if (end != setting && *end == '\0' && wanted > 0 && wanted <= kMostWorkers)
            return static_cast<int>(wanted);
    }
    return defaultImportWorkers(static_cast<int>(std::thread::hardware_concurrency()), busyThreads());
}

ParseAhead::ParseAhead(std::vector<QueuedFile> files, std::vector<modDataProcessor::ImportFormat> formats,
                       modDataProcessor::ParseOptions options, int workers)
    : m_files(std::move(files)), m_formats(std::move(formats)), m_options(std::move(options))
{
    m_window = 2 * workers;
    m_parsed.resize(m_files.size());
    m_errors.resize(m_files.size());
    // The caller parses a file itself when no worker has begun it, so a
    // single file (the evening's import) needs no thread at all.
    for (int i = 0; i < std::min<int>(workers, int(m_files.size()) - 1); ++i)
        m_workers.emplace_back([this] { work(); });
}

ParseAhead::~ParseAhead()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    for (std::thread& worker : m_workers)
        worker.join();
}

void ParseAhead::work()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stopping || m_next >= int(m_files.size()) || m_next < m_taken + m_window; });
        if (m_stopping || m_next >= int(m_files.size()))
            return;
        parseNext(lock);
    }
}

void ParseAhead::parseNext(std::unique_lock<std::mutex>& lock)
{
    const auto k = static_cast<std::size_t>(m_next++);
    const QueuedFile& file = m_files[k];
    modDataProcessor::ParsedBars bars;
    if (!m_spareBars.empty()) {
        bars = std::move(m_spareBars.back());
        m_spareBars.pop_back();
    }
    lock.unlock();
    std::optional<ParsedFile> parsed;
    std::exception_ptr error;
    try {
        parsed = ImportBatch::parseFile(file.path, file.name, m_formats, m_options, std::move(bars));
    } catch (...) {
        error = std::current_exception();
    }
    lock.lock();
    m_parsed[k] = std::move(parsed);
    m_errors[k] = error;
    m_changed.notify_all();
}

void ParseAhead::recycle(modDataProcessor::ParsedBars bars)
{
    std::unique_lock lock(m_mutex);
    if (m_next < int(m_files.size())) {
        m_spareBars.push_back(std::move(bars));
        return;
    }
    // Every file is begun: these bars and the spares are of no more use, and
    // are freed here, on the thread that hands them back.
    const auto spares = std::exchange(m_spareBars, {});
    lock.unlock();
}

ParsedFile ParseAhead::take(int k)
{
    const auto slot = static_cast<std::size_t>(k);
    std::unique_lock lock(m_mutex);
    if (m_next == k)
        parseNext(lock);
    m_changed.wait(lock, [&] { return m_parsed[slot].has_value() || m_errors[slot]; });
    m_taken = k + 1;
    m_changed.notify_all();
    if (m_errors[slot])
        std::rethrow_exception(m_errors[slot]);
    ParsedFile file = std::move(*m_parsed[slot]);
    m_parsed[slot].reset();
    return file;
}

} // namespace vd
