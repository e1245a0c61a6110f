/*
 * Writes the input bytes to a file in the work folder and opens it as an archive; bytes that do
 * not open are simply dropped. Up to 64 entries then go through all ways of extracting, and inputs
 * of odd size are also rewritten in place and opened again. Errors the engine reports are
 * accepted, since most inputs are damaged. Only a broken promise traps, so that the fuzzer sees it
 * as a crash.
 */
#include "tests/arkbel/fuzz/exercise_archive.h"

#include "arkbel/zip_archive.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace arkbel::fuzz {
namespace {

namespace fs = std::filesystem;

constexpr int kMaxEntriesTried = 64;

void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// Both paths are resolved first, so links and dots cannot hide an escape: out/../x becomes ../x,
// whose first part gives it away.
bool isBelow(const fs::path& path, const fs::path& folder)
{
    const fs::path relative = fs::weakly_canonical(path).lexically_relative(fs::weakly_canonical(folder));
    return !relative.empty() && *relative.begin() != "..";
}

void extractEntry(ZipEntry& entry, const fs::path& outFolder)
{
    std::string text;
    (void)entry.extractToString(text);
    std::size_t streamed = 0;
    (void)entry.extractToStream([&](const std::uint8_t*, std::size_t count) {
        streamed += count;
        return true;
    });
    // Checked whatever the extraction returned: even an entry that fails half-way must not deliver
    // more bytes than it declares.
    require(streamed <= entry.uncompressedSize());
    for (const bool fullPath : {true, false}) {
        entry.setFullPath(fullPath);
        std::string written;
        if (entry.extract(outFolder.string(), written).ok() && !written.empty())
            require(isBelow(written, outFolder) && fs::is_regular_file(written));
    }
}

} // namespace

void exerciseArchive(const std::uint8_t* data, std::size_t size, const std::string& workFolder)
{
    const fs::path work(workFolder);
    const fs::path input = work / "input.zip";
    const fs::path outFolder = work / "out";
    {
        std::ofstream file(input, std::ios::binary);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    fs::create_directory(outFolder);
    {
        ZipArchive archive;
        if (archive.open(input.string()).ok()) {
            ZipEntryList& files = archive.files();
            for (int i = 0; i < files.count() && i < kMaxEntriesTried; ++i)
                extractEntry(*files.item(i), outFolder);
            // Removal and write-back work on the same bytes; what was written
            // back must read again, unless the comment itself holds an end
            // record signature, which no reader can tell from the real one.
            const bool rewrite = (size & 1) != 0;
            // Looked up before close, while the comment can still be read from the open archive.
            const bool commentHidesEnd = archive.comment().find("PK\x05\x06") != std::string::npos;
            if (rewrite && files.count() > 0)
                (void)files.remove(0);
            if (rewrite)
                (void)archive.setComment(archive.comment());
            (void)archive.close();
            if (rewrite && !commentHidesEnd)
                require(archive.open(input.string()).ok());
        }
    }
    // Nothing may appear in the work folder but the input and the out folder.
    for (const auto& item : fs::directory_iterator(work))
        require(item.path() == input || item.path() == outFolder);
    // The folder is handed back empty, as the next call expects it.
    fs::remove_all(outFolder);
    fs::remove(input);
}

} // namespace arkbel::fuzz
