// What a row of the refused-write table accepts of the data a run left.
//
// An action is done from its commit on: the write step after which all its
// files are in place (the rename of a file into its place, the rename of a
// set's commit marker, the removal of a file it removes). A refused write at
// or before that step leaves the action not done, whatever the user does
// next; only the press once the place is put right does it. A refused write
// after it may leave the action done once, or not done where the action
// put its files back; never a mix of the two.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <map>

// The hashes of the files of a folder, by their paths below it.
using Hashes = std::map<QString, QByteArray>;

// The data a run left: at its exit, and after the next start.
struct DataLeft {
    Hashes atExit;
    Hashes atNextStart;
};

// The ways the user goes on after a refused write.
enum class FollowUp { PressedAgain, RefusedTwiceThenExit, CancelThenExit };

const char* followUpName(FollowUp followUp);

// The number (from 1) of the step `commit` among the write steps `writes`
// of a clean run, each "<kind> <path>": its first, where the program saves
// the same file again after the action (the save of all data that follows a
// portfolio's deletion); 0 when it is not among them.
int commitStep(const QStringList& writes, const QString& commit);

// What is wrong with the data `found` of a run refused from its write step
// `refusedStep` on and gone on with as `followUp`, for an action committed
// at its step `commit`: `clean` is the action done once, `notDone` the
// dialog opened and cancelled.
QStringList refusedRowFaults(FollowUp followUp, int refusedStep, int commit, const DataLeft& found,
                             const DataLeft& clean, const DataLeft& notDone);
