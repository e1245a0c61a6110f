// The registry store's file: its text, what survives it, and damaged files.
#include "platform/registry/registry.h"
#include "platform/registry/unsaved_changes_mark.h"

#include "tests/platform/registry/registry_test_support.h"
#include "tests/support/printers.h"
#include "tests/support/temp_installation_folder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <random>
#include <sys/stat.h>

using namespace registry_test;

using RegistryFile = TempInstallationFolder;

namespace {
const QString Product = QStringLiteral("SOFTWARE\\Pemrick\\Vendrel");

// Lowest byte first, the order in which the store holds a REG_DWORD: 42 becomes 2a 00 00 00, and
// the file shows it as dword:0000002a.
QByteArray dword(quint32 value)
{
    QByteArray bytes;
    for (int i = 0; i < 4; ++i)
        bytes += static_cast<char>((value >> (8 * i)) & 0xff);
    return bytes;
}
} // namespace

TEST_F(RegistryFile, is_written_in_the_registry_editor_export_format)
{
    setText(Product + "\\Settings\\General", "DefaultStartupView", "0");
    setValue(Product, "Count", REG_DWORD, dword(42));
    setValue(Product, "Blob", REG_BINARY, QByteArray("\x01\x02\xff", 3));
    setValue(Product, "Path", REG_EXPAND_SZ, textValueBytes("%HOME%"));
    // Each backslash and each quote in the text gains a backslash in the file, so \" before
    // Vendrel is written as \\\". The empty name is the key's default value, written as @.
    setText(Product, "", "C:\\Program Files\\\"Vendrel\"");

    // Every parent key gets a section of its own, even one without values, and stands before its
    // children. Values follow the order in which they were set, so Count comes before Blob and @
    // comes last. The bytes of Path end in 00 because textValueBytes adds the terminating zero.
    EXPECT_EQ(QString::fromUtf8(readFile("registry.reg")),
              "Windows Registry Editor Version 5.00\n"
              "; This file is whole only when its last line is \"; end\".\n"
              "\n"
              "[HKEY_LOCAL_MACHINE\\SOFTWARE]\n"
              "\n"
              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Pemrick]\n"
              "\n"
              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Pemrick\\Vendrel]\n"
              "\"Count\"=dword:0000002a\n"
              "\"Blob\"=hex:01,02,ff\n"
              "\"Path\"=hex(2):25,48,4f,4d,45,25,00\n"
              "@=\"C:\\\\Program Files\\\\\\\"Vendrel\\\"\"\n"
              "\n"
              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Pemrick\\Vendrel\\Settings]\n"
              "\n"
              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Pemrick\\Vendrel\\Settings\\General]\n"
              "\"DefaultStartupView\"=\"0\"\n"
              "\n"
              "; end\n");
}

