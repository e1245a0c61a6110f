// The zip engine as a program of its own, so that the benchmark can time a
// backup or a restore in a fresh process, as a user's program would run it,
// beside Info-ZIP's zip and unzip.
//
//   arkbel_zip_tool backup <archive> <level> <folder>
//       adds every file below <folder> (a path relative to the working
//       folder, stored with its folders), one wildcard per folder
//   arkbel_zip_tool restore <archive> <target folder>
//       extracts every entry below the existing target folder
//
// Both spread their work over the threads that ARKBEL_WORKERS allows (all
// cores without it): the backup through the engine's compression ahead, the
// restore by extracting several entries at once.
#include "arkbel/deflate_ahead.h"
#include "arkbel/zip_archive.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

int fail(const std::string& what, const arkbel::ZipStatus& status)
{
    std::fprintf(stderr, "%s: %s\n", what.c_str(), status.message().c_str());
    return 1;
}

// The folders below `root` that hold files, and `root` itself, sorted.
std::vector<std::string> foldersWithFiles(const std::string& root)
{
    std::vector<std::string> folders;
    auto holdsFiles = [](const fs::path& folder) {
        return std::any_of(fs::directory_iterator(folder), fs::directory_iterator(),
                           [](const fs::directory_entry& item) { return item.is_regular_file(); });
    };
    if (holdsFiles(root))
        folders.push_back(root);
    for (const auto& item : fs::recursive_directory_iterator(root)) {
        if (item.is_directory() && holdsFiles(item.path()))
            folders.push_back(item.path().string());
    }
    std::sort(folders.begin(), folders.end());
    return folders;
}

int backUp(const std::string& archiveName, int level, const std::string& root)
{
    arkbel::ZipArchive archive;
    if (const auto status = archive.create(archiveName); !status.ok())
        return fail(archiveName, status);
    for (const std::string& folder : foldersWithFiles(root)) {
        if (const auto status = archive.files().addFileByName(folder + "/*", level, true, false); !status.ok())
            return fail(folder, status);
    }
    if (const auto status = archive.close(); !status.ok())
        return fail(archiveName, status);
    return 0;
}

// The entries of one archive, extracted on several threads in turn.
class Restore {
public:
    Restore(arkbel::ZipEntryList& files, std::string target) : m_files(files), m_target(std::move(target)) {}

    // Extracts entries until none is left; keeps the failure of the first
    // entry (in archive order) that fails and stops at it.
    void work()
    {
        for (int i = m_next++; i < m_files.count() && i < m_firstFailure; i = m_next++) {
            std::string written;
            if (const arkbel::ZipStatus status = m_files.item(i)->extract(m_target, written); !status.ok()) {
                const std::lock_guard lock(m_mutex);
                if (i < m_firstFailure) {
                    m_firstFailure = i;
                    m_failure = status;
                }
            }
        }
    }
    // 0, or 1 after reporting the first failure.
    int result() const
    {
        return m_firstFailure < m_files.count() ? fail(m_files.item(m_firstFailure)->name(), m_failure) : 0;
    }

private:
    arkbel::ZipEntryList& m_files;
    const std::string m_target;
    std::atomic<int> m_next = 0;
    std::atomic<int> m_firstFailure = m_files.count();
    std::mutex m_mutex;
    arkbel::ZipStatus m_failure;
};

int restore(const std::string& archiveName, const std::string& target)
{
    arkbel::ZipArchive archive;
    if (const auto status = archive.open(archiveName); !status.ok())
        return fail(archiveName, status);
    Restore restore(archive.files(), target);
    {
        std::vector<std::jthread> helpers;
        for (int t = 1; t < arkbel::zipWorkers(); ++t)
            helpers.emplace_back([&] { restore.work(); });
        restore.work();
    }
    return restore.result();
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 4 && args[0] == "backup")
        return backUp(args[1], std::atoi(args[2].c_str()), args[3]);
    if (args.size() == 3 && args[0] == "restore")
        return restore(args[1], args[2]);
    std::fprintf(stderr, "usage: %s backup <archive> <level> <folder> | restore <archive> <target>\n", argv[0]);
    return 2;
}
