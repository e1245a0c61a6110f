// Extracting entries to a folder, a string and a stream; hostile names and
// damaged data never change the target folder.
#include "arkbel/zip_archive.h"
#include "tests/arkbel/zip_test_support.h"

#include <QDir>

#include <zlib.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zip_extraction_test {
using namespace arkbel;

namespace {

// Builds archives byte by byte from RawZip, so that tests can store names, sizes and attributes no
// ordinary tool would write. All entries come from the one m_archive, and tests that loop close it
// before the next archive is written to the same test.zip.
class ZipExtraction : public ZipTest {
protected:
    // Writes the archive, opens it and returns its first entry.
    std::shared_ptr<ZipEntry> openFirst(const RawZip& zip)
    {
        write("test.zip", zip.build());
        EXPECT_EQ(m_archive.open(at("test.zip")), ZipStatus());
        return m_archive.files().item(0);
    }
    // Raw deflate data of `size` zero bytes, with their CRC-32.
    static std::string deflateZeros(std::size_t size, std::uint32_t& crc)
    {
        // One mebibyte of zeros is fed again and again, so that the full size is never held in
        // memory.
        const std::string chunk(std::size_t{1} << 20, '\0');
        z_stream z{};
        // Negative window bits ask zlib for raw deflate data without its own header and trailer,
        // which is the form a zip entry holds.
        deflateInit2(&z, 1, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
        std::string out;
        std::vector<char> buffer(1 << 16);
        uLong sum = crc32(0, nullptr, 0);
        // For 256 MiB and one byte, 256 rounds take a full chunk each and the last takes a single
        // byte. left is lowered before deflate runs, so it is already 0 in that last round and
        // Z_FINISH closes the stream there. A size of 0 would skip the loop and give no stream at
        // all.
        for (std::size_t left = size; left > 0 || z.avail_in > 0;) {
            const std::size_t n = std::min(left, chunk.size());
            sum = crc32(sum, reinterpret_cast<const Bytef*>(chunk.data()), static_cast<uInt>(n));
            left -= n;
            z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(chunk.data()));
            z.avail_in = static_cast<uInt>(n);
            // A completely filled buffer means that zlib may hold more output, so it is called
            // again until some room is left over.
            do {
                z.next_out = reinterpret_cast<Bytef*>(buffer.data());
                z.avail_out = static_cast<uInt>(buffer.size());
                deflate(&z, left == 0 ? Z_FINISH : Z_NO_FLUSH);
                out.append(buffer.data(), buffer.size() - z.avail_out);
            } while (z.avail_out == 0);
        }
        deflateEnd(&z);
        crc = static_cast<std::uint32_t>(sum);
        return out;
    }
    void makeFolder(const std::string& relative) { QDir().mkpath(QString::fromStdString(at(relative))); }

    // Closing it cuts off the entries it handed out: their properties stay readable, but their
    // data can no longer be extracted.
    ZipArchive m_archive;
};

} // namespace

// The same entry is extracted twice, with its folders and then without, and the final tree holds
// both files. The second call passes the folder with a slash at its end, which must not show up
// doubled in the path returned.
TEST_F(ZipExtraction, full_path_decides_whether_the_folders_of_the_name_are_made)
{
    const auto entry = openFirst({"", {RawEntry::deflated("docs/a.txt", "contents")}});
    makeFolder("out");
    std::string written;
    ASSERT_EQ(entry->extract(at("out"), written), ZipStatus());
    EXPECT_EQ(written, at("out/docs/a.txt"));
    entry->setFullPath(false);
    ASSERT_EQ(entry->extract(at("out") + "/", written), ZipStatus());
    EXPECT_EQ(written, at("out/a.txt"));
    EXPECT_EQ(tree("out"), (std::vector<std::string>{"a.txt=contents", "docs/", "docs/a.txt=contents"}));
}

TEST_F(ZipExtraction, target_folder_must_exist)
{
    const auto entry = openFirst({"", {RawEntry::stored("a.txt", "x")}});
    std::string written;
    EXPECT_EQ(entry->extract(at("missing"), written).error(), ZipError::InvalidPath);
    write("file", "not a folder");
    EXPECT_EQ(entry->extract(at("file"), written).error(), ZipError::InvalidPath);
    // Neither failure may touch the path, so a caller never sees the name of a file that was not
    // made.
    EXPECT_EQ(written, "");
}

