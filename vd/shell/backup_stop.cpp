/*
 * Shows the stop's own sentence in a box with only an OK button.
 */
#include "vd/shell/backup_stop.h"

#include "vd/ui_common/CD_frmMsgbox.h"

namespace vd::shell {

void tellBackupStop(const BackupStop& stop, const QString& title)
{
    CD_frmMsgbox::VD_Msgbox(stop.description(), CD_frmMsgbox::OkOnly, title);
}

} // namespace vd::shell
