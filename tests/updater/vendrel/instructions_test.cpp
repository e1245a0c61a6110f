// The instruction file: whole 202-byte records only, blanks trimmed where
// the launcher uses the texts; a file that cannot be opened is told as its
// place, and nothing waits on a fifo.
#include "updater/vendrel/modInstructions.h"

#include "tests/support/program/temp_installation.h"
#include "tests/updater/patch_builder.h"
#include "vd/core/guarded_folder.h"
#include "vd/core/unusable_place.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <functional>
#include <iostream>

#include <sys/stat.h>
#include <unistd.h>

namespace instructions_test {
using namespace vendrel;

class InstructionFile : public TempInstallation {
protected:
    bool read(std::vector<UpdateInstruction>& list)
    {
        const vd::GuardedFolder folder = vd::GuardedFolder::open(root(), path(QStringLiteral("Temp")));
        return modInstructions::READ_Instructions(folder, QStringLiteral("Instruction.pmi"), list);
    }
};

TEST_F(InstructionFile, holds_one_instruction_per_whole_record)
{
    const QByteArray two = instructionFile({{command::Delete, QStringLiteral("old.txt"), QString()},
                                            {command::Rename, QStringLiteral("Data\\a.txt"), QStringLiteral("b.txt")}});
    ASSERT_EQ(two.size(), 404);
    struct Case {
        QByteArray contents;
        bool found;
        std::size_t instructions;
    };
    // A partial record at the end is no instruction: 605 bytes hold two,
    // not three as rounding to the nearest record would make it.
    for (const Case& c : {Case{two, true, 2}, Case{QByteArray(), false, 0}, Case{two.left(201), false, 0},
                          Case{two + QByteArray(201, ' '), true, 2}}) {
        writeFile(QStringLiteral("Temp/Instruction.pmi"), c.contents);
        std::vector<UpdateInstruction> list;
        EXPECT_EQ(read(list), c.found) << c.contents.size() << " bytes";
        ASSERT_EQ(list.size(), c.instructions + 1) << c.contents.size() << " bytes";
    }
    std::vector<UpdateInstruction> list;
    writeFile(QStringLiteral("Temp/Instruction.pmi"), two);
    read(list);
    EXPECT_EQ(list[2].Command, command::Rename);
    EXPECT_EQ(list[2].Source.size(), 100);
    EXPECT_EQ(list[2].Source.trimmed(), QStringLiteral("Data\\a.txt"));
    EXPECT_EQ(list[2].Target.trimmed(), QStringLiteral("b.txt"));
}

// What stands at the name instead of a readable file, and the cause the
// error gives; the list is emptied all the same.
TEST_F(InstructionFile, that_cannot_be_opened_raises_its_place_error_and_gives_no_instruction)
{
    const QString file = path(QStringLiteral("Temp/Instruction.pmi"));
    const QByteArray encoded = QFile::encodeName(file);
    const QByteArray records = instructionFile({{command::Delete, QStringLiteral("old.txt"), QString()}});
    const struct {
        const char* what;
        QString cause;
        std::function<bool()> plant;
    } rows[] = {
        {"a folder", "it is a folder", [&] { return QDir().mkpath(file); }},
        {"a fifo", "it is not a plain file", [&] { return ::mkfifo(encoded.constData(), 0600) == 0; }},
        {"a link to the file", "it is a link",
         [&] {
             writeFile(QStringLiteral("records.pmi"), records);
             return QFile::link(path(QStringLiteral("records.pmi")), file);
         }},
        {"a file without read access", "Permission denied",
         [&] {
             writeFile(QStringLiteral("Temp/Instruction.pmi"), records);
             return ::chmod(encoded.constData(), 0200) == 0;
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        QDir(path(QStringLiteral("Temp"))).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("Temp"))));
        ASSERT_TRUE(row.plant());
        if (row.cause == QLatin1String("Permission denied") && ::geteuid() == 0) {
            std::cout << "[ SKIPPED  ] " << row.what << ": root reads every file\n";
            continue;
        }
        std::vector<UpdateInstruction> list(3);
        try {
            read(list);
            ADD_FAILURE() << "no place error";
        } catch (const vd::UnusablePlace& place) {
            EXPECT_EQ(place.place(), file);
            EXPECT_EQ(place.cause(), row.cause);
            EXPECT_EQ(place.problem(), "The file " + file + " cannot be opened and was not read: " + row.cause + ".");
        }
        EXPECT_EQ(list.size(), 1u);
    }
}
} // namespace instructions_test
