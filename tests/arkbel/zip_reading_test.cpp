// Opening archives: finding the end record, reading the central directory,
// and refusing files that are not valid archives without touching them.
#include "arkbel/zip_archive.h"
#include "tests/arkbel/zip_test_support.h"

#include <cerrno>
#include <functional>
#include <iostream>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zip_reading_test {
using namespace arkbel;

using ZipReading = ZipTest;

TEST_F(ZipReading, empty_file_opens_as_an_archive_without_entries)
{
    write("empty.zip", "");
    ZipArchive archive;
    ASSERT_EQ(archive.open(at("empty.zip")), ZipStatus());
    EXPECT_EQ(archive.files().count(), 0);
    EXPECT_EQ(archive.files().item(0), nullptr);
}

TEST_F(ZipReading, missing_file_gives_the_system_text_and_an_empty_name)
{
    ZipArchive archive;
    const ZipStatus status = archive.open(at("missing.zip"));
    EXPECT_EQ(status.error(), ZipError::SystemError);
    EXPECT_EQ(status.message(), "No such file or directory");
    EXPECT_EQ(archive.name(), "");
    EXPECT_FALSE(archive.isOpen());
}

TEST_F(ZipReading, files_that_are_not_archives_are_refused_and_closed)
{
    const std::string good = RawZip{"", {RawEntry::stored("a.txt", "abc")}}.build();
    RawZip tooLargeDirectory{"", {RawEntry::stored("a.txt", "abc")}};
    tooLargeDirectory.directorySize = 4000;
    RawZip tooManyEntries{"", {RawEntry::stored("a.txt", "abc")}};
    tooManyEntries.totalEntries = 2;
    const std::size_t central = good.size() - 22 - 46 - 5;
    std::string nameBeyondDirectory = good;
    nameBeyondDirectory[central + 28] = 100; // the name would run into the end record
    std::string badCentralSignature = good;
    badCentralSignature[central + 3] = 9;
    std::string commentCutShort = good;
    commentCutShort[good.size() - 2] = 40; // claims a comment the file does not hold

    const std::vector<std::pair<const char*, std::string>> cases = {
        {"shorter than an end record", std::string("PK\x05\x06", 4) + std::string(10, '\0')},
        {"text file", "This is no archive, just some text.\n"},
        {"directory larger than the bytes before it", tooLargeDirectory.build()},
        {"more entries than headers", tooManyEntries.build()},
        {"name running past the directory", nameBeyondDirectory},
        {"central header without its signature", badCentralSignature},
        {"comment longer than the file", commentCutShort},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        write("bad.zip", bytes);
        ZipArchive archive;
        EXPECT_EQ(archive.open(at("bad.zip")).error(), ZipError::InvalidZipFile);
        EXPECT_EQ(archive.name(), at("bad.zip"));
        // The file is closed: nothing may now write to it.
        EXPECT_FALSE(archive.isOpen());
        EXPECT_EQ(archive.files().count(), 0);
        write("source.txt", "x");
        auto entry = std::make_shared<ZipEntry>();
        (void)entry->setName(at("source.txt"));
        EXPECT_EQ(archive.files().add(entry).error(), ZipError::NoValidZipfile);
        (void)archive.setComment("changed");
        EXPECT_EQ(archive.files().remove(0), ZipStatus());
        (void)archive.close();
        EXPECT_EQ(read("bad.zip"), bytes);
    }
}

TEST_F(ZipReading, overlapping_entries_are_refused_as_an_invalid_archive)
{
    // Two central headers that point at one local header: the classic zip
    // bomb, where a few bytes of deflate data expand once per entry.
    RawZip shared{"", {RawEntry::deflated("a", std::string(100000, 'a')), RawEntry::stored("b", "b")}};
    shared.entries[1].localOffset = 0;
    shared.entries[1].name = "a"; // same name length as the local header
    // An entry whose data swallow the next entry's local header.
    RawZip swallowing{"", {RawEntry::stored("a", "1234"), RawEntry::stored("b", "5678")}};
    swallowing.entries[0].compressedSize = swallowing.entries[0].uncompressedSize = 40;

    for (const RawZip& zip : {shared, swallowing}) {
        write("bomb.zip", zip.build());
        ZipArchive archive;
        EXPECT_EQ(archive.open(at("bomb.zip")).error(), ZipError::InvalidZipFile);
    }
}

TEST_F(ZipReading, data_in_front_of_the_archive_moves_every_offset)
{
    RawZip zip{std::string(100, 'S'), {RawEntry::stored("a.txt", "first"), RawEntry::deflated("b.txt", "second")}};
    write("stub.zip", zip.build());
    ZipArchive archive;
    ASSERT_EQ(archive.open(at("stub.zip")), ZipStatus());
    EXPECT_EQ(archive.files().baseOffset(), 100u);
    std::string text;
    ASSERT_EQ(archive.files().item(0)->extractToString(text), ZipStatus());
    EXPECT_EQ(text, "first");
    ASSERT_EQ(archive.files().item(1)->extractToString(text), ZipStatus());
    EXPECT_EQ(text, "second");
}

