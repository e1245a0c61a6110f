// Creating archives, adding entries and writing the directory back.
#include "arkbel/dos_time.h"
#include "arkbel/zip_archive.h"
#include "tests/arkbel/zip_test_support.h"

#include <QDir>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zip_writing_test {
using namespace arkbel;

namespace {

class ZipWriting : public ZipTest {
protected:
    // Adds one file by name to the open archive, without its folder.
    ZipStatus addFile(const std::string& relative, int level = 1)
    {
        // The two flags are "keep the folder part" and "replace an entry of the same name", both
        // off. As the path is absolute, the entry for "other/a.txt" is stored as plain "a.txt". An
        // absolute path is not what the skip rule matches, so adding the same file twice through
        // this helper replaces the entry instead of skipping it.
        return m_archive.files().addFileByName(at(relative), level, false, false);
    }
    // Reads the header from the file on disk, so the tests call it after close() has succeeded.
    // The signature is checked before decoding, so that a wrong offset shows up as such and not as
    // odd field values.
    LocalHeader localHeaderAt(const std::string& archive, std::size_t offset)
    {
        const std::string bytes = read(archive);
        EXPECT_GE(bytes.size(), offset + kLocalHeaderSize);
        EXPECT_TRUE(hasSignature(reinterpret_cast<const std::uint8_t*>(bytes.data() + offset), kLocalHeaderSignature));
        return decodeLocalHeader(reinterpret_cast<const std::uint8_t*>(bytes.data() + offset));
    }
    // The end record has 22 fixed bytes and the comment follows it, so its start is counted back
    // from the end of the file. With a comment of 15 bytes it starts 37 bytes before the end;
    // `commentLength` must therefore be the exact length written.
    EndRecord endRecordOf(const std::string& archive, std::size_t commentLength = 0)
    {
        const std::string bytes = read(archive);
        return decodeEndRecord(reinterpret_cast<const std::uint8_t*>(bytes.data() + bytes.size() - 22 - commentLength));
    }

    // Tests create, close and reopen archives on this one object, so they also check that nothing
    // of an earlier archive carries over into the next.
    ZipArchive m_archive;
};

} // namespace

TEST_F(ZipWriting, level_zero_gives_a_deflated_entry_of_version_20_without_flags)
{
    write("a.txt", sampleBytes(5000, 1));
    ASSERT_EQ(m_archive.create(at("new.zip")), ZipStatus());
    ASSERT_EQ(addFile("a.txt", 0), ZipStatus());
    ASSERT_EQ(m_archive.close(), ZipStatus());

    const LocalHeader local = localHeaderAt("new.zip", 0);
    // With no flags set, bit 3 is clear too: no data descriptor follows the data, so the CRC and
    // sizes must stand in the local header itself.
    EXPECT_EQ(local.versionNeeded, 20);
    EXPECT_EQ(local.flags, 0);
    EXPECT_EQ(local.method, 8);
    // The CRC is that of the file's own bytes, not of the deflate data made from them.
    EXPECT_EQ(local.crc32, crcOf(read("a.txt")));
    EXPECT_EQ(local.uncompressedSize, 5000u);
    EXPECT_GT(local.compressedSize, 5000u); // stored blocks inside deflate data
    EXPECT_EQ(local.extraLength, 0);

    // Opening the archive again makes the following checks look at the directory that was written
    // to disk, not at the entry as it was built in memory.
    ASSERT_EQ(m_archive.open(at("new.zip")), ZipStatus());
    const CentralHeader& central = m_archive.files().item(0)->header();
    EXPECT_EQ(central.versionMadeBy, 3 << 8 | 20); // made on Unix, version 2.0
    EXPECT_EQ(central.internalAttributes, 0);      // binary: no tool may convert line ends
    // The permissions of the test file depend on the umask, so the expected mode is read from the
    // file. With mode 0644 the upper half is 0100644, and the whole field is 0x81A40020.
    struct stat info {};
    ASSERT_EQ(::stat(at("a.txt").c_str(), &info), 0);
    // The file's type and mode above, an archived file below.
    EXPECT_EQ(central.externalAttributes, (S_IFREG | (info.st_mode & 0777)) << 16 | 0x20u);
    EXPECT_EQ(m_archive.files().item(0)->name(), "a.txt");
}

