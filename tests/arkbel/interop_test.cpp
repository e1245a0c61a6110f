// Round trips with the reference tools: what this library writes passes
// Info-ZIP's and Python's tests, and what they write is extracted byte for
// byte.
#include "arkbel/zip_archive.h"
#include "tests/arkbel/zip_test_support.h"

#include <QDir>

#include <sys/stat.h>
#include <unistd.h>

namespace interop_test {
using namespace arkbel;

namespace {

// Gives each test a small tree under src/ and an empty out/ to extract into. The tests compare the
// two trees whole, so a file that is missing, extra or different in one byte fails them.
class ZipInterop : public ZipTest {
protected:
    void SetUp() override
    {
        ZipTest::SetUp();
        // The tree mixes a short text, an empty file, a large file and a file two folders down, so
        // that one round trip covers all of these.
        write("src/a.txt", "hello\n");
        write("src/empty.txt", "");
        write("src/docs/prices.vdd", sampleBytes(300000, 5));
        write("src/docs/deeper/info.vdi", sampleBytes(3290, 6));
        QDir().mkpath(QString::fromStdString(at("out")));
    }
    // Extracts every entry of the archive into out/ with the folders of its name.
    void extractAll(const std::string& archiveName)
    {
        ZipArchive archive;
        // A failed ASSERT leaves only this helper, not the test that called it; the comparison of
        // the trees that follows there then fails as well.
        ASSERT_EQ(archive.open(at(archiveName)), ZipStatus());
        for (int i = 0; i < archive.files().count(); ++i) {
            std::string written;
            ASSERT_EQ(archive.files().item(i)->extract(at("out"), written), ZipStatus())
                << archive.files().item(i)->name();
        }
    }
};

// Takes the archive as its argument. testzip reads every entry and checks its CRC, giving None
// when all are good. The names are sorted, so the expected output does not depend on the order of
// adding, and the comment prints as bytes, with a leading b.
const char* kTestWithPython = R"(
import sys, zipfile
z = zipfile.ZipFile(sys.argv[1])
assert z.testzip() is None
print(sorted(z.namelist()), z.comment)
)";

} // namespace

TEST_F(ZipInterop, archives_written_here_pass_unzip_and_python)
{
    // Names relative to src/ keep the folders, as a backup of a tree does.
    const WorkingFolder folder(at("src"));
    // Level 0 stores and the others deflate with rising effort. Each round creates mine.zip anew
    // over the one of the round before.
    for (const int level : {0, 1, 6, 9}) {
        SCOPED_TRACE(level);
        ZipArchive archive;
        ASSERT_EQ(archive.create(at("mine.zip")), ZipStatus());
        for (const char* name : {"a.txt", "empty.txt", "docs/prices.vdd", "docs/deeper/info.vdi"})
            ASSERT_EQ(archive.files().addFileByName(name, level, true, false), ZipStatus());
        ASSERT_EQ(archive.setComment("made by Arkbel"), ZipStatus());
        ASSERT_EQ(archive.close(), ZipStatus());

        std::string output;
        EXPECT_EQ(run("unzip -t mine.zip", &output), 0) << output;
        // The old unz goes first, because unzip would otherwise ask about files that exist and a
        // leftover file would show up in the diff.
        EXPECT_EQ(run("rm -rf unz && unzip -q mine.zip -d unz && diff -r src unz", &output), 0) << output;
        write("test.py", kTestWithPython);
        EXPECT_EQ(run("python3 test.py mine.zip", &output), 0) << output;
        EXPECT_EQ(output, "['a.txt', 'docs/deeper/info.vdi', 'docs/prices.vdd', 'empty.txt'] b'made by Arkbel'\n");
    }
}

