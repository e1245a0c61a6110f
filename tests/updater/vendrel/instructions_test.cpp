// The instruction file: whole 202-byte records only, blanks trimmed where
// the launcher uses the texts.
#include "updater/vendrel/modInstructions.h"

#include "tests/support/modal_script.h"
#include "tests/support/program/temp_installation.h"
#include "tests/updater/patch_builder.h"

#include <gtest/gtest.h>

namespace instructions_test {
using namespace vendrel;

class InstructionFile : public TempInstallation {};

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
        writeFile(QStringLiteral("Instruction.pmi"), c.contents);
        std::vector<UpdateInstruction> list;
        EXPECT_EQ(modInstructions::READ_Instructions(path(QStringLiteral("Instruction.pmi")), list), c.found)
            << c.contents.size() << " bytes";
        ASSERT_EQ(list.size(), c.instructions + 1) << c.contents.size() << " bytes";
    }
    std::vector<UpdateInstruction> list;
    writeFile(QStringLiteral("Instruction.pmi"), two);
    modInstructions::READ_Instructions(path(QStringLiteral("Instruction.pmi")), list);
    EXPECT_EQ(list[2].Command, command::Rename);
    EXPECT_EQ(list[2].Source.size(), 100);
    EXPECT_EQ(list[2].Source.trimmed(), QStringLiteral("Data\\a.txt"));
    EXPECT_EQ(list[2].Target.trimmed(), QStringLiteral("b.txt"));
}

TEST_F(InstructionFile, that_cannot_be_read_is_reported_and_gives_no_instruction)
{
    ModalScript script;
    script.answerMessageBox(1);
    std::vector<UpdateInstruction> list(3);
    EXPECT_FALSE(modInstructions::READ_Instructions(path(QStringLiteral("missing.pmi")), list));
    EXPECT_EQ(list.size(), 1u);
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].title, "Vendrel");
    EXPECT_TRUE(script.shown()[0].text.contains("\nin VD_Update.modInstructions.READ_Instructions at line "));
}
} // namespace instructions_test
