// Which instructions stay inside their folders: every path is checked by
// its wording and, with links resolved, by where it really leads.
#include "updater/vendrel/instruction_paths.h"

#include "tests/support/printers.h"
#include "tests/support/program/temp_installation.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <climits>

namespace instruction_paths_test {
using namespace vendrel;

// Builds a small installation whose folders hold links leading out to a separate temporary folder,
// so a path can look harmless by its wording and still end up elsewhere.
class InstructionPaths : public TempInstallation {
protected:
    void SetUp() override
    {
        TempInstallation::SetUp();
        QDir().mkpath(path(QStringLiteral("Data/Update/Temp")));
        QDir().mkpath(path(QStringLiteral("Help")));
        ASSERT_TRUE(outside.isValid());
        // The link's target is a real folder, so Help\Linked\x never climbs by its wording; only
        // resolving the link shows that it leaves the program folder.
        ASSERT_TRUE(QFile::link(outside.path(), path(QStringLiteral("Help/Linked"))));
        // No file x is made in the outside folder, so this link dangles. The Replace row that
        // names it must be refused all the same, though there is nothing at its end.
        ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("x")), path(QStringLiteral("Data/Update/Temp/link"))));
        // The order matters, since the braces fill the members by position: the program folder,
        // the unpacked patch, the undo folder.
        folders = {root(), path(QStringLiteral("Data/Update/Temp/")), path(QStringLiteral("Data/Update/Undo/"))};
    }

    QTemporaryDir outside;
    PatchFolders folders;
};

// Every refusal names the path and the real reason.
TEST_F(InstructionPaths, refuses_every_path_that_leaves_its_folder_and_says_why)
{
    // These texts are compared whole with the refusal's reason, so a change of wording there needs
    // the same change here.
    const char* const outsideProgram = "it reaches outside the program folder";
    const char* const throughLink = "it reaches outside the program folder through a link";
    const char* const notInPatch = "it is not the name of a file in the patch";
    const char* const control = "it holds a control character";
    struct Case {
        std::int16_t command;
        QString source;
        QString target;
        // The expected path has its backslashes turned into slashes and, where a target counts, is
        // the joined result: renaming Help\a.txt to ..\..\b.txt gives Help/../../b.txt, and moving
        // a.txt to .. gives ../a.txt.
        QString refused;
        const char* reason; // nullptr: accepted
    };
    // One character past the longest single name: with a NAME_MAX of 255 this is 256 letters, each
    // one byte in the file system.
    const QString tooLong(NAME_MAX + 1, u'a');
    // The same kind of path can have a different reason by command: /bin/sh under Run is judged as
    // a name in the patch, while \etc\passwd under Delete is judged against the program folder.
    const Case cases[] = {
        {command::Delete, "Help\\old.html", "", "", nullptr},
        {command::Delete, "  Help\\old.html  ", "", "", nullptr},
        {command::CopyNew, "new.html", "Help\\Sub\\", "", nullptr},
        {command::Move, "a.txt", "Help", "", nullptr},
        {command::Rename, "Help\\a.txt", "b.txt", "", nullptr},
        {command::Replace, "vd", "vd.new", "", nullptr},
        {command::Run, "setup.sh", "", "", nullptr},
        {7, "..\\..\\etc\\passwd", "", "", nullptr}, // does nothing, so nothing to refuse
        {command::Delete, "..\\outside.txt", "", "../outside.txt", outsideProgram},
        {command::Delete, "Help\\..\\..\\outside.txt", "", "Help/../../outside.txt", outsideProgram},
        {command::Delete, "\\etc\\passwd", "", "/etc/passwd", outsideProgram},
        {command::Delete, "C:\\Windows\\win.ini", "", "C:/Windows/win.ini", outsideProgram},
        {command::Delete, "", "", "", "no file name is given"},
        {command::Delete, "Help\\", "", "Help/", "it names a folder, not a file"},
        {command::Delete, "Help\\Linked\\x", "", "Help/Linked/x", throughLink},
        {command::Delete, "Data\\Update\\Undo\\journal.txt", "", "Data/Update/Undo/journal.txt",
         "it reaches the launcher's undo folder"},
        {command::Delete, "Help\\" + tooLong, "", "Help/" + tooLong, "a name in it is too long for a file name"},
        {command::CopyNew, "new.html", "..\\", "../new.html", outsideProgram},
        {command::CopyNew, "..\\new.html", "Help\\", "Help/../new.html", outsideProgram},
        {command::CopyNew, "new.html", "Help\\Linked\\", "Help/Linked/new.html", throughLink},
        {command::Rename, "Help\\a.txt", "..\\..\\b.txt", "Help/../../b.txt", outsideProgram},
        {command::Move, "a.txt", "..", "../a.txt", outsideProgram},
        {command::Replace, "..\\vd", "vd.new", "../vd", outsideProgram},
        {command::Replace, "vd", "sub\\vd.new", "sub/vd.new", notInPatch},
        {command::Replace, "vd", "link", "link", "it leads out of the unpacked patch through a link"},
        {command::Run, "..\\..\\bin\\sh", "", "../../bin/sh", notInPatch},
        {command::Run, "/bin/sh", "", "/bin/sh", notInPatch},
        // The undo record holds one step a line, its fields split by tabs.
        {command::Delete, "Help\\a\tb.txt", "", "Help/a\tb.txt", control},
        {command::CopyNew, "new\nC\tvd", "Help\\", "Help/new\nC\tvd", control},
        {command::Run, "set\x01up.sh", "", "set\x01up.sh", control},
    };
    for (const Case& c : cases) {
        const UpdateInstruction instruction{c.command, c.source, c.target};
        const std::optional<PathRefusal> refusal = refusalOf(instruction, folders);
        // The source is cut to 40 characters so that the overlong name does not flood a failure
        // message.
        SCOPED_TRACE(testing::Message() << c.command << " " << c.source.left(40).toStdString());
        if (c.reason) {
            // A missing refusal ends the test here, because the two checks below read through the
            // optional.
            ASSERT_TRUE(refusal.has_value());
            EXPECT_EQ(refusal->path, c.refused);
            EXPECT_EQ(refusal->reason, QString::fromUtf8(c.reason));
        } else {
            // The message after the check is evaluated only when the check fails, which is when
            // the refusal holds a value, so an accepted row never reads an empty optional.
            EXPECT_FALSE(refusal.has_value()) << refusal->path.toStdString() << ": " << refusal->reason.toStdString();
        }
    }
}
} // namespace instruction_paths_test