TEST_F(ZipExtraction, directory_entry_makes_its_folder_and_names_no_file)
{
    const auto entry = openFirst({"", {RawEntry::stored("docs/", "")}});
    makeFolder("out");
    // A value set beforehand shows that the path is left alone, not merely cleared, when an entry
    // gives a folder and no file.
    std::string written = "unchanged";
    ASSERT_EQ(entry->extract(at("out"), written), ZipStatus());
    EXPECT_EQ(written, "unchanged");
    EXPECT_EQ(tree("out"), std::vector<std::string>{"docs/"});
    std::string text;
    EXPECT_EQ(entry->extractToString(text).error(), ZipError::CantExtractDirectoryToString);
    EXPECT_EQ(entry->extractToStream([](const std::uint8_t*, std::size_t) { return true; }).error(),
              ZipError::CantExtractDirectoryToStream);
}

TEST_F(ZipExtraction, existing_file_is_replaced_and_empty_entries_give_empty_files)
{
    RawZip zip{"", {RawEntry::stored("a.txt", "new"), RawEntry::deflated("empty", ""),
                    RawEntry::stored("bare", "")}};
    write("test.zip", zip.build());
    ASSERT_EQ(m_archive.open(at("test.zip")), ZipStatus());
    // This also makes the out folder, which extract needs to find. The old contents are longer
    // than the new ones, so a file overwritten without being cut short would show a rest of them.
    write("out/a.txt", "old contents");
    std::string written;
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(m_archive.files().item(i)->extract(at("out"), written), ZipStatus()) << i;
    EXPECT_EQ(tree("out"), (std::vector<std::string>{"a.txt=new", "bare=", "empty="}));
}

TEST_F(ZipExtraction, string_ends_at_the_first_zero_byte_and_stream_gets_every_byte)
{
    // The length 7 keeps the zero byte in the middle and all that follows it. With 200007 bytes in
    // total the stream needs at least four chunks of 65535 or fewer.
    const std::string data = std::string("abc\0def", 7) + sampleBytes(200000, 1);
    const auto entry = openFirst({"", {RawEntry::deflated("z.bin", data)}});
    std::string text;
    ASSERT_EQ(entry->extractToString(text), ZipStatus());
    EXPECT_EQ(text, "abc");
    std::string streamed;
    std::size_t largestChunk = 0;
    ASSERT_EQ(entry->extractToStream([&](const std::uint8_t* bytes, std::size_t count) {
        streamed.append(reinterpret_cast<const char*>(bytes), count);
        largestChunk = std::max(largestChunk, count);
        return true;
    }), ZipStatus());
    EXPECT_EQ(streamed, data);
    EXPECT_LE(largestChunk, 65535u);
    // A stream that refuses to take the bytes fails the extraction.
    EXPECT_EQ(entry->extractToStream([](const std::uint8_t*, std::size_t) { return false; }).error(),
              ZipError::ExtractFailed);
}

TEST_F(ZipExtraction, only_entries_up_to_256_mib_are_extracted_to_a_string)
{
    // Zeros, deflated a mebibyte at a time: a small archive of a large entry.
    const std::size_t size = (std::size_t{256} << 20) + 1;
    // Filled in by hand, because the usual helper would need all 256 MiB as one string.
    RawEntry huge;
    huge.name = "zeros.bin";
    huge.method = kMethodDeflated;
    huge.uncompressedSize = static_cast<std::uint32_t>(size);
    huge.data = deflateZeros(size, huge.crc32);
    huge.compressedSize = static_cast<std::uint32_t>(huge.data.size());
    const auto entry = openFirst({"", {huge}});
    std::string text = "untouched";
    EXPECT_EQ(entry->extractToString(text).error(), ZipError::ExtractFailed);
    // The refusal comes before any output, so the caller's string keeps its value. The stream
    // below takes the very same entry whole, which shows that the limit belongs to strings alone.
    EXPECT_EQ(text, "untouched");
    std::size_t streamed = 0;
    EXPECT_EQ(entry->extractToStream([&](const std::uint8_t*, std::size_t count) {
        streamed += count;
        return true;
    }), ZipStatus());
    EXPECT_EQ(streamed, size);
}

TEST_F(ZipExtraction, unsupported_method_fails_the_local_header_check)
{
    RawEntry entry = RawEntry::stored("a.bin", "data");
    // Neither stored (0) nor deflated (8). The archive still opens and lists the entry; only
    // extracting it fails.
    entry.method = 12;
    const auto file = openFirst({"", {entry}});
    makeFolder("out");
    std::string written, text;
    EXPECT_EQ(file->extract(at("out"), written).error(), ZipError::CantFindFileInArchive);
    EXPECT_EQ(file->extractToString(text).error(), ZipError::CantFindFileInArchive);
    EXPECT_TRUE(tree("out").empty());
}