TEST_F(ZipReading, longest_comment_is_found_and_read_whole)
{
    // The comment holds the first bytes of an end record signature, so the
    // search must not stop at a partial match.
    std::string comment(65535, 'c');
    comment.replace(100, 3, "PK\x05");
    write("comment.zip", RawZip{"", {RawEntry::stored("a.txt", "abc")}, comment}.build());
    ZipArchive archive;
    ASSERT_EQ(archive.open(at("comment.zip")), ZipStatus());
    EXPECT_EQ(archive.comment(), comment);
    EXPECT_EQ(archive.files().count(), 1);
}

TEST_F(ZipReading, local_headers_that_differ_from_central_ones_within_the_rules)
{
    // Sizes after the data (flag bit 3): the local header carries zeros.
    RawEntry descriptor = RawEntry::deflated("d.txt", "with a data descriptor");
    descriptor.flags = kFlagDataDescriptor;
    descriptor.afterData = std::string("PK\x07\x08", 4) + std::string(12, '\0');
    // A local extra field longer than the central one.
    RawEntry extra = RawEntry::stored("e.txt", "after a long extra field");
    extra.localExtra = std::string(37, 'x');
    write("mixed.zip", RawZip{"", {descriptor, extra}}.build());

    ZipArchive archive;
    ASSERT_EQ(archive.open(at("mixed.zip")), ZipStatus());
    std::string text;
    ASSERT_EQ(archive.files().item(0)->extractToString(text), ZipStatus());
    EXPECT_EQ(text, "with a data descriptor");
    ASSERT_EQ(archive.files().item(1)->extractToString(text), ZipStatus());
    EXPECT_EQ(text, "after a long extra field");
}

