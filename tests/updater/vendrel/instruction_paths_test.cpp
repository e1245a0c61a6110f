// Which instructions stay inside their folders: every path is checked by
// its wording and, with links resolved, by where it really leads.
#include "updater/vendrel/instruction_paths.h"

#include "tests/support/printers.h"
#include "tests/support/program/temp_installation.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace vendrel;

class InstructionPaths : public TempInstallation {
protected:
    void SetUp() override
    {
        TempInstallation::SetUp();
        QDir().mkpath(path(QStringLiteral("Data/Update/Temp")));
        QDir().mkpath(path(QStringLiteral("Help")));
        ASSERT_TRUE(outside.isValid());
        ASSERT_TRUE(QFile::link(outside.path(), path(QStringLiteral("Help/Linked"))));
        ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("x")), path(QStringLiteral("Data/Update/Temp/link"))));
        folders = {root(), path(QStringLiteral("Data/Update/Temp/")), path(QStringLiteral("Data/Update/Undo/"))};
    }

    QTemporaryDir outside;
    PatchFolders folders;
};

TEST_F(InstructionPaths, refuses_every_path_that_leaves_its_folder)
{
    struct Case {
        std::int16_t command;
        const char* source;
        const char* target;
        const char* refused; // nullptr: accepted
    };
    const Case cases[] = {
        {command::Delete, "Help\\old.html", "", nullptr},
        {command::Delete, "  Help\\old.html  ", "", nullptr},
        {command::CopyNew, "new.html", "Help\\Sub\\", nullptr},
        {command::Move, "a.txt", "Help", nullptr},
        {command::Rename, "Help\\a.txt", "b.txt", nullptr},
        {command::Replace, "vd", "vd.new", nullptr},
        {command::Run, "setup.sh", "", nullptr},
        {7, "..\\..\\etc\\passwd", "", nullptr}, // does nothing, so nothing to refuse
        {command::Delete, "..\\outside.txt", "", "../outside.txt"},
        {command::Delete, "Help\\..\\..\\outside.txt", "", "Help/../../outside.txt"},
        {command::Delete, "\\etc\\passwd", "", "/etc/passwd"},
        {command::Delete, "C:\\Windows\\win.ini", "", "C:/Windows/win.ini"},
        {command::Delete, "", "", ""},
        {command::Delete, "Help\\", "", "Help/"},
        {command::Delete, "Help\\Linked\\x", "", "Help/Linked/x"},
        {command::Delete, "Data\\Update\\Undo\\journal.txt", "", "Data/Update/Undo/journal.txt"},
        {command::CopyNew, "new.html", "..\\", "../new.html"},
        {command::CopyNew, "..\\new.html", "Help\\", "Help/../new.html"},
        {command::CopyNew, "new.html", "Help\\Linked\\", "Help/Linked/new.html"},
        {command::Rename, "Help\\a.txt", "..\\..\\b.txt", "Help/../../b.txt"},
        {command::Move, "a.txt", "..", "../a.txt"},
        {command::Replace, "..\\vd", "vd.new", "../vd"},
        {command::Replace, "vd", "sub\\vd.new", "sub/vd.new"},
        {command::Replace, "vd", "link", "link"},
        {command::Run, "..\\..\\bin\\sh", "", "../../bin/sh"},
        {command::Run, "/bin/sh", "", "/bin/sh"},
        // The undo record holds one step a line, its fields split by tabs.
        {command::Delete, "Help\\a\tb.txt", "", "Help/a\tb.txt"},
        {command::CopyNew, "new\nC\tvd", "Help\\", "Help/new\nC\tvd"},
    };
    for (const Case& c : cases) {
        const UpdateInstruction instruction{c.command, QString::fromUtf8(c.source), QString::fromUtf8(c.target)};
        const std::optional<QString> refusal = refusalOf(instruction, folders);
        if (c.refused)
            EXPECT_EQ(refusal, std::optional<QString>(QString::fromUtf8(c.refused))) << c.command << " " << c.source;
        else
            EXPECT_EQ(refusal, std::nullopt) << c.command << " " << c.source;
    }
}
