/*
 * Builds zip archives byte by byte for the tests and gives them files, commands and sample data to
 * work with. The RawEntry makers fill in data, CRC and sizes that agree with each other; a test
 * may then change single fields, and RawZip::build() writes them as they stand, which is how
 * broken archives are made. The headers are encoded by the library's own functions, the data
 * packed by zlib directly. The ZipTest helpers take names relative to the test's folder, and run()
 * starts its commands there, so both see the same files.
 */
#include "tests/arkbel/zip_test_support.h"

#include <zlib.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <unistd.h>

namespace arkbel {

// GoogleTest finds this overload through the namespace of its argument, so it has to stay in
// arkbel. A status that failed without a text is shown by its error code.
void PrintTo(const ZipStatus& status, std::ostream* os)
{
    if (status.ok())
        *os << "success";
    else if (!status.message().empty())
        *os << '"' << status.message() << '"';
    else
        PrintTo(status.error(), os);
}

void PrintTo(ZipError error, std::ostream* os)
{
    switch (error) {
    case ZipError::None: *os << "None"; return;
    case ZipError::NotApplied: *os << "NotApplied"; return;
    case ZipError::IndexOutOfRange: *os << "IndexOutOfRange"; return;
    // The text is written directly rather than through the overload for ZipStatus, which calls
    // this one when the text is empty and would never come to an end.
    default: *os << '"' << ZipStatus(error).message() << '"';
    }
}

} // namespace arkbel

std::string ZipTest::at(const std::string& relative) const
{
    return path(QString::fromStdString(relative)).toStdString();
}

void ZipTest::write(const std::string& relative, const std::string& bytes) const
{
    writeFile(QString::fromStdString(relative), QByteArray::fromStdString(bytes));
}

std::string ZipTest::read(const std::string& relative) const
{
    return readFile(QString::fromStdString(relative)).toStdString();
}

// Folders are listed as "docs/" and files as "docs/a.txt=x", with paths relative to the folder
// asked for, which is itself left out.
std::vector<std::string> ZipTest::tree(const std::string& relative) const
{
    const QString base = path(QString::fromStdString(relative));
    std::vector<std::string> items;
    // Hidden and system items are included so that a stray file left behind shows up in a
    // comparison.
    QDirIterator it(base, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QString name = QDir(base).relativeFilePath(it.filePath());
        if (it.fileInfo().isDir()) {
            items.push_back(name.toStdString() + "/");
        } else {
            QFile file(it.filePath());
            (void)file.open(QIODevice::ReadOnly);
            items.push_back(name.toStdString() + "=" + file.readAll().toStdString());
        }
    }
    // The iterator promises no order, so sorting is what lets a test compare with a fixed list.
    std::sort(items.begin(), items.end());
    return items;
}

