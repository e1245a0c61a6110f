// A patch's instruction file through the launcher: read, each instruction
// checked against the program and temporary folders, and the ones that pass
// carried out, then rolled back. The program folder is a fake one below the
// scratch folder, holding a few files the instructions can name, so nothing
// outside the scratch folder can change. Running a program (command 6) is
// checked but never carried out.
#include "tests/fuzz/exercise_instruction_file.h"

#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/scratch_market.h"

#include "updater/vendrel/UpdateInstruction.h"
#include "updater/vendrel/instruction_commands.h"
#include "updater/vendrel/instruction_paths.h"
#include "updater/vendrel/modInstructions.h"
#include "updater/vendrel/undo_journal.h"
#include "vd/core/guarded_folder.h"

#include <QDir>
#include <QFileInfo>

namespace vd_fuzz {

namespace {

void makeFile(const QString& path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    writeInput(path, "contents");
}

bool isInside(const QString& path, const QString& folder)
{
    const QString resolved = QFileInfo(path).absoluteFilePath();
    return resolved.startsWith(folder + QLatin1Char('/'));
}

} // namespace

void exerciseInstructionFile(QByteArrayView input, const QString& scratch)
{
    prepareScratchMarket(scratch);
    const vendrel::PatchFolders folders{scratch + QStringLiteral("/Program"), scratch + QStringLiteral("/Temp/"),
                                        scratch + QStringLiteral("/Program/Update/Undo/")};
    for (const char* file : {"Program/Vendrel", "Program/Data/Settings/Settings.vdn", "Program/Help/index.htm",
                             "Temp/new.dll", "Temp/Readme.txt"})
        makeFile(scratch + QLatin1Char('/') + QLatin1String(file));
    QDir().mkpath(folders.undo);
    writeInput(folders.temp + QStringLiteral("Instruction.pmi"), input);

    const vd::GuardedFolder temp = vd::GuardedFolder::open(scratch, folders.temp);
    std::vector<vendrel::UpdateInstruction> instructions;
    vendrel::modInstructions::READ_Instructions(temp, QStringLiteral("Instruction.pmi"), instructions);
    VD_FUZZ_CHECK(!instructions.empty());
    vendrel::UndoJournal journal(folders);
    refusedOrRead([&] { journal.begin(); });
    for (std::size_t i = 1; i < instructions.size(); ++i) {
        const auto& instruction = instructions[i];
        if (vendrel::refusalOf(instruction, folders) || instruction.Command == vendrel::command::Run)
            continue;
        const QString destination = vendrel::destinationOf(instruction);
        if (!destination.isEmpty())
            VD_FUZZ_CHECK(isInside(folders.program + QLatin1Char('/') + destination, folders.program));
        refusedOrRead([&] { vendrel::carryOutInstruction(instruction, temp, journal); });
    }
    refusedOrRead([&] { journal.rollBack(); });
}

} // namespace vd_fuzz