// Another process reads the file back, so everything below went through the
// text and nothing through this process's memory.
TEST_F(RegistryFile, every_value_type_and_the_creation_order_survive_the_file)
{
    struct Case {
        QString name;
        DWORD type;
        QByteArray data;
    };
    // A hundred bytes need far more than one line of hex. The cast keeps the low eight bits, so
    // from i = 37 on (259 becomes 3) the values wrap round and bytes above 7f occur as well.
    QByteArray longBinary;
    for (int i = 0; i < 100; ++i)
        longBinary += static_cast<char>(i * 7);
    // Many of these do not fit the plain quoted or dword form: text without its terminator or with
    // a zero inside, a line break, a REG_DWORD of two bytes, a type given only as 11. Type and
    // exact bytes must still come back, so data of no bytes stays distinct from a lone zero.
    const std::vector<Case> cases = {
        {"plain", REG_SZ, textValueBytes("My Demo Portfolio")},
        {"quotes \"and\" C:\\slashes", REG_SZ, textValueBytes("Zürich \"q\" C:\\x\\")},
        {"embedded zero", REG_SZ, QByteArray("abc\0def\0", 8)},
        {"empty text", REG_SZ, QByteArray("\0", 1)},
        {"no bytes at all", REG_SZ, QByteArray()},
        {"no terminator", REG_SZ, QByteArray("abc")},
        {"line break", REG_SZ, textValueBytes("one\r\ntwo")},
        {"expand", REG_EXPAND_SZ, textValueBytes("%PATH%")},
        {"multi", REG_MULTI_SZ, QByteArray("a\0bc\0\0", 6)},
        {"long binary", REG_BINARY, longBinary},
        {"empty binary", REG_BINARY, QByteArray()},
        {"dword", REG_DWORD, dword(0xfffffffe)},
        {"short dword", REG_DWORD, QByteArray("\x05\x00", 2)},
        {"qword", 11, QByteArray(8, '\x11')},
        {"", REG_SZ, textValueBytes("default value")},
    };
    // The dump lists each key in brackets, parents first, followed by its values as name|type|hex.
    // The lines are built in the order of the writes below, so a store that sorted its values
    // would fail.
    QString expected = "[HKEY_LOCAL_MACHINE]\n[HKEY_LOCAL_MACHINE\\SOFTWARE]\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Pemrick]\n"
                       "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Pemrick\\Vendrel]\n";
    for (const Case& c : cases) {
        ASSERT_EQ(setValue(Product, c.name, c.type, c.data), ERROR_SUCCESS) << c.name.toStdString();
        // Chained arg calls fill the lowest marker still left, so a name holding something like %2
        // would spoil the line; no name above has one.
        expected += QStringLiteral("%1|%2|%3\n").arg(c.name).arg(c.type).arg(QString::fromLatin1(c.data.toHex()));
    }
    // Zeta is made before alpha, so neither a sorted listing nor one that ignores case could give
    // the expected order. The data 3100 is the character 1 and its terminating zero.
    for (const char* sub : {"Zeta", "alpha"}) {
        setText(Product + "\\" + sub, "x", "1");
        expected += QStringLiteral("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Pemrick\\Vendrel\\%1]\nx|1|3100\n").arg(sub);
    }
    setText("CLSID\\{1}", "", "x"); // lands in HKEY_LOCAL_MACHINE: setText writes there
    // CLSID follows SOFTWARE because it was made later. The classes root is listed even though it
    // has no keys.
    expected += "[HKEY_LOCAL_MACHINE\\CLSID]\n[HKEY_LOCAL_MACHINE\\CLSID\\{1}]\n|1|7800\n[HKEY_CLASSES_ROOT]\n";

    for (const QString& line : QString::fromUtf8(readFile("registry.reg")).split('\n'))
        EXPECT_LE(line.size(), 80) << "hex data is wrapped like the registry editor does: " << line.toStdString();
    EXPECT_EQ(runHelper({"dump"}), expected);
}

TEST_F(RegistryFile, a_file_written_by_hand_is_read)
{
    // This differs from what the store writes in several ways that must all be accepted: a byte
    // order mark, CRLF line ends, no sections for the parent keys, a space after the continuation
    // backslash, an upper-case hex digit, a root name in lower case and blanks after the closing
    // bracket. It has no end line either; that is demanded only of a file that announces one in
    // its second line.
    writeFile("registry.reg", "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n"
                              "\r\n"
                              "; written by hand\r\n"
                              "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Pemrick\\Vendrel]\r\n"
                              "\"Revision_P\"=\"12\"\r\n"
                              "@=\"default\"\r\n"
                              "\"Blob\"=hex:01,02,\\ \r\n"
                              "  03,04\r\n"
                              "\"Count\"=dword:0000002A\r\n"
                              "\r\n"
                              "[hkey_classes_root\\Arkbel.Archive\\CLSID]  \r\n"
                              "@=\"{1234}\"\r\n");
    EXPECT_EQ(textFromValueBytes(valueData(Product, "Revision_P")), "12");
    EXPECT_EQ(textFromValueBytes(valueData(Product, "")), "default");
    EXPECT_EQ(valueData(Product, "Blob"), QByteArray("\x01\x02\x03\x04", 4));
    EXPECT_EQ(valueData(Product, "Count"), dword(42));
    EXPECT_EQ(subKeyNames(HKEY_CLASSES_ROOT, "Arkbel.Archive"), QStringList{"CLSID"});
}