TEST_F(ZipExtraction, entries_of_a_closed_archive_cannot_be_extracted)
{
    const auto entry = openFirst({"", {RawEntry::stored("a.txt", "x")}});
    ASSERT_EQ(m_archive.close(), ZipStatus());
    EXPECT_EQ(entry->index(), -1);
    EXPECT_EQ(entry->name(), "a.txt"); // the properties can still be read
    makeFolder("out");
    std::string written, text;
    // The two ways of extracting report a closed archive with different errors, and callers may
    // tell them apart, so each is pinned here.
    EXPECT_EQ(entry->extract(at("out"), written).error(), ZipError::NoZipArchiveOpened);
    EXPECT_EQ(entry->extractToString(text).error(), ZipError::CantFindFileInArchive);
    bool directory = false;
    EXPECT_EQ(entry->directory(directory).error(), ZipError::NoZipArchiveOpened);
}

TEST_F(ZipExtraction, names_that_could_leave_the_target_folder_are_refused)
{
    struct Case {
        const char* name;
        bool refusedWithFullPath;
        bool refusedWithoutFullPath;
    };
    // Without the full path only the part after the last slash or backslash counts. "C:/evil.txt"
    // then leaves evil.txt and is accepted, while "C:evil.txt" has no separator and keeps its
    // colon, and "docs/.." leaves just the two dots; both stay refused.
    const Case cases[] = {
        {"../evil.txt", true, false},      // without the folder part only evil.txt is left
        {"docs/../../evil.txt", true, false},
        {"..\\evil.txt", true, false},
        {"/tmp/evil.txt", true, false},
        {"\\evil.txt", true, false},
        {"C:/evil.txt", true, false},
        {"C:evil.txt", true, true},
        {"docs/a:b.txt", true, true},
        {"docs/..", true, true},
        {"docs/.", true, true},
        {"..", true, true},
        {"", true, true},
        {"../../evil/", true, true},        // a directory entry is always taken whole
        {"/evil/", true, true},
    };
    // The target lies one level down, so that a file escaping through a single ".." would land in
    // box and appear in its tree.
    makeFolder("box/out");
    write("box/out/keep.txt", "kept");
    for (const Case& c : cases) {
        for (const bool fullPath : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (fullPath ? " with full path" : " without full path"));
            const auto entry = openFirst({"", {RawEntry::stored(c.name, "evil")}});
            entry->setFullPath(fullPath);
            std::string written;
            const ZipStatus status = entry->extract(at("box/out"), written);
            const bool refused = fullPath ? c.refusedWithFullPath : c.refusedWithoutFullPath;
            if (refused) {
                EXPECT_EQ(status.error(), ZipError::InvalidPath);
                EXPECT_EQ(tree("box"), (std::vector<std::string>{"out/", "out/keep.txt=kept"}));
            } else {
                EXPECT_EQ(status, ZipStatus());
                EXPECT_EQ(written, at("box/out/evil.txt"));
                // Takes the file away again, since later refusals are checked against a tree that
                // holds nothing but keep.txt.
                ASSERT_EQ(::unlink(written.c_str()), 0);
            }
            (void)m_archive.close();
        }
    }
}

