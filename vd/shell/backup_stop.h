// A backup or a restore stopped by the state of a file or of a place the
// user chose: an archive that cannot be read or written, a folder standing
// at the archive's name, a refused folder, a full disk. It carries the whole
// sentence for the user, naming the file or place and the cause; the wizard
// shows it in one box, changes nothing more, and the program goes on. It is a
// FatalError, so that a caller that does not expect it still reports it.
#pragma once

#include "vd/core/fatal_error.h"

#include <QString>

namespace vd::shell {

class BackupStop : public FatalError {
public:
    BackupStop(int line, const QString& description) : FatalError(line, description) {}
};

// Shows the stop in one box with the given title.
void tellBackupStop(const BackupStop& stop, const QString& title);

} // namespace vd::shell

// Stops the backup or restore at this source line with the text for the user.
#define VD_BACKUP_STOP(description) throw ::vd::shell::BackupStop(__LINE__, (description))