int ZipTest::run(const std::string& command, std::string* output) const
{
    // The parentheses make the redirection cover a compound command as a whole, such as "rm -rf
    // out && mkdir out".
    const std::string full = "cd '" + root().toStdString() + "' && (" + command + ") 2>&1";
    FILE* pipe = ::popen(full.c_str(), "r");
    if (!pipe)
        return -1;
    std::string text;
    char buffer[4096];
    // Reading up to the end before pclose() keeps a command with much output from blocking on a
    // full pipe.
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        text.append(buffer, n);
    const int status = ::pclose(pipe);
    if (output)
        *output = text;
    // -1 stands for a shell that did not exit normally, and above for a pipe that could not be
    // opened.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int ZipTest::python(const std::string& script, std::string* output) const
{
    // Going through a file spares the script any shell quoting; each call overwrites the previous
    // script.
    write("script.py", script);
    return run("python3 script.py", output);
}

WorkingFolder::WorkingFolder(const std::string& folder)
{
    // Given no buffer, getcwd() allocates one, which is why it is freed here. The working folder
    // belongs to the whole process, so it is noted before the change for the destructor to
    // restore.
    char* current = ::getcwd(nullptr, 0);
    m_previous = current ? current : "/";
    std::free(current);
    EXPECT_EQ(::chdir(folder.c_str()), 0) << folder;
}

WorkingFolder::~WorkingFolder()
{
    (void)::chdir(m_previous.c_str());
}

std::string sampleBytes(std::size_t size, unsigned seed)
{
    // Price-like records: a slowly walking value with some noise, so that the
    // bytes compress to about a third, as real data files do.
    std::mt19937 generator(seed);
    std::string bytes;
    bytes.reserve(size);
    std::uint32_t level = 1000;
    while (bytes.size() < size) {
        // The step is -3 to +3: a remainder of 0 wraps around in unsigned arithmetic and still
        // lowers the level by 3.
        level += generator() % 7 - 3;
        const char record[8] = {'R', static_cast<char>(level), static_cast<char>(level >> 8), 0,
                                static_cast<char>(generator() % 16), 0, ';', '\n'};
        // The last record is cut to fit: a size of 10 takes 8 bytes and then 2.
        bytes.append(record, std::min<std::size_t>(sizeof record, size - bytes.size()));
    }
    return bytes;
}

std::uint32_t crcOf(const std::string& bytes)
{
    return static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

std::string deflateBytes(const std::string& bytes, int level)
{
    z_stream z{};
    // Negative window bits give raw deflate data without the zlib header and trailer, as zip
    // entries hold it.
    deflateInit2(&z, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // The bound depends on the settings made above and is large enough for a single deflate() call
    // to finish.
    std::string out(deflateBound(&z, bytes.size()), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    z.avail_in = static_cast<uInt>(bytes.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

RawEntry RawEntry::stored(std::string name, std::string content)
{
    RawEntry entry;
    entry.name = std::move(name);
    entry.crc32 = crcOf(content);
    entry.compressedSize = entry.uncompressedSize = static_cast<std::uint32_t>(content.size());
    // Moved last, because the CRC and the sizes are taken from the content.
    entry.data = std::move(content);
    return entry;
}

RawEntry RawEntry::deflated(std::string name, std::string content, int level)
{
    RawEntry entry;
    entry.name = std::move(name);
    entry.method = arkbel::kMethodDeflated;
    entry.crc32 = crcOf(content);
    entry.uncompressedSize = static_cast<std::uint32_t>(content.size());
    entry.data = deflateBytes(content, level);
    entry.compressedSize = static_cast<std::uint32_t>(entry.data.size());
    return entry;
}

namespace {

template <std::size_t N>
void append(std::string& out, const std::array<std::uint8_t, N>& bytes)
{
    out.append(reinterpret_cast<const char*>(bytes.data()), N);
}

} // namespace

std::string RawZip::build() const
{
    using namespace arkbel;
    std::string out = prefix;
    std::vector<std::uint32_t> offsets;
    for (const RawEntry& e : entries) {
        // Offsets count from the end of the prefix: behind "stub" the first entry has offset 0 but
        // lies at byte 4.
        offsets.push_back(static_cast<std::uint32_t>(out.size() - prefix.size()));
        LocalHeader local{20, e.flags, e.method, 0, 0x21, e.crc32, e.compressedSize, e.uncompressedSize,
                          static_cast<std::uint16_t>(e.name.size()),
                          static_cast<std::uint16_t>(e.localExtra.size())};
        if (e.flags & kFlagDataDescriptor)
            local.crc32 = local.compressedSize = local.uncompressedSize = 0;
        append(out, encodeLocalHeader(local));
        out += e.name + e.localExtra + e.data + e.afterData;
    }
    const auto directoryStart = static_cast<std::uint32_t>(out.size() - prefix.size());
    std::vector<std::size_t> order = centralOrder;
    // No order given means the order of the entries in the file.
    if (order.empty()) {
        for (std::size_t i = 0; i < entries.size(); ++i)
            order.push_back(i);
    }
    for (const std::size_t i : order) {
        const RawEntry& e = entries[i];
        // The offset is looked up by entry number, not by place in the directory, so a changed
        // order still points at the right local headers. A localOffset set by the test wins.
        CentralHeader central{e.versionMadeBy, 20, e.flags, e.method, 0, 0x21, e.crc32, e.compressedSize,
                              e.uncompressedSize, static_cast<std::uint16_t>(e.name.size()),
                              static_cast<std::uint16_t>(e.centralExtra.size()), 0, 0, 0,
                              e.externalAttributes, e.localOffset.value_or(offsets[i])};
        append(out, encodeCentralHeader(central));
        out += e.name + e.centralExtra;
    }
    EndRecord end;
    end.entriesOnDisk = end.totalEntries = totalEntries.value_or(static_cast<std::uint16_t>(order.size()));
    // Measured before the end record is appended, so it covers just the directory: 46 + 5 = 51
    // bytes for a lone "a.txt" without extra field.
    end.directorySize = directorySize.value_or(
        static_cast<std::uint32_t>(out.size() - prefix.size() - directoryStart));
    end.directoryOffset = directoryOffset.value_or(directoryStart);
    end.commentLength = static_cast<std::uint16_t>(comment.size());
    append(out, encodeEndRecord(end));
    return out + comment;
}