TEST_F(ZipWriting, level_is_recorded_in_the_flags_and_bad_levels_fail)
{
    // Bits 1 and 2 of the flags tell how hard deflate worked: both for level 1 (6), bit 2 alone
    // for level 2 (4), bit 1 alone for levels 8 and 9 (2), none for the others. Level -1 is zlib's
    // default level.
    const std::pair<int, int> flagsForLevel[] = {{-1, 0}, {0, 0}, {1, 6}, {2, 4}, {3, 0}, {5, 0}, {8, 2}, {9, 2}};
    write("a.txt", sampleBytes(3000, 2));
    for (const auto& [level, flags] : flagsForLevel) {
        SCOPED_TRACE(level);
        ASSERT_EQ(m_archive.create(at("new.zip")), ZipStatus());
        ASSERT_EQ(addFile("a.txt", level), ZipStatus());
        // The flags stand in two places, the entry's own header and the local header in the file.
        // Both are compared, as they must agree.
        EXPECT_EQ(m_archive.files().item(0)->header().flags, flags);
        ASSERT_EQ(m_archive.close(), ZipStatus());
        EXPECT_EQ(localHeaderAt("new.zip", 0).flags, flags);
    }

    ASSERT_EQ(m_archive.create(at("new.zip")), ZipStatus());
    ASSERT_EQ(addFile("a.txt", 1), ZipStatus());
    // Level 10 lies above zlib's highest, 9. The name is already stored, so this call first
    // removes the good entry and then fails, which leaves the archive empty.
    const ZipStatus status = addFile("a.txt", 10);
    EXPECT_EQ(status.message(), "Error occured during compressing");
    EXPECT_EQ(m_archive.files().count(), 0); // the old entry was replaced before the failure
    // Now a failure for a name that replaces nothing, followed by a good try of the same file: the
    // failed one must not block it.
    write("b.txt", "b");
    EXPECT_EQ(addFile("b.txt", 10).error(), ZipError::CompressFailed);
    ASSERT_EQ(addFile("b.txt", 6), ZipStatus());
    ASSERT_EQ(m_archive.close(), ZipStatus());
    // The failed attempts left no bytes behind: the entry starts the file.
    EXPECT_EQ(m_archive.open(at("new.zip")), ZipStatus());
    EXPECT_EQ(m_archive.files().count(), 1);
    // Both the removed "a.txt" and the failed attempts came before "b.txt". Had any of their bytes
    // stayed, its header would start above 0.
    EXPECT_EQ(m_archive.files().item(0)->header().localHeaderOffset, 0u);
}

TEST_F(ZipWriting, adding_a_stored_name_again_replaces_the_entry_which_moves_last)
{
    write("a.txt", "first a");
    write("b.txt", "b");
    write("other/a.txt", "second a");
    ASSERT_EQ(m_archive.create(at("new.zip")), ZipStatus());
    ASSERT_EQ(addFile("a.txt"), ZipStatus());
    ASSERT_EQ(addFile("b.txt"), ZipStatus());
    // This is stored as "a.txt" as well. The list goes from a, b to b, a: the old entry is taken
    // out and the new one is appended, so the indexes of later entries shift down by one.
    ASSERT_EQ(addFile("other/a.txt"), ZipStatus());
    ASSERT_EQ(m_archive.files().count(), 2);
    EXPECT_EQ(m_archive.files().item(0)->name(), "b.txt");
    EXPECT_EQ(m_archive.files().item(1)->name(), "a.txt");
    std::string text;
    // Extraction works on the archive still being written, before close().
    ASSERT_EQ(m_archive.files().item(1)->extractToString(text), ZipStatus());
    EXPECT_EQ(text, "second a");
}

