// Reading a patch's instruction file into the launcher's instruction list.
#pragma once

#include "updater/vendrel/UpdateInstruction.h"

#include <QString>

#include <vector>

namespace vendrel::modInstructions {

// The number of whole records in a file of `length` bytes: a partial record
// at the end is no instruction.
qint64 recordCount(qint64 length);

// Empties `instructions` and fills it from the file: element 0 holds
// nothing, the records follow from 1. False when the file holds no whole
// record (or cannot be read, which is reported).
bool READ_Instructions(const QString& path, std::vector<UpdateInstruction>& instructions);

} // namespace vendrel::modInstructions