TEST_F(ZipInterop, archives_of_info_zip_are_extracted_byte_for_byte)
{
    // Each command changes into src first, so that the names in the archive carry no src/ and the
    // extracted tree can equal the source. In the case with data in front, 1000 foreign bytes
    // precede the archive and zip -A then corrects the stored offsets by that amount.
    const std::vector<std::pair<const char*, const char*>> makers = {
        {"stored", "cd src && zip -q -r -0 ../z.zip ."},
        {"deflated", "cd src && zip -q -r -9 ../z.zip ."},
        {"with a comment", "cd src && zip -q -r ../z.zip . && echo 'backup note' | zip -q -z ../z.zip"},
        {"with data before it", "cd src && zip -q -r ../plain.zip . && cd .. && head -c 1000 /bin/sh > z.zip"
                                " && cat plain.zip >> z.zip && zip -q -A z.zip"},
        {"streamed, with data descriptors", "cd src && zip -q -r - . > ../z.zip"},
    };
    for (const auto& [what, command] : makers) {
        SCOPED_TRACE(what);
        std::string output;
        // zip updates an archive that already exists, so the last round's must be gone before the
        // next maker runs. The files in out/ go too, or they could stand in for ones that were not
        // extracted.
        ASSERT_EQ(run(std::string("rm -rf z.zip plain.zip out/* && ") + command, &output), 0) << output;
        extractAll("z.zip");
        EXPECT_EQ(tree("out"), tree("src"));
    }
}

TEST_F(ZipInterop, archives_of_python_are_extracted_byte_for_byte)
{
    for (const char* method : {"ZIP_STORED", "ZIP_DEFLATED"}) {
        SCOPED_TRACE(method);
        std::string output;
        // The walk begins at src itself, whose path relative to src is a single dot. The archive
        // thus holds an entry for the folder itself, and extractAll demands that this one succeeds
        // too.
        ASSERT_EQ(python(std::string("import os, zipfile\n"
                                     "with zipfile.ZipFile('z.zip', 'w', zipfile.") + method + ") as z:\n"
                         "    for folder, subs, files in os.walk('src'):\n"
                         "        z.write(folder, os.path.relpath(folder, 'src'))\n"
                         "        for f in files:\n"
                         "            p = os.path.join(folder, f)\n"
                         "            z.write(p, os.path.relpath(p, 'src'))\n", &output), 0) << output;
        ASSERT_EQ(run("rm -rf out/*"), 0);
        extractAll("z.zip");
        EXPECT_EQ(tree("out"), tree("src"));
    }
}

TEST_F(ZipInterop, folders_non_ascii_names_and_attributes_read_alike_in_every_tool)
{
    write("src/docs/Müller €.txt", "Grüße\n");
    // The length is passed because the bytes begin with a zero, which would end a plain literal at
    // once. Zero, CR LF and 0x1A are what a tool treating the file as text would change or stop
    // at.
    write("src/locked.bin", std::string("\x00\r\n\x1a", 4) + sampleBytes(5000, 9));
    // The modes are set outright, since both listings below show them and the umask would
    // otherwise decide.
    ASSERT_EQ(::chmod(at("src/locked.bin").c_str(), 0444), 0);
    ASSERT_EQ(::chmod(at("src/docs").c_str(), 0755), 0);
    for (const char* name : {"src/docs/Müller €.txt", "src/a.txt"})
        ASSERT_EQ(::chmod(at(name).c_str(), 0644), 0);
    {
        const WorkingFolder folder(at("src"));
        ZipArchive archive;
        ASSERT_EQ(archive.create(at("mine.zip")), ZipStatus());
        for (const char* name : {"docs", "docs/Müller €.txt", "locked.bin", "a.txt"})
            ASSERT_EQ(archive.files().addFileByName(name, 6, true, false), ZipStatus()) << name;
        ASSERT_EQ(archive.close(), ZipStatus());
    }
    std::string output;
    EXPECT_EQ(run("unzip -t mine.zip", &output), 0) << output;
    // zipinfo: each line begins with the attributes, shows "b" (binary) and ends with the name.
    EXPECT_EQ(run("LC_ALL=C.UTF-8 zipinfo mine.zip | grep ' b- ' | sed -E 's/ .* [0-9]+:[0-9]+ / /'", &output), 0) << output;
    // The sed expression cuts from the first space through the time of day, which leaves the mode
    // and the name. An entry not marked binary is dropped by the grep and would be missing here.
    EXPECT_EQ(output, "drwxr-xr-x docs/\n"
                      "-rw-r--r-- docs/Müller €.txt\n"
                      "-r--r--r-- locked.bin\n"
                      "-rw-r--r-- a.txt\n");

    // Python: names, folder flag, UTF-8 flag only where needed, the Unix
    // mode and the DOS attributes in the external field, binary in the
    // internal one.
    ASSERT_EQ(python("import zipfile\n"
                     "z = zipfile.ZipFile('mine.zip')\n"
                     "assert z.testzip() is None\n"
                     "for i in z.infolist():\n"
                     "    print(i.filename, i.is_dir(), i.flag_bits & 0x800, i.create_system,\n"
                     "          oct(i.external_attr >> 16), i.external_attr & 0xFFFF, i.internal_attr)\n",
                     &output), 0) << output;
    // The columns follow the print above. 2048 is 0x800, the UTF-8 flag, set only for the name
    // with non-ASCII letters, and 3 stands for Unix. In the DOS attributes 16 is a folder, 32 the
    // archive bit and 33 the archive bit plus read-only (32 + 1).
    EXPECT_EQ(output, "docs/ True 0 3 0o40755 16 0\n"
                      "docs/Müller €.txt False 2048 3 0o100644 32 0\n"
                      "locked.bin False 0 3 0o100444 33 0\n"
                      "a.txt False 0 3 0o100644 32 0\n");

    // Info-ZIP makes the folder before the file in it and takes the bytes as they are.
    EXPECT_EQ(run("LC_ALL=C.UTF-8 unzip -q -a mine.zip -d unz && cmp unz/locked.bin src/locked.bin"
                  " && cat 'unz/docs/Müller €.txt'", &output), 0) << output;
    // With -a unzip converts line ends in entries marked as text, so locked.bin compares equal
    // only because it is marked binary.
    EXPECT_EQ(output, "Grüße\n");
    // And so does this library.
    extractAll("mine.zip");
    EXPECT_EQ(read("out/docs/Müller €.txt"), "Grüße\n");
    EXPECT_EQ(read("out/locked.bin"), read("src/locked.bin"));
}