TEST_F(ZipExtraction, damaged_data_fails_and_leaves_the_target_as_it_was)
{
    const std::string data = sampleBytes(150000, 7);
    RawEntry badCrc = RawEntry::deflated("d/a.txt", data);
    // Flipping one bit gives a sum that is certain to differ, while the data itself stays sound.
    badCrc.crc32 ^= 1;
    RawEntry shortStream = RawEntry::deflated("d/a.txt", data);
    shortStream.data.resize(shortStream.data.size() / 2); // the deflate stream ends early
    // The header is cut down along with the data, so the archive still opens and only the deflate
    // stream is at fault.
    shortStream.compressedSize = static_cast<std::uint32_t>(shortStream.data.size());
    RawEntry sizeTooLarge = RawEntry::deflated("d/a.txt", data);
    sizeTooLarge.uncompressedSize += 10;
    RawEntry sizeTooSmall = RawEntry::deflated("d/a.txt", data);
    sizeTooSmall.uncompressedSize -= 10;
    RawEntry storedRunsOut = RawEntry::stored("d/a.txt", data);
    // The entry now offers 149900 stored bytes but still declares 150000.
    storedRunsOut.compressedSize -= 100;
    storedRunsOut.data.resize(storedRunsOut.compressedSize);
    RawEntry garbage = RawEntry::deflated("d/a.txt", data);
    // Overwrites 40 bytes inside the stream without changing its length, so all sizes still agree.
    garbage.data.replace(10, 40, std::string(40, '\xff'));
    // Stored data longer than the entry: other tools report it, so must we.
    RawEntry storedTooLong = RawEntry::stored("d/a.txt", data + "more");
    // Declares 150000 bytes where 150004 are stored, and the CRC below matches those first 150000.
    // Only the difference in length can give this entry away.
    storedTooLong.uncompressedSize -= 4;
    storedTooLong.crc32 = crcOf(data);

    write("out/d/a.txt", "the old file");
    // Holds the old file under the very name being extracted, so the comparison also proves that a
    // failed extraction does not replace it.
    const auto before = tree("out");
    for (const RawEntry& damaged :
         {badCrc, shortStream, sizeTooLarge, sizeTooSmall, storedRunsOut, garbage, storedTooLong}) {
        for (const bool fullPath : {true, false}) {
            const auto entry = openFirst({"", {damaged}});
            entry->setFullPath(fullPath);
            std::string written, text;
            EXPECT_EQ(entry->extract(at("out"), written).error(), ZipError::ExtractFailed);
            EXPECT_EQ(entry->extractToString(text).error(), ZipError::ExtractFailed);
            // No half-written file, no temporary file left, no new folder.
            EXPECT_EQ(tree("out"), before);
            // A fresh target folder stays empty: the folders made for the
            // entry are taken away again.
            makeFolder("fresh");
            EXPECT_EQ(entry->extract(at("fresh"), written).error(), ZipError::ExtractFailed);
            EXPECT_TRUE(tree("fresh").empty());
            (void)m_archive.close();
        }
    }
}

// A folder standing at an entry's name is not replaced: the extraction
// fails and leaves the folder, with what it holds, and no temporary file.
TEST_F(ZipExtraction, a_folder_at_the_name_stays_and_the_extraction_fails)
{
    // One folder holds a file and the other is empty. The empty one matters on its own, since it
    // could be removed without an error to make way for the file.
    write("out/a.txt/inside", "kept");
    makeFolder("out/empty");
    const auto before = tree("out");
    for (const char* name : {"a.txt", "empty"}) {
        const auto entry = openFirst({"", {RawEntry::stored(name, "new")}});
        std::string written;
        EXPECT_EQ(entry->extract(at("out"), written).error(), ZipError::UnableToCreateFile) << name;
        EXPECT_EQ(tree("out"), before) << name;
        (void)m_archive.close();
    }
}

