// The program's entry and start-up, markets, and the file and name helpers
// of the main module.
#pragma once

#include "vd/core/name_tags.h"

#include <QString>

namespace modMain {

// True when the current market holds a price file (information file) of the
// symbol; blanks around the symbol are ignored, its letter case is kept.
bool DataExists(const QString& symbol);
bool InfoExists(const QString& symbol);

// Each does nothing when the (first) file does not exist. A rename is a copy
// followed by a delete; copy and rename replace a target that exists. A file
// that cannot be deleted or written is a fatal error.
void DELETE_File(const QString& path);
void RENAME_File(const QString& oldPath, const QString& newPath);
void COPY_File(const QString& source, const QString& target);

} // namespace modMain