TEST_F(ZipInterop, permission_bits_travel_both_ways_with_info_zip)
{
    write("modes/setup.sh", "#!/bin/sh\necho ready\n");
    write("modes/notes.txt", "plain\n");
    ASSERT_EQ(::chmod(at("modes/setup.sh").c_str(), 0755), 0);
    ASSERT_EQ(::chmod(at("modes/notes.txt").c_str(), 0644), 0);
    // The mask drops the file type and keeps the permission bits along with setuid, setgid and
    // sticky, so one of those turning up would fail the comparison too.
    const auto modeOf = [this](const std::string& relative) {
        struct stat info {};
        EXPECT_EQ(::stat(at(relative).c_str(), &info), 0) << relative;
        return info.st_mode & 07777;
    };

    // An archive of Info-ZIP's, extracted here.
    std::string output;
    ASSERT_EQ(run("cd modes && zip -q ../theirs.zip setup.sh notes.txt", &output), 0) << output;
    extractAll("theirs.zip");
    // Neither mode lets group or others write, so the common umask of 022 takes nothing away from
    // them.
    EXPECT_EQ(modeOf("out/setup.sh"), 0755u);
    EXPECT_EQ(modeOf("out/notes.txt"), 0644u);

    // An archive of ours, as zipinfo lists it and unzip extracts it.
    {
        const WorkingFolder folder(at("modes"));
        ZipArchive archive;
        ASSERT_EQ(archive.create(at("mine.zip")), ZipStatus());
        for (const char* name : {"setup.sh", "notes.txt"})
            ASSERT_EQ(archive.files().addFileByName(name, 6, true, false), ZipStatus()) << name;
        ASSERT_EQ(archive.close(), ZipStatus());
    }
    // The grep is anchored at the line's end and keeps only the two entries, without zipinfo's
    // heading and totals.
    ASSERT_EQ(run("zipinfo mine.zip | grep -E '(setup.sh|notes.txt)$' | sed -E 's/ .* [0-9]+:[0-9]+ / /'", &output),
              0) << output;
    EXPECT_EQ(output, "-rwxr-xr-x setup.sh\n"
                      "-rw-r--r-- notes.txt\n");
    ASSERT_EQ(run("unzip -q mine.zip -d unz", &output), 0) << output;
    EXPECT_EQ(modeOf("unz/setup.sh"), 0755u);
    EXPECT_EQ(modeOf("unz/notes.txt"), 0644u);
}
} // namespace interop_test
