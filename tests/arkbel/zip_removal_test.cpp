// Removing entries: the bytes behind the entry move down, the directory is
// written anew on closing, and a failed removal changes nothing.
#include "arkbel/zip_archive.h"
#include "tests/arkbel/zip_test_support.h"

#include <sys/stat.h>

namespace zip_removal_test {
using namespace arkbel;

namespace {

// One archive object serves a whole test and is closed and opened again in it. A check made after
// open() therefore judges the file, while a check made before close() judges the list still held
// in memory.
class ZipRemoval : public ZipTest {
protected:
    // An archive of this library with the files a.txt, b.txt and c.txt.
    void createThree()
    {
        // A failed ASSERT leaves only this helper, not the test that called it, so a test would
        // then go on with fewer than three entries.
        ASSERT_EQ(m_archive.create(at("three.zip")), ZipStatus());
        for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
            // The letter is also the seed, so the three contents differ beyond their first five
            // bytes, and data moved to a wrong place cannot pass for another entry's.
            write(name, std::string(name) + sampleBytes(20000, name[0]));
            ASSERT_EQ(m_archive.files().addFileByName(at(name), 6, false, false), ZipStatus());
        }
    }
    std::vector<std::string> namesAndContents()
    {
        std::vector<std::string> result;
        ZipEntryList& files = m_archive.files();
        for (int i = 0; i < files.count(); ++i) {
            std::string text;
            // Indexes have to stay equal to list positions after a removal too. EXPECT is used
            // because ASSERT cannot stand in a function that returns a value.
            EXPECT_EQ(files.item(i)->index(), i);
            EXPECT_EQ(files.item(i)->extractToString(text), ZipStatus());
            result.push_back(files.item(i)->name() + "=" + text.substr(0, 5)); // the name begins the contents
        }
        return result;
    }

    ZipArchive m_archive;
};

} // namespace

TEST_F(ZipRemoval, removing_the_only_entry_leaves_just_the_end_record)
{
    write("a.txt", "a");
    ASSERT_EQ(m_archive.create(at("one.zip")), ZipStatus());
    ASSERT_EQ(m_archive.files().addFileByName(at("a.txt"), 1, false, false), ZipStatus());
    ASSERT_EQ(m_archive.files().remove(0), ZipStatus());
    ASSERT_EQ(m_archive.close(), ZipStatus());
    // With no entries and no comment, the counts, size, offset and comment length are all zero: 4
    // signature bytes and 18 zeros make up the 22 bytes of the record.
    EXPECT_EQ(read("one.zip"), std::string("PK\x05\x06", 4) + std::string(18, '\0'));
}

TEST_F(ZipRemoval, removing_the_first_entry_moves_the_others_down)
{
    createThree();
    // The first entry starts at 0, so the second one's offset is the length of the first. Both
    // offsets are read before the removal because it rewrites them: 7000 and 14000, say, would
    // become 0 and 7000.
    const std::uint32_t firstSpan = m_archive.files().item(1)->header().localHeaderOffset;
    const std::uint32_t thirdOffset = m_archive.files().item(2)->header().localHeaderOffset;
    ASSERT_EQ(m_archive.files().remove(0), ZipStatus());
    EXPECT_EQ(m_archive.files().item(0)->header().localHeaderOffset, 0u);
    EXPECT_EQ(m_archive.files().item(1)->header().localHeaderOffset, thirdOffset - firstSpan);
    ASSERT_EQ(m_archive.close(), ZipStatus());
    ASSERT_EQ(m_archive.open(at("three.zip")), ZipStatus());
    EXPECT_EQ(namesAndContents(), (std::vector<std::string>{"b.txt=b.txt", "c.txt=c.txt"}));
}

TEST_F(ZipRemoval, removing_the_last_entry_cuts_the_file_at_its_header)
{
    createThree();
    const std::uint32_t lastOffset = m_archive.files().item(2)->header().localHeaderOffset;
    ASSERT_EQ(m_archive.files().remove(2), ZipStatus());
    struct stat info {};
    ASSERT_EQ(::stat(at("three.zip").c_str(), &info), 0);
    // The archive is still open, so the file ends where c.txt began, with neither its data nor a
    // directory behind it. The size equals the offset only because nothing lies in front of this
    // archive.
    EXPECT_EQ(info.st_size, lastOffset);
    EXPECT_EQ(namesAndContents(), (std::vector<std::string>{"a.txt=a.txt", "b.txt=b.txt"}));
}

TEST_F(ZipRemoval, removing_the_first_and_the_last_of_three_leaves_a_valid_archive)
{
    createThree();
    ASSERT_EQ(m_archive.files().remove(0), ZipStatus());
    // c.txt moved from index 2 to 1 when a.txt went, so this removes the last entry and leaves
    // b.txt.
    ASSERT_EQ(m_archive.files().remove(1), ZipStatus());
    ASSERT_EQ(m_archive.close(), ZipStatus());
    std::string output;
    EXPECT_EQ(run("unzip -t three.zip", &output), 0) << output;
    // A second independent reader: testzip() reads every entry and checks its CRC, giving None
    // when all of them match.
    EXPECT_EQ(python("import zipfile\nz = zipfile.ZipFile('three.zip')\n"
                     "assert z.testzip() is None\nprint(z.namelist())\n", &output), 0) << output;
    EXPECT_EQ(output, "['b.txt']\n");
}