TEST_F(ZipWriting, add_by_name_refreshes_or_skips_an_entry_of_the_same_name)
{
    write("a.txt", "old");
    // An entry is skipped only when the name as given equals a stored name. That is why the test
    // needs relative names: "a.txt" matches the entry "a.txt", while the absolute path that
    // addFile() passes would replace it.
    const WorkingFolder folder(root().toStdString()); // names relative to the folder
    ASSERT_EQ(m_archive.create(at("new.zip")), ZipStatus());
    ZipEntryList& files = m_archive.files();
    ASSERT_EQ(files.addFileByName("a.txt", 1, false, false), ZipStatus());
    write("a.txt", "new");
    // Skipping counts as success, so the status alone does not tell whether the file was added;
    // the old contents show that it was not.
    ASSERT_EQ(files.addFileByName("a.txt", 1, false, false), ZipStatus());
    std::string text;
    ASSERT_EQ(files.item(0)->extractToString(text), ZipStatus());
    EXPECT_EQ(text, "old");
    // The last argument asks for a refresh: the same name now replaces the entry, and the count
    // stays at one.
    ASSERT_EQ(files.addFileByName("a.txt", 1, false, true), ZipStatus());
    ASSERT_EQ(files.count(), 1);
    ASSERT_EQ(files.item(0)->extractToString(text), ZipStatus());
    EXPECT_EQ(text, "new");
}

TEST_F(ZipWriting, add_by_name_takes_wildcards_and_reports_what_it_cannot_find)
{
    write("in/a.txt", "a");
    write("in/b.txt", "b");
    write("in/c.dat", "c");
    QDir().mkpath(QString::fromStdString(at("in/sub.txt")));
    // The list belongs to the archive object and is there before any archive is open. The
    // reference stays usable across create(); until then, adding reports NotApplied.
    ZipEntryList& files = m_archive.files();
    EXPECT_EQ(files.addFileByName(at("in/a.txt"), 1, false, false).error(), ZipError::NotApplied);
    ASSERT_EQ(m_archive.create(at("new.zip")), ZipStatus());
    ASSERT_EQ(files.addFileByName(at("in/*.txt"), 1, false, false), ZipStatus());
    std::vector<std::string> names;
    for (int i = 0; i < files.count(); ++i)
        names.push_back(files.item(i)->name());
    // The order in which a wildcard finds files is not part of what is tested, so the names are
    // sorted before they are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a.txt", "b.txt"})); // the folder sub.txt is no match
    // A pattern that matches nothing is an error, and its message repeats the pattern as it was
    // given.
    const ZipStatus status = files.addFileByName(at("in/*.none"), 1, false, false);
    EXPECT_EQ(status.message(), "Could not find file " + at("in/*.none"));
}

TEST_F(ZipWriting, full_path_keeps_the_folder_part_in_the_stored_name)
{
    write("docs/x/f.txt", "deep");
    const WorkingFolder folder(root().toStdString());
    ASSERT_EQ(m_archive.create(at("new.zip")), ZipStatus());
    ASSERT_EQ(m_archive.files().addFileByName("docs/x/f.txt", 6, true, false), ZipStatus());
    // The stored name is the path just as given, so an absolute path stays absolute in the
    // archive. The two names differ, so the same file gives two entries and neither replaces the
    // other.
    ASSERT_EQ(m_archive.files().addFileByName(at("docs/x/f.txt"), 6, true, false), ZipStatus());
    EXPECT_EQ(m_archive.files().item(0)->name(), "docs/x/f.txt");
    EXPECT_EQ(m_archive.files().item(1)->name(), at("docs/x/f.txt"));
}