TEST_F(ZipReading, names_are_utf8_with_flag_11_and_code_page_437_without_it)
{
    struct Case {
        const char* stored;
        std::uint16_t flags;
        const char* text;
    };
    const Case cases[] = {
        {"caf\x82 \x9c" "5.txt", 0, "café £5.txt"},
        {"caf\xc3\xa9 \xc2\xa3" "5.txt", kFlagUtf8, "café £5.txt"},
        {"\xb0\xe1\xff.txt", 0, "░ß\u00a0.txt"},
        {"plain.txt", 0, "plain.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        RawEntry entry = RawEntry::stored(c.stored, "x");
        entry.flags = c.flags;
        write("a.zip", RawZip{"", {entry}}.build());
        ZipArchive archive;
        ASSERT_EQ(archive.open(at("a.zip")), ZipStatus());
        EXPECT_EQ(archive.files().item(0)->name(), c.text);
        std::string written;
        ASSERT_EQ(run("rm -rf out && mkdir out"), 0);
        ASSERT_EQ(archive.files().item(0)->extract(at("out"), written), ZipStatus());
        EXPECT_EQ(tree("out"), std::vector<std::string>{std::string(c.text) + "=x"});
        // A directory written back keeps the bytes the names are stored as.
        ASSERT_EQ(archive.setComment("changed"), ZipStatus());
        ASSERT_EQ(archive.close(), ZipStatus());
        ASSERT_EQ(archive.open(at("a.zip")), ZipStatus());
        EXPECT_EQ(archive.files().item(0)->name(), c.text);
        EXPECT_EQ(archive.files().item(0)->header().flags, c.flags);
    }
}

TEST_F(ZipReading, entries_keep_their_central_header_fields)
{
    RawEntry entry = RawEntry::deflated("docs/a.txt", "some text");
    entry.centralExtra = "XY";
    write("a.zip", RawZip{"", {entry}}.build());
    ZipArchive archive;
    ASSERT_EQ(archive.open(at("a.zip")), ZipStatus());
    const auto file = archive.files().item(0);
    EXPECT_EQ(file->name(), "docs/a.txt");
    EXPECT_EQ(file->index(), 0);
    EXPECT_TRUE(file->fullPath());
    EXPECT_EQ(file->level(), 1);
    EXPECT_EQ(file->crc32(), crcOf("some text"));
    EXPECT_EQ(file->uncompressedSize(), 9u);
    EXPECT_EQ(file->compressedSize(), entry.data.size());
    EXPECT_EQ(file->extraField(), "XY");
    bool directory = true;
    ASSERT_EQ(file->directory(directory), ZipStatus());
    EXPECT_FALSE(directory);
}

TEST_F(ZipReading, read_only_file_opens_read_only_and_refuses_every_change)
{
    write("source.txt", "data");
    write("ro.zip", RawZip{"", {RawEntry::stored("a.txt", "abc")}}.build());
    const std::string before = read("ro.zip");
    ASSERT_EQ(::chmod(at("ro.zip").c_str(), 0444), 0);

    ZipArchive archive;
    ASSERT_EQ(archive.open(at("ro.zip")), ZipStatus());
    EXPECT_TRUE(archive.readOnly());
    auto entry = std::make_shared<ZipEntry>();
    (void)entry->setName(at("source.txt"));
    EXPECT_EQ(archive.files().add(entry).error(), ZipError::CompressFailed);
    EXPECT_EQ(archive.files().remove(0).error(), ZipError::SystemError);
    EXPECT_EQ(archive.files().count(), 1); // the list is kept as it was
    EXPECT_EQ(archive.close(), ZipStatus());
    EXPECT_FALSE(archive.readOnly());
    EXPECT_EQ(read("ro.zip"), before);
}

TEST_F(ZipReading, the_list_enumerates_itself_in_archive_order)
{
    write("three.zip", RawZip{"", {RawEntry::stored("a", "1"), RawEntry::stored("b", "2"),
                                   RawEntry::stored("c", "3")}}.build());
    ZipArchive archive;
    ASSERT_EQ(archive.open(at("three.zip")), ZipStatus());
    ZipEntryList& files = archive.files();
    files.resetEnumeration();
    EXPECT_EQ(files.next()->name(), "a");
    // Removing the entry that comes next: the enumeration goes on after it.
    ASSERT_EQ(files.remove(1), ZipStatus());
    EXPECT_EQ(files.next()->name(), "c");
    EXPECT_EQ(files.next(), nullptr);
    files.resetEnumeration();
    EXPECT_TRUE(files.skip());  // past "a" to "c"
    EXPECT_FALSE(files.skip()); // past "c" to the end
    files.resetEnumeration();
    EXPECT_EQ(files.next()->name(), "a");
    // The same object comes back on every look-up.
    EXPECT_EQ(files.item(0), files.item(0));
}
// An archive that this process may read but not write, for a reason other
// than the read-only attribute, opens for reading: its entries are listed and
// extracted, it does not count as read-only, and a change fails with the
// system's refusal and leaves the file as it was. Each case runs in a child
// process that takes away its own right to write the file: as another user
// (the archive belongs to the test's user, mode 0644), or behind a read-only
// mount of its folder (in a mount namespace of the child's own).
namespace {
constexpr int kCannotRefuse = 77; // the child could not take the right away
constexpr uid_t kOtherUser = 65534;

bool becomeAnotherUser(const std::string&) { return ::setgid(kOtherUser) == 0 && ::setuid(kOtherUser) == 0; }

bool mountFolderReadOnly(const std::string& folder)
{
    return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0
           && ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) == 0
           && ::mount(nullptr, folder.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0;
}

// Opens "shared.zip" in `folder` after `refuse` took the right to write it;
// 0 when everything went as it should, else the number of the step that did not.
int readWithoutWriteAccess(const std::string& folder, const std::function<bool(const std::string&)>& refuse,
                           const std::string& expectedRefusal)
{
    if (::chdir(folder.c_str()) != 0 || !refuse(folder))
        return kCannotRefuse;
    // Entered again, so that a mount made over the folder is the one used;
    // another user may not pass the folders above it, and stays where it is.
    if (::chdir(folder.c_str()) != 0 && errno != EACCES)
        return kCannotRefuse;
    if (::access("shared.zip", W_OK) == 0)
        return kCannotRefuse;
    ZipArchive archive;
    if (!archive.open("shared.zip").ok())
        return 1;
    if (archive.readOnly() || archive.files().count() != 1)
        return 2;
    std::string text;
    if (!archive.files().item(0)->extractToString(text).ok() || text != "abc")
        return 3;
    const ZipStatus removal = archive.files().remove(0);
    if (removal.error() != ZipError::SystemError || removal.message() != expectedRefusal)
        return 4;
    if (!archive.close().ok())
        return 5;
    return 0;
}

int exitCodeOf(const std::function<int()>& body)
{
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(body());
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
} // namespace

TEST_F(ZipReading, archive_the_process_may_not_write_opens_for_reading_and_refuses_changes)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "taking the right to write away needs a process that may change its user or its mounts";
    struct Case {
        const char* what;
        std::function<bool(const std::string&)> refuse;
        const char* refusal;
    };
    const std::vector<Case> cases = {
        {"another user's file", becomeAnotherUser, "Permission denied"},
        {"a read-only file system", mountFolderReadOnly, "Read-only file system"},
    };
    const std::string archiveBytes = RawZip{"", {RawEntry::stored("a.txt", "abc")}}.build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write("shared/shared.zip", archiveBytes);
        ASSERT_EQ(::chmod(at("shared").c_str(), 0755), 0);
        ASSERT_EQ(::chmod(at("shared/shared.zip").c_str(), 0644), 0);
        const int code = exitCodeOf([&] { return readWithoutWriteAccess(at("shared"), c.refuse, c.refusal); });
        if (code == kCannotRefuse) {
            std::cout << "[ SKIPPED  ] " << c.what << ": this process may not take the right to write away\n";
            continue;
        }
        EXPECT_EQ(code, 0);
        EXPECT_EQ(read("shared/shared.zip"), archiveBytes);
    }
}

} // namespace zip_reading_test
