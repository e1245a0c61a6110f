// Reads and parses the import files of a run on a few worker threads, ahead
// of the run that merges them: parsing a file touches nothing shared, so the
// files are ready by the time the run takes them. A file that no worker has
// begun when the run takes it is parsed on the calling thread. At most `window`
// files wait parsed at any time, which bounds the memory used. The bars of
// files merged come back to be filled again, so that the memory the workers
// allocate is reused rather than handed to the run's thread to free; once
// no file is left to parse they are freed by whichever thread hands them
// back.
#pragma once

#include "vd/market_data/import_batch.h"

#include <QStringList>

#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace vd {

// A file to import: its path in the file system's bytes and its name as shown.
struct QueuedFile {
    QByteArray path;
    QString name;
};

// The number of worker threads: the positive number in the environment
// variable VD_IMPORT_WORKERS (as the zip library reads ARKBEL_WORKERS), else
// the cores that other work leaves free, as defaultImportWorkers() counts.
int importWorkers();
// The cores not busy with other threads, at most 8 and at least half of
// that many: workers beyond the free cores wait for one another (the run
// takes the symbols' results in order), but on a machine where every core
// is busy a few workers still take their share of it.
int defaultImportWorkers(int cores, int busy);

class ParseAhead {
public:
    // Parses on up to `workers` threads besides the caller.
    ParseAhead(std::vector<QueuedFile> files, std::vector<modDataProcessor::ImportFormat> formats,
               modDataProcessor::ParseOptions options, int workers);
    ~ParseAhead();
    ParseAhead(const ParseAhead&) = delete;
    ParseAhead& operator=(const ParseAhead&) = delete;

    // File k (taken in order, each once), waiting until it is parsed;
    // rethrows the error that parsing it raised.
    ParsedFile take(int k);
    // The bars of a file taken and merged, to hold the bars of a later file;
    // freed on the calling thread once every file is begun. May be called
    // from any thread.
    void recycle(modDataProcessor::ParsedBars bars);

private:
    void work();
    // Parses the next file not yet begun; `lock` is held on entry and exit.
    void parseNext(std::unique_lock<std::mutex>& lock);

    std::vector<QueuedFile> m_files;
    std::vector<modDataProcessor::ImportFormat> m_formats;
    modDataProcessor::ParseOptions m_options;
    int m_window;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::optional<ParsedFile>> m_parsed;
    std::vector<std::exception_ptr> m_errors;
    std::vector<modDataProcessor::ParsedBars> m_spareBars;
    int m_next = 0;     // the next file to parse
    int m_taken = 0;    // files taken so far
    bool m_stopping = false;
    std::vector<std::thread> m_workers;
};

} // namespace vd
