// Shared pieces of the zip library's tests: a fixture with a temporary
// folder and file helpers, a builder of hand-made archives (for the damaged
// and hostile cases that no zip tool writes), and a runner for the reference
// tools (Info-ZIP zip and unzip, Python's zipfile).
#pragma once

#include "arkbel/zip_records.h"
#include "arkbel/zip_status.h"
#include "tests/support/temp_installation_folder.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace arkbel {
// Failure messages show the error text, or the code when it has none.
void PrintTo(const ZipStatus& status, std::ostream* os);
void PrintTo(ZipError error, std::ostream* os);
} // namespace arkbel

class ZipTest : public TempInstallationFolder {
protected:
    // Absolute path below the temporary folder.
    std::string at(const std::string& relative) const;
    void write(const std::string& relative, const std::string& bytes) const;
    std::string read(const std::string& relative) const;
    // Every file and folder below `relative`, as sorted relative paths
    // (folders end with "/"), with each file's contents after a "=".
    std::vector<std::string> tree(const std::string& relative) const;
    // Runs a shell command in the temporary folder; returns its exit code
    // and puts what it printed (both streams) into `output`.
    int run(const std::string& command, std::string* output = nullptr) const;
    // Runs a Python 3 script (given as text) in the temporary folder.
    int python(const std::string& script, std::string* output = nullptr) const;
};

// Makes a folder the process's working folder while it lives, for names
// given relative to it.
class WorkingFolder {
public:
    explicit WorkingFolder(const std::string& folder);
    ~WorkingFolder();
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

private:
    std::string m_previous;
};

// Test data whose bytes vary (so that deflate has real work to do).
std::string sampleBytes(std::size_t size, unsigned seed);
std::uint32_t crcOf(const std::string& bytes);
// Raw deflate data of `bytes` at the given level.
std::string deflateBytes(const std::string& bytes, int level = 6);

// One entry of a hand-made archive. The sizes and CRC default to those of
// the data; every field can be set to something else.
struct RawEntry {
    std::string name;
    std::string data;                // bytes as they stand in the archive
    std::uint16_t method = arkbel::kMethodStored;
    std::uint16_t flags = 0;
    std::uint32_t crc32 = 0;
    std::uint32_t compressedSize = 0;
    std::uint32_t uncompressedSize = 0;
    std::uint32_t externalAttributes = 0;
    std::uint16_t versionMadeBy = 20; // MS-DOS
    std::string localExtra;
    std::string centralExtra;
    std::string afterData;                    // a data descriptor, say
    std::optional<std::uint32_t> localOffset; // where the central header says the entry lies

    static RawEntry stored(std::string name, std::string content);
    static RawEntry deflated(std::string name, std::string content, int level = 6);
};

struct RawZip {
    RawZip(std::string prefixBytes = {}, std::vector<RawEntry> rawEntries = {}, std::string archiveComment = {})
        : prefix(std::move(prefixBytes)), entries(std::move(rawEntries)), comment(std::move(archiveComment))
    {
    }

    std::string prefix;              // bytes before the archive proper
    std::vector<RawEntry> entries;
    std::string comment;
    std::vector<std::size_t> centralOrder; // order of the central headers; default as the entries
    std::optional<std::uint16_t> totalEntries;
    std::optional<std::uint32_t> directorySize;
    std::optional<std::uint32_t> directoryOffset;

    std::string build() const;
};