// A process that dies while it writes an extracted file leaves nothing in
// the target folder: no temporary file, no part of the file under its name.
// The child dies part-way through at its file size limit (SIGXFSZ).
TEST_F(ZipExtraction, a_process_that_dies_while_it_writes_a_file_leaves_nothing_in_the_folder)
{
    makeFolder("out");
    write("out/old.txt", "the old file");
    const auto before = tree("out");
    for (const char* name : {"new.bin", "old.txt"}) {
        // Written and opened before the fork, so that the limit set in the child applies to the
        // extraction and not to building the archive.
        const auto entry = openFirst({"", {RawEntry::deflated(name, sampleBytes(4 << 20, 3))}});
        const pid_t child = ::fork();
        if (child == 0) {
            const rlimit noCore{0, 0};
            // The entry unpacks to 4 MiB, so writing it crosses this limit after a quarter. The
            // limits belong to the child alone, and the core limit of 0 keeps its death from
            // leaving a dump.
            const rlimit oneMiB{1 << 20, 1 << 20};
            ::setrlimit(RLIMIT_CORE, &noCore);
            ::setrlimit(RLIMIT_FSIZE, &oneMiB);
            std::string written;
            (void)entry->extract(at("out"), written);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A child that got through the extraction would exit with 0 and fail here, so the check
        // also proves that it really died while writing.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << name;
        EXPECT_EQ(tree("out"), before) << name;
        (void)m_archive.close();
    }
}

TEST_F(ZipExtraction, files_take_the_permission_bits_of_entries_made_on_unix_and_never_setuid_setgid_or_sticky)
{
    struct Case {
        const char* what;
        std::uint16_t madeBy;
        std::uint32_t attributes;
        mode_t mode; // before the umask
    };
    // The high byte of madeBy names the system, 3 for Unix and 11 for NTFS, and the low byte the
    // version. The upper 16 bits of the attributes hold the Unix mode: 0100755 is a regular file
    // with 0755, 0120777 a link. In 0107755 the extra 07000 are setuid, setgid and sticky, which
    // leaves 0755. Without a usable mode a file gets 0666.
    const Case cases[] = {
        {"a script made on Unix", 3 << 8 | 30, 0100755u << 16 | 0x20, 0755},
        {"a plain file made on Unix", 3 << 8 | 30, 0100644u << 16 | 0x20, 0644},
        {"setuid, setgid and sticky dropped", 3 << 8 | 20, 0107755u << 16, 0755},
        {"a read-only file made on Unix", 3 << 8 | 20, 0100444u << 16 | 0x01, 0444},
        {"made on Unix without a mode", 3 << 8 | 20, 0x20, 0666},
        {"a link made on Unix is written as a plain file", 3 << 8 | 20, 0120777u << 16, 0666},
        {"made on NTFS: the same bits are not a mode", 11 << 8 | 20, 0100755u << 16 | 0x20, 0666},
    };
    // The umask can only be read by setting it, so it is put back at once.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RawEntry entry = RawEntry::stored("tool", "#!/bin/sh\n");
        entry.versionMadeBy = c.madeBy;
        entry.externalAttributes = c.attributes;
        const auto file = openFirst({"", {entry}});
        makeFolder("out");
        std::string written;
        ASSERT_EQ(file->extract(at("out"), written), ZipStatus());
        struct stat info {};
        ASSERT_EQ(::stat(written.c_str(), &info), 0);
        // Under a umask of 022, for example, 0666 becomes 0644, while 0755 and 0444 stay as they
        // are.
        EXPECT_EQ(info.st_mode & 07777, c.mode & ~mask);
        ASSERT_EQ(m_archive.close(), ZipStatus());
        ::unlink(written.c_str());
    }
}

// The umask is the user's; even a umask of 000 gives no other user a file or
// folder to write into.
TEST_F(ZipExtraction, files_and_folders_are_never_writable_by_others_even_under_umask_000)
{
    RawEntry everyone = RawEntry::stored("sub/tool", "#!/bin/sh\n");
    everyone.versionMadeBy = 3 << 8 | 30;
    everyone.externalAttributes = 0100777u << 16;
    RawEntry plain = RawEntry::stored("notes", "text");
    plain.versionMadeBy = 11 << 8 | 20; // no Unix mode: a plain 0666 file
    makeFolder("out");
    // The umask belongs to the whole process and must be restored for later tests. The loop
    // therefore checks with EXPECT, which goes on after a failure, where ASSERT would leave before
    // the umask is set back.
    const mode_t mask = ::umask(0);
    for (const RawEntry& entry : {everyone, plain}) {
        const auto file = openFirst({"", {entry}});
        std::string written;
        EXPECT_EQ(file->extract(at("out"), written), ZipStatus());
        (void)m_archive.close();
    }
    ::umask(mask);
    const auto modeOf = [this](const char* name) {
        struct stat info {};
        // A missing file gives 0, which matches none of the modes expected below.
        return ::stat(at(name).c_str(), &info) == 0 ? info.st_mode & 07777 : 0u;
    };
    // Only the write bit for others is gone: 0777 becomes 0775 and 0666 becomes 0664, while the
    // group keeps its own.
    EXPECT_EQ(modeOf("out/sub/tool"), 0775u);
    EXPECT_EQ(modeOf("out/sub"), 0775u);
    EXPECT_EQ(modeOf("out/notes"), 0664u);
}

TEST_F(ZipExtraction, files_are_created_plain_whatever_attributes_the_archive_stores)
{
    RawEntry entry = RawEntry::stored("tool", "#!/bin/sh\n");
    // Unlike in the tests above, versionMadeBy is left as RawEntry sets it, and the mode in the
    // upper half must then count for nothing: the file comes out as 0666 less the umask, 0644
    // under 022.
    entry.externalAttributes = 0104755u << 16 | 0x02; // setuid, executable, hidden
    const auto file = openFirst({"", {entry}});
    makeFolder("out");
    const mode_t mask = ::umask(022);
    ::umask(mask);
    std::string written;
    ASSERT_EQ(file->extract(at("out"), written), ZipStatus());
    struct stat info {};
    ASSERT_EQ(::stat(written.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0666u & ~mask);
}
} // namespace zip_extraction_test
