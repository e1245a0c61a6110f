// Carrying out one instruction of a patch (commands 1 to 6; any other does
// nothing). Every file the instruction changes, replaces, removes or creates
// is recorded in the undo journal first. A step that fails raises an error
// (VD_FAIL); the messages of a missing file are shown and the patch goes on.
// A program the patch runs (command 6) is waited for, and any exit status
// but 0 is such an error. The patch's files are taken from the open
// temporary folder `temp`; every file of the program folder is reached
// through the journal's program folder, level by level (program_folder.h).
#pragma once

#include "updater/vendrel/UpdateInstruction.h"
#include "updater/vendrel/instruction_paths.h"
#include "updater/vendrel/undo_journal.h"

namespace vendrel {

void carryOutInstruction(const UpdateInstruction& instruction, const vd::GuardedFolder& temp, UndoJournal& journal);

// How a message names an instruction: its command and its paths.
QString instructionText(const UpdateInstruction& instruction);

} // namespace vendrel
