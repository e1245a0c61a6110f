#include "vd/market_data/parse_ahead.h"

#include "vd/market_data/data_file_io.h"

#include <algorithm>

namespace vd {

ParseAhead::ParseAhead(const QString& folder, QStringList names, std::vector<modDataProcessor::ImportFormat> formats,
                       modDataProcessor::ParseOptions options)
    : m_folder(folder), m_names(std::move(names)), m_formats(std::move(formats)), m_options(options)
{
    const int workers = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 8);
    m_window = 2 * workers;
    m_parsed.resize(static_cast<std::size_t>(m_names.size()));
    m_errors.resize(static_cast<std::size_t>(m_names.size()));
    for (int i = 0; i < std::min<int>(workers, int(m_names.size())); ++i)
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
        m_changed.wait(lock, [this] { return m_stopping || m_next >= m_names.size() || m_next < m_taken + m_window; });
        if (m_stopping || m_next >= m_names.size())
            return;
        const auto k = static_cast<std::size_t>(m_next++);
        const QString name = m_names[qsizetype(k)];
        lock.unlock();
        std::optional<ParsedFile> parsed;
        std::exception_ptr error;
        try {
            parsed = ImportBatch::parseFile(inFolder(m_folder, name), name, m_formats, m_options);
        } catch (...) {
            error = std::current_exception();
        }
        lock.lock();
        m_parsed[k] = std::move(parsed);
        m_errors[k] = error;
        m_changed.notify_all();
    }
}

ParsedFile ParseAhead::take(int k)
{
    const auto slot = static_cast<std::size_t>(k);
    std::unique_lock lock(m_mutex);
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