TEST_F(ZipWriting, comment_follows_the_end_record_and_is_not_counted_in_the_directory)
{
    write("a.txt", "a");
    ASSERT_EQ(m_archive.create(at("new.zip")), ZipStatus());
    ASSERT_EQ(addFile("a.txt"), ZipStatus());
    ASSERT_EQ(m_archive.setComment("Backup of today"), ZipStatus());
    ASSERT_EQ(m_archive.close(), ZipStatus());
    const std::string bytes = read("new.zip");
    EXPECT_EQ(bytes.substr(bytes.size() - 15), "Backup of today");
    const EndRecord end = endRecordOf("new.zip", 15);
    // One central header of 46 fixed bytes plus the 5 bytes of "a.txt" make 51. Counting the
    // archive comment too would give 66, and readers would look for the directory in the wrong
    // place.
    EXPECT_EQ(end.directorySize, 46u + 5u);
    EXPECT_EQ(end.commentLength, 15);
    EXPECT_EQ(end.totalEntries, 1);

    // A new archive on the same object starts without the comment.
    ASSERT_EQ(m_archive.open(at("new.zip")), ZipStatus());
    EXPECT_EQ(m_archive.comment(), "Backup of today");
    ASSERT_EQ(m_archive.close(), ZipStatus());
    // open() has just loaded the first archive's comment into the object, so create() has to clear
    // it.
    ASSERT_EQ(m_archive.create(at("second.zip")), ZipStatus());
    EXPECT_EQ(m_archive.comment(), "");
    ASSERT_EQ(addFile("a.txt"), ZipStatus());
    ASSERT_EQ(m_archive.close(), ZipStatus());
    EXPECT_EQ(m_archive.open(at("second.zip")), ZipStatus());
    // Offsets start again from 0 as well, although the object has already written another archive.
    EXPECT_EQ(m_archive.files().item(0)->header().localHeaderOffset, 0u);
    EXPECT_EQ(m_archive.comment(), "");
}

TEST_F(ZipWriting, folder_gives_an_entry_of_no_bytes_whose_name_ends_with_a_slash)
{
    QDir().mkpath(QString::fromStdString(at("folder/inner")));
    const WorkingFolder folder(root().toStdString());
    // Any number of slashes at the end of the given path becomes exactly one in the stored name,
    // and one is added where there is none.
    const std::pair<const char*, const char*> storedFor[] = {
        {"folder", "folder/"}, {"folder/inner//", "folder/inner/"}, {"folder/inner", "folder/inner/"}};
    for (const auto& [path, stored] : storedFor) {
        SCOPED_TRACE(path);
        ASSERT_EQ(m_archive.create(at("new.zip")), ZipStatus());
        ASSERT_EQ(m_archive.files().addFileByName(path, 1, true, false), ZipStatus());
        const auto entry = m_archive.files().item(0);
        EXPECT_EQ(entry->name(), stored);
        EXPECT_EQ(entry->uncompressedSize(), 0u);
        EXPECT_EQ(entry->crc32(), 0u);
        EXPECT_EQ(entry->header().method, kMethodDeflated);
        // The lower half holds the MS-DOS attributes, where 0x10 marks a folder; the upper half
        // holds the Unix mode. Both must say "folder", as tools differ in which half they read.
        EXPECT_EQ(entry->header().externalAttributes & 0xFFFF, 0x10u);
        EXPECT_TRUE(S_ISDIR(entry->header().externalAttributes >> 16));
        bool isDirectory = false;
        ASSERT_EQ(entry->directory(isDirectory), ZipStatus());
        EXPECT_TRUE(isDirectory);
        // The archive must be closed before unzip reads it, as the directory has to be in the file
        // by then.
        ASSERT_EQ(m_archive.close(), ZipStatus());
        // The deflate data of nothing: a deflated entry without any data fails unzip's test.
        std::string output;
        EXPECT_EQ(run("unzip -t new.zip", &output), 0) << output;
    }
    // Without its folder part a folder is stored under its own name.
    ASSERT_EQ(m_archive.create(at("new.zip")), ZipStatus());
    // The slash at the end is dropped before the last part of the path is taken, otherwise the
    // name would come out empty.
    ASSERT_EQ(m_archive.files().addFileByName("folder/inner/", 1, false, false), ZipStatus());
    EXPECT_EQ(m_archive.files().item(0)->name(), "inner/");
}

