// Reading a patch's instruction file into the launcher's instruction list.
#pragma once

#include "updater/vendrel/UpdateInstruction.h"

#include "vd/core/guarded_folder.h"

#include <QString>

#include <vector>

namespace vendrel::modInstructions {

// The number of whole records in a file of `length` bytes: a partial record
// at the end is no instruction.
qint64 recordCount(qint64 length);

// Empties `instructions` and fills it from the file `name` of `folder`:
// element 0 holds nothing, the records follow from 1. False when the file
// holds no whole record, or ends before the records its length promised (a
// damaged patch): then the list stays empty. A file that cannot be opened or
// read (no access, a folder or a fifo at its name, a failing disk) raises
// its place error; nothing waits on a fifo.
bool READ_Instructions(const vd::GuardedFolder& folder, const QString& name,
                       std::vector<UpdateInstruction>& instructions);

} // namespace vendrel::modInstructions