TEST_F(RegistryFile, damaged_files_are_set_aside_once_and_the_store_starts_empty)
{
    // This text has neither the announcement nor the end line, as if written by hand. The cases
    // cut from it must therefore be recognised by the broken line itself.
    const QByteArray valid = "Windows Registry Editor Version 5.00\n\n"
                             "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Pemrick\\Vendrel\\Settings\\UserSettings\\General]\n"
                             "\"Market\"=\"ASX\"\n\n";
    QByteArray randomBytes;
    // The fixed seed gives the same bytes in every run, so a failure can be repeated.
    std::mt19937 random(1234);
    for (int i = 0; i < 4000; ++i)
        randomBytes += static_cast<char>(random() & 0xff);
    const QString general = Product + "\\Settings\\UserSettings\\General";

    // A file as the store writes it, with a second value after the first.
    setText(general, "Market", "ASX");
    setText(general, "Zone", "Sydney");
    // Read before the loop points the store at other files.
    const QByteArray written = readFile("registry.reg");

    // In the cases cut from the written file at a line end, every remaining line is well formed,
    // and only the missing end line gives the damage away. Chopping two bytes turns the last line
    // into "; en". In the cases cut from the other text, the value line stops at "AS, with its
    // quote still open.
    const std::vector<std::pair<const char*, QByteArray>> cases = {
        {"empty", QByteArray()},
        {"cut at a line end after a value", written.left(written.indexOf("\"Zone\""))},
        {"cut at a line end before the end line", written.left(written.lastIndexOf("; end"))},
        {"cut in the end line", written.chopped(2)},
        {"cut right after the header", written.left(written.indexOf('\n') + 1)},
        {"cut in the middle of a line", valid.left(valid.indexOf("ASX") + 2)},
        {"cut inside a quoted text, at a line end", valid.left(valid.indexOf("ASX") + 2) + "\n"},
        {"cut inside continued hex data", valid + "[HKEY_LOCAL_MACHINE\\A]\n\"B\"=hex:01,02,\\\n"},
        {"random bytes", randomBytes},
        {"random bytes that end in a line end", randomBytes + "\n"},
        {"no header", valid.mid(valid.indexOf('['))},
        {"a value before any key", "Windows Registry Editor Version 5.00\n\"x\"=\"1\"\n"},
        {"an unknown root", "Windows Registry Editor Version 5.00\n[HKEY_NOWHERE\\A]\n"},
        {"a short dword", "Windows Registry Editor Version 5.00\n[HKEY_LOCAL_MACHINE\\A]\n\"x\"=dword:002a\n"},
        {"bad hex", "Windows Registry Editor Version 5.00\n[HKEY_LOCAL_MACHINE\\A]\n\"x\"=hex:0g\n"},
    };
    for (const auto& [name, contents] : cases) {
        SCOPED_TRACE(name);
        const QString file = path(QStringLiteral("%1.reg").arg(name));
        // Each case has a file of its own, so the store has to load afresh when the variable names
        // another path. The file is in place before the first read, which is what finds the
        // damage.
        qputenv("VENDREL_REGISTRY", file.toUtf8());
        writeFile(QStringLiteral("%1.reg").arg(name), contents);

        testing::internal::CaptureStderr();
        LONG code = ERROR_SUCCESS;
        // This read loads the damaged file. It reports a missing value, not a damaged store,
        // because the store is empty from here on.
        valueData(general, "Market", nullptr, &code);
        EXPECT_EQ(code, ERROR_FILE_NOT_FOUND);
        valueData(general, "Market", nullptr, &code); // said once, not at every read
        const std::string said = testing::internal::GetCapturedStderr();

        // The name up to .reg is part of the pattern, so "random bytes" does not also match the
        // copy of the longer case that begins with the same words. The part before .bad is left
        // open.
        const QStringList kept = QDir(root()).entryList({QStringLiteral("%1.reg.*.bad").arg(name)}, QDir::Files);
        // Has to stop the test on failure, since the lines below take the first entry of the list.
        ASSERT_EQ(kept.size(), 1);
        EXPECT_EQ(readFile(kept.first()), contents);
        EXPECT_NE(said.find(kept.first().toStdString()), std::string::npos) << said;
        // The first line break is also the last character, so exactly one line was printed for the
        // two reads.
        EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
        // The program shows it at start-up: once, naming the copy kept.
        const QStringList reports = takeDamageReports();
        ASSERT_EQ(reports.size(), 1);
        EXPECT_TRUE(reports.first().contains(kept.first())) << reports.first().toStdString();
        // Taking the reports also empties the list, so a second call has nothing to show.
        EXPECT_TRUE(takeDamageReports().isEmpty());

        // The store works again from empty.
        ASSERT_EQ(setText(general, "Market", "NZX"), ERROR_SUCCESS);
        EXPECT_EQ(textFromValueBytes(valueData(general, "Market")), "NZX");
        EXPECT_TRUE(readFile(QStringLiteral("%1.reg").arg(name)).startsWith("Windows Registry Editor"));
    }
}