TEST_F(ZipWriting, entry_in_an_archive_keeps_its_name_comment_and_level)
{
    write("a.txt", "a");
    ASSERT_EQ(m_archive.create(at("new.zip")), ZipStatus());
    auto entry = std::make_shared<ZipEntry>();
    // Before the entry is added, its name is the path of the source file. add() reads the file
    // from there and then shortens the name in this same object to "a.txt".
    ASSERT_EQ(entry->setName(at("a.txt")), ZipStatus());
    ASSERT_EQ(entry->setComment("note"), ZipStatus());
    ASSERT_EQ(m_archive.files().add(entry), ZipStatus());
    EXPECT_EQ(entry->name(), "a.txt");
    EXPECT_EQ(entry->index(), 0);
    // Once the entry is in an archive these setters change nothing and report NotApplied; the
    // getters below confirm the old values.
    EXPECT_EQ(entry->setName("other").error(), ZipError::NotApplied);
    EXPECT_EQ(entry->setComment("other").error(), ZipError::NotApplied);
    EXPECT_EQ(entry->setLevel(9).error(), ZipError::NotApplied);
    EXPECT_EQ(entry->name(), "a.txt");
    EXPECT_EQ(entry->comment(), "note");
    // No level was set before adding, so 1 is the default and not the refused 9.
    EXPECT_EQ(entry->level(), 1);
    // Nor can it be added to an archive a second time.
    ZipArchive other;
    ASSERT_EQ(other.create(at("other.zip")), ZipStatus());
    EXPECT_EQ(other.files().add(entry).error(), ZipError::NoZipArchiveOpened);
    // The entry's own archive refuses it with the same error as a foreign one, and does not treat
    // it as a replacement for the entry of that name.
    EXPECT_EQ(m_archive.files().add(entry).error(), ZipError::NoZipArchiveOpened);
    EXPECT_EQ(m_archive.files().count(), 1);
}

TEST_F(ZipWriting, missing_source_and_closed_archive_are_reported)
{
    auto entry = std::make_shared<ZipEntry>();
    (void)entry->setName(at("missing.txt"));
    // Both the archive and the source are unusable here; the message shows that the archive is
    // checked first.
    EXPECT_EQ(m_archive.files().add(entry).message(), "No valid zipfile");
    ASSERT_EQ(m_archive.create(at("new.zip")), ZipStatus());
    EXPECT_EQ(m_archive.files().add(entry).message(), "Can't open file");
    // A failed add leaves the entry outside the archive with its full source path, so the same
    // object can be added again, as this test does after create().
    EXPECT_FALSE(entry->inArchive());
    EXPECT_EQ(entry->name(), at("missing.txt"));
}

// A new archive takes the place of a file or link at its name, never the
// file a link leads to (nor a file made where a link to nothing leads); a
// folder at the name is refused and stays.
TEST_F(ZipWriting, create_makes_a_new_file_and_never_follows_a_link_at_the_name)
{
    write("outside/victim", "9 bytes !");
    ASSERT_EQ(::symlink(at("outside/victim").c_str(), at("linked.zip").c_str()), 0);
    ASSERT_EQ(::symlink(at("outside/unmade").c_str(), at("dangling.zip").c_str()), 0);
    write("old.zip", "old bytes");
    // The three names are a link to an existing file, a link to nothing and an ordinary file; each
    // must end up as a new regular file.
    for (const char* name : {"linked.zip", "dangling.zip", "old.zip"}) {
        SCOPED_TRACE(name);
        ASSERT_EQ(m_archive.create(at(name)), ZipStatus());
        write("a.txt", "a");
        ASSERT_EQ(addFile("a.txt"), ZipStatus());
        ASSERT_EQ(m_archive.close(), ZipStatus());
        struct stat info {};
        // lstat() looks at the name itself. stat() would follow a link and report a regular file
        // even if the link were still there.
        ASSERT_EQ(::lstat(at(name).c_str(), &info), 0);
        EXPECT_TRUE(S_ISREG(info.st_mode));
        ASSERT_EQ(m_archive.open(at(name)), ZipStatus());
        EXPECT_EQ(m_archive.files().count(), 1);
        ASSERT_EQ(m_archive.close(), ZipStatus());
    }
    EXPECT_EQ(read("outside/victim"), "9 bytes !");
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(at("outside/unmade"))));

    // The folder is given a folder inside it, so that the check below also shows that its contents
    // were kept.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(at("folder.zip/inner"))));
    EXPECT_FALSE(m_archive.create(at("folder.zip")).ok());
    EXPECT_TRUE(QFileInfo(QString::fromStdString(at("folder.zip/inner"))).isDir());
}