TEST_F(ZipRemoval, index_out_of_range_and_closed_archive)
{
    createThree();
    ASSERT_EQ(m_archive.close(), ZipStatus());
    const std::string before = read("three.zip");
    EXPECT_EQ(m_archive.files().remove(0), ZipStatus()); // closed: nothing to do
    ASSERT_EQ(m_archive.open(at("three.zip")), ZipStatus());
    // Three entries make 0 to 2 the valid indexes, so 3 and -1 are the nearest ones outside on
    // either side. The refusals must not alter what close() leaves in the file, hence the
    // comparison of bytes below.
    EXPECT_EQ(m_archive.files().remove(3).error(), ZipError::IndexOutOfRange);
    EXPECT_EQ(m_archive.files().remove(-1).error(), ZipError::IndexOutOfRange);
    EXPECT_EQ(m_archive.files().removeFromList(3).error(), ZipError::IndexOutOfRange);
    ASSERT_EQ(m_archive.close(), ZipStatus());
    EXPECT_EQ(read("three.zip"), before);
}

TEST_F(ZipRemoval, removed_entry_is_detached)
{
    createThree();
    const auto entry = m_archive.files().item(1);
    ASSERT_EQ(m_archive.files().remove(1), ZipStatus());
    // An index of -1 marks an entry that is in no list. It keeps its name, but has no archive left
    // to extract from.
    EXPECT_EQ(entry->index(), -1);
    EXPECT_EQ(entry->name(), "b.txt");
    std::string written;
    EXPECT_EQ(entry->extract(root().toStdString(), written).error(), ZipError::NoZipArchiveOpened);
}

TEST_F(ZipRemoval, a_name_is_found_while_any_entry_of_it_is_left_and_adding_it_then_replaces)
{
    // Another tool's archive may hold one name twice.
    write("twice.zip", RawZip{{}, {RawEntry::stored("a.txt", "old a"), RawEntry::stored("b.txt", "b"),
                                   RawEntry::stored("a.txt", "older a")}}
                           .build());
    ASSERT_EQ(m_archive.open(at("twice.zip")), ZipStatus());
    ZipEntryList& files = m_archive.files();
    EXPECT_EQ(files.findByName("a.txt"), 0);
    ASSERT_EQ(files.remove(0), ZipStatus());
    // The first a.txt is gone and b.txt moved to 0, so the look-up has to turn up the second
    // a.txt, now at 1, instead of forgetting the name.
    EXPECT_EQ(files.findByName("a.txt"), 1);
    ASSERT_EQ(files.removeFromList(1), ZipStatus());
    EXPECT_EQ(files.findByName("a.txt"), -1);
    EXPECT_EQ(files.findByName("b.txt"), 0);

    write("a.txt", "new a");
    ASSERT_EQ(files.addFileByName(at("a.txt"), 6, false, false), ZipStatus());
    EXPECT_EQ(files.findByName("a.txt"), 1);
    // Adding the same name again must leave two entries, not three.
    ASSERT_EQ(files.addFileByName(at("a.txt"), 6, false, false), ZipStatus());
    EXPECT_EQ(namesAndContents(), (std::vector<std::string>{"b.txt=b", "a.txt=new a"}));
}

TEST_F(ZipRemoval, entries_of_other_tools_in_any_order_and_with_descriptors)
{
    // The directory lists the entries in the reverse of their order in the
    // file, and the middle one has a data descriptor behind its data.
    RawEntry middle = RawEntry::deflated("m.txt", "middle " + sampleBytes(3000, 3));
    // With this flag build() writes zeros for the CRC and sizes in the local header, so the real
    // values stand only in the central one.
    middle.flags = kFlagDataDescriptor;
    middle.afterData = std::string("PK\x07\x08", 4) + std::string(12, '\0');
    RawZip zip{"stub", {RawEntry::stored("f.txt", "first"), middle, RawEntry::deflated("l.txt", "last")}};
    // The list becomes l.txt, m.txt, f.txt, while the file holds f.txt, m.txt, l.txt. Removing
    // index 1 must therefore move down l.txt at index 0: what moves depends on the place in the
    // file, not on the index.
    zip.centralOrder = {2, 1, 0};
    write("foreign.zip", zip.build());

    ASSERT_EQ(m_archive.open(at("foreign.zip")), ZipStatus());
    ASSERT_EQ(m_archive.files().item(1)->name(), "m.txt");
    ASSERT_EQ(m_archive.files().remove(1), ZipStatus());
    ASSERT_EQ(m_archive.close(), ZipStatus());
    ASSERT_EQ(m_archive.open(at("foreign.zip")), ZipStatus());
    EXPECT_EQ(namesAndContents(), (std::vector<std::string>{"l.txt=last", "f.txt=first"}));
    ASSERT_EQ(m_archive.files().remove(1), ZipStatus()); // f.txt, which lies first in the file
    ASSERT_EQ(m_archive.close(), ZipStatus());
    ASSERT_EQ(m_archive.open(at("foreign.zip")), ZipStatus());
    EXPECT_EQ(namesAndContents(), (std::vector<std::string>{"l.txt=last"}));
    EXPECT_EQ(read("foreign.zip").substr(0, 4), "stub");
}
} // namespace zip_removal_test