TEST_F(RegistryFile, a_store_that_cannot_be_written_refuses_changes_and_keeps_nothing)
{
    // A plain file stands where the path needs a folder, so neither the folder nor the store's
    // file can be made.
    writeFile("not-a-folder", "x");
    qputenv("VENDREL_REGISTRY", path("not-a-folder/registry.reg").toUtf8());
    HKEY key = nullptr;
    EXPECT_EQ(RegCreateKeyEx(HKEY_LOCAL_MACHINE, Product, KEY_ALL_ACCESS, &key), ERROR_CANTWRITE);
    EXPECT_EQ(key, nullptr);
    // Not found, rather than a key that exists only in memory: the failed creation has been
    // undone.
    EXPECT_EQ(RegOpenKeyEx(HKEY_LOCAL_MACHINE, Product, 0, KEY_ALL_ACCESS, &key), ERROR_FILE_NOT_FOUND);
}

// A flush writes the file anew even when nothing changed, so that it tells
// whether the file can take a change before one is made.
TEST_F(RegistryFile, a_flush_saves_the_file_as_it_stands_and_says_when_it_cannot)
{
    setText(Product, "Revision_P", "4");
    const QByteArray before = readFile("registry.reg");
    // The inode number tells a replaced file from one rewritten in place. A save puts a new file
    // at the name, so the number changes although the contents stay equal.
    const auto inode = [this] {
        struct stat info {};
        return ::stat(QFile::encodeName(path("registry.reg")).constData(), &info) == 0 ? info.st_ino : ino_t(0);
    };
    const ino_t old = inode();
    EXPECT_EQ(RegFlushKey(HKEY_LOCAL_MACHINE), ERROR_SUCCESS);
    EXPECT_NE(inode(), old);
    EXPECT_EQ(readFile("registry.reg"), before);

    // The folder takes the temporary name, and the entry inside it keeps it from being removed as
    // an empty one. The save fails before the real file is touched.
    ASSERT_TRUE(QDir().mkpath(path("registry.reg.saving/held")));
    EXPECT_EQ(RegFlushKey(HKEY_LOCAL_MACHINE), ERROR_CANTWRITE);
    EXPECT_EQ(readFile("registry.reg"), before);
}

// The folders made for the file are the user's alone, however loose the
// umask; the temporary file of a save is made new, so that a link planted
// at its name leads nowhere.
TEST_F(RegistryFile, its_folders_are_the_users_alone_and_its_temporary_file_follows_no_link)
{
    // With a umask of 0 the system removes no permission bits, so the modes checked below are the
    // ones the store asked for. The umask belongs to the whole process; the write is checked with
    // EXPECT, which does not leave the test, so the old value is restored even after a failure.
    const mode_t umaskBefore = ::umask(0);
    qputenv("VENDREL_REGISTRY", path("made/deeper/registry.reg").toUtf8());
    EXPECT_EQ(setText(Product, "Name", "first"), ERROR_SUCCESS);
    ::umask(umaskBefore);
    for (const char* folder : {"made", "made/deeper"}) {
        struct stat info {};
        ASSERT_EQ(::stat(QFile::encodeName(path(folder)).constData(), &info), 0);
        // 077 covers all the bits for group and others: 0700 leaves 0, while 0755 would leave 055.
        EXPECT_EQ(info.st_mode & 077, 0u) << folder;
    }

    writeFile("outside", "outside");
    // The link must not make the save fail. Writing through it would change the file outside, and
    // renaming it into place would turn the store's file into a link; the checks below rule out
    // both.
    ASSERT_TRUE(QFile::link(path("outside"), path("made/deeper/registry.reg.saving")));
    EXPECT_EQ(setText(Product, "Name", "second"), ERROR_SUCCESS);
    EXPECT_EQ(readFile("outside"), "outside");
    EXPECT_TRUE(readFile("made/deeper/registry.reg").contains("second"));
    EXPECT_FALSE(QFileInfo(path("made/deeper/registry.reg")).isSymLink());
}

