// What the launcher keeps while it runs: its folders, the list of files
// found in the update folder, the instructions of the patch being applied
// and its update window.
#pragma once

#include "updater/vendrel/UpdateInstruction.h"
#include "updater/vendrel/instruction_paths.h"

#include <QString>

#include <vector>

namespace vendrel {

class picUpdates;
class StepProcesses;

// One file found in the update folder at start.
struct PendingUpdateFile {
    QString Name; // without folder
    bool Applied = false;
};

struct LauncherState {
    QString ProgramFolder; // without a trailing "/"
    QString UpdateFolder;  // "<program>/Data/Update/"
    QString TempFolder;    // "<program>/Data/Update/Temp/"
    QString UndoFolder;    // "<program>/Data/Update/Undo/"
    QString MainProgram;   // "<program>/vd"
    std::vector<PendingUpdateFile> UpdateFiles; // numbered from 0 in listing order
    std::vector<UpdateInstruction> Instructions; // element 0 holds nothing
    picUpdates* Window = nullptr; // the update window while patches are applied
    QString PatchInHand; // the name of the patch being applied, if any
    StepProcesses* RunningStep = nullptr; // the processes of a run step while it runs
    // The last applied revision of the program ("_P_") and help-desk ("_H_")
    // series, as read at the start of a pass.
    qint64 RevisionP = 0;
    qint64 RevisionH = 0;
    // A patch went through but could not be finished (its revision was not
    // recorded): its record stays for the next start, and nothing more is
    // applied in this one.
    bool PatchUnfinished = false;
    // A patch was dropped, or its instructions were begun, in this start.
    // A start that did neither (each patch waits for an earlier one of its
    // series, or failed before its first instruction) changed nothing: the
    // next one would do the same, so the main program starts after it.
    bool PatchTakenUp = false;
    // A patch failed in this start, and its failure was told: what it had
    // changed was put back, or it went through and only its revision waits
    // (PatchUnfinished).
    bool PatchFailed = false;
    // How long a program that a patch runs, and what it starts, may take
    // before it counts as failed (tests shorten it).
    int RunTimeLimitSeconds = 300;

    // Sets the folders below the program folder.
    void setProgramFolder(const QString& folder);
    PatchFolders patchFolders() const { return {ProgramFolder, TempFolder, UndoFolder}; }
};

LauncherState& launcher();
// Forgets everything (tests).
void resetLauncher();

} // namespace vendrel