TEST_F(ZipWriting, files_of_four_gibibytes_fail_cleanly)
{
    // A sparse file: no disk space and no time is spent on its zeros.
    const int fd = ::open(at("huge.bin").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    // 1 << 32 is 4294967296, one more than the 32-bit size fields of the headers can hold. The
    // off_t operand matters, as shifting a plain int by 32 is undefined.
    ASSERT_EQ(::ftruncate(fd, off_t{1} << 32), 0);
    ::close(fd);
    write("small.txt", "small");
    ASSERT_EQ(m_archive.create(at("new.zip")), ZipStatus());
    ASSERT_EQ(addFile("small.txt"), ZipStatus());
    EXPECT_EQ(addFile("huge.bin").error(), ZipError::CompressFailed);
    // The failed entry must not spoil the archive: it still closes, and opens again with the small
    // file alone.
    ASSERT_EQ(m_archive.close(), ZipStatus());
    ASSERT_EQ(m_archive.open(at("new.zip")), ZipStatus());
    EXPECT_EQ(m_archive.files().count(), 1);
}

TEST_F(ZipWriting, modification_time_is_the_file_time_in_utc_as_dos_time)
{
    write("a.txt", "a");
    // 2004-03-07 13:45:31 UTC; DOS time keeps even seconds.
    const timespec times[2] = {{1078667131, 0}, {1078667131, 0}};
    // The two times are last access and last modification; the second is the one that counts here.
    ASSERT_EQ(::utimensat(AT_FDCWD, at("a.txt").c_str(), times, 0), 0);
    ASSERT_EQ(m_archive.create(at("new.zip")), ZipStatus());
    ASSERT_EQ(addFile("a.txt"), ZipStatus());
    const auto entry = m_archive.files().item(0);
    // The date packs years since 1980, month and day: 24 << 9 | 3 << 5 | 7 = 12391.
    EXPECT_EQ(entry->header().date, (2004 - 1980) << 9 | 3 << 5 | 7);
    // The time packs hours, minutes and half seconds: 31 / 2 gives 15, which reads back as 30
    // seconds. That is why the expected date below uses 30 and not 31.
    EXPECT_EQ(entry->header().time, 13 << 11 | 45 << 5 | 15);
    // 38053 is 7 March 2004 as an OLE date.
    EXPECT_DOUBLE_EQ(entry->modificationDate(), 38053.0 + (13 * 3600 + 45 * 60 + 30) / 86400.0);
    // Unlike name, comment and level, the date can be changed while the entry is in an archive.
    // Noon has even seconds, so it comes back exactly after the trip through DOS time.
    entry->setModificationDate(38054.5);
    ASSERT_EQ(m_archive.setComment(""), ZipStatus());
    ASSERT_EQ(m_archive.close(), ZipStatus());
    ASSERT_EQ(m_archive.open(at("new.zip")), ZipStatus());
    EXPECT_DOUBLE_EQ(m_archive.files().item(0)->modificationDate(), 38054.5);
}
} // namespace zip_writing_test