// Several values written together reach the file in one save: either all of
// them, with the keys they need, or, when the file cannot be written or a
// name is refused, none, and the store keeps what the file holds.
TEST_F(RegistryFile, values_written_together_are_saved_all_at_once_or_not_at_all)
{
    // The first and third values share a key and the second lies in another, so one call has to
    // create and fill several keys.
    const std::vector<ValueWrite> writes = {
        {Product + "\\Settings\\General", "DefaultStartupView", REG_SZ, textValueBytes("0")},
        {Product + "\\Settings\\UserSettings\\Charting", "ZOOM_ViewScroll", REG_SZ, textValueBytes("5")},
        {Product + "\\Settings\\General", "QuickRefDisplayed 3", REG_SZ, textValueBytes("False")},
    };
    // Values that are not found are skipped, so an empty list means that none of the three is
    // stored, and a partial write would show up as a shorter list.
    const auto stored = [&] {
        QStringList found;
        for (const ValueWrite& write : writes) {
            LONG code = ERROR_SUCCESS;
            const QByteArray data = valueData(write.keyPath, write.valueName, nullptr, &code);
            if (code == ERROR_SUCCESS)
                found << textFromValueBytes(data);
        }
        return found;
    };

    // Only the last name is refused. Applied one at a time, the first two values would already be
    // stored by then.
    std::vector<ValueWrite> refused = writes;
    refused.back().valueName = "line\nbreak";
    EXPECT_EQ(RegSetValuesTogether(HKEY_LOCAL_MACHINE, refused), ERROR_INVALID_PARAMETER);
    EXPECT_TRUE(stored().isEmpty());
    // The keys count as well: a refused call must not leave Pemrick behind under SOFTWARE.
    EXPECT_TRUE(subKeyNames(HKEY_LOCAL_MACHINE, "SOFTWARE").isEmpty());

    // The save's temporary name taken by a folder: the file cannot be replaced.
    ASSERT_TRUE(QDir().mkpath(path("registry.reg.saving")));
    EXPECT_EQ(RegSetValuesTogether(HKEY_LOCAL_MACHINE, writes), ERROR_CANTWRITE);
    EXPECT_TRUE(stored().isEmpty());
    // The reason kept is the system's own text for the error, here that the name is a folder.
    EXPECT_EQ(lastSaveFailure(), QString::fromLocal8Bit(std::strerror(EISDIR)));
    // Clears the way for the next save, which must succeed with the same values after the failure.
    ASSERT_TRUE(QDir().rmdir(path("registry.reg.saving")));

    EXPECT_EQ(RegSetValuesTogether(HKEY_LOCAL_MACHINE, writes), ERROR_SUCCESS);
    EXPECT_EQ(stored(), QStringList({"0", "5", "False"}));
    EXPECT_EQ(readFile("registry.reg").count("\"ZOOM_ViewScroll\"=\"5\""), 1);
    // Values that hold what is stored already change nothing.
    const QByteArray saved = readFile("registry.reg");
    EXPECT_EQ(RegSetValuesTogether(HKEY_LOCAL_MACHINE, writes), ERROR_SUCCESS);
    EXPECT_EQ(readFile("registry.reg"), saved);
}

// What a save stopped by a kill left at the temporary name is removed; the
// store's file and its values stay.
TEST_F(RegistryFile, the_copy_a_killed_save_left_is_removed)
{
    ASSERT_EQ(setText(Product, "Name", "kept"), ERROR_SUCCESS);
    // Half a file, as a save would leave it when stopped before its end line.
    writeFile("registry.reg.saving", "Windows Registry Editor Version 5.00\r\n; cut");
    removeInterruptedSave();
    EXPECT_FALSE(QFileInfo::exists(path("registry.reg.saving")));
    EXPECT_EQ(textFromValueBytes(valueData(Product, "Name")), "kept");

    // Nothing to remove, and no folder at all: nothing happens, nothing is made.
    removeInterruptedSave();
    qputenv("VENDREL_REGISTRY", path("missing/registry.reg").toUtf8());
    removeInterruptedSave();
    EXPECT_FALSE(QFileInfo::exists(path("missing")));
}

// The mark of changes that could not be saved is a file beside the store's
// file, not in it, and outlives the store's process.
TEST_F(RegistryFile, the_mark_of_unsaved_changes_stands_beside_the_file_until_cleared)
{
    EXPECT_FALSE(unsavedChangesMarked());
    ASSERT_TRUE(markUnsavedChanges());
    EXPECT_TRUE(QFileInfo::exists(path("registry.reg.unsaved")));
    EXPECT_TRUE(unsavedChangesMarked());
    // Setting the mark must not create the store's file as a side effect.
    EXPECT_FALSE(QFileInfo::exists(path("registry.reg")));
    clearUnsavedChangesMark();
    EXPECT_FALSE(unsavedChangesMarked());
    // Clearing when there is no mark is allowed and does nothing.
    clearUnsavedChangesMark();

    // A link planted at the mark's name is not followed.
    writeFile("outside", "outside");
    ASSERT_TRUE(QFile::link(path("outside"), path("registry.reg.unsaved")));
    EXPECT_FALSE(markUnsavedChanges());
    EXPECT_EQ(readFile("outside"), "outside");

    // A save makes the folders it needs, but marking does not: where the folder is missing it
    // reports failure, and no mark is seen afterwards.
    qputenv("VENDREL_REGISTRY", path("missing/registry.reg").toUtf8());
    EXPECT_FALSE(markUnsavedChanges());
    EXPECT_FALSE(unsavedChangesMarked());
}
