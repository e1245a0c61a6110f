// The zip engine as a program of its own, so that the benchmark can time a
// backup or a restore in a fresh process, as a user's program would run it,
// beside Info-ZIP's zip and unzip.
//
//   arkbel_zip_tool backup <archive> <level> <folder>
//       adds every file below <folder> (a path relative to the working
//       folder, stored with its folders), one wildcard per folder
//   arkbel_zip_tool restore <archive> <target folder>
//       extracts every entry below the existing target folder
#include "arkbel/zip_archive.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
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

int restore(const std::string& archiveName, const std::string& target)
{
    arkbel::ZipArchive archive;
    if (const auto status = archive.open(archiveName); !status.ok())
        return fail(archiveName, status);
    arkbel::ZipEntryList& files = archive.files();
    for (int i = 0; i < files.count(); ++i) {
        std::string written;
        if (const auto status = files.item(i)->extract(target, written); !status.ok())
            return fail(files.item(i)->name(), status);
    }
    return 0;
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
