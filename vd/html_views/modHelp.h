// Dialog help: the help button of every dialog shows the dialog's own page in
// the help desk, and the toolbar features that cannot run meanwhile refuse.
#pragma once

#include <QString>

namespace platform::ui {
class Form;
}

namespace vd::modHelp {

// Shows the page of `form` below the help folder (Main/<P>/<P>_<N>.html and
// `extra`), or Error/ERROR_NoFile.html when it does not exist, in dialog help.
void INVOKE_Help(platform::ui::Form& form, const QString& extra);

// While dialog help is on, tells the user that the feature cannot be used
// now and returns true; otherwise returns false.
bool refusedDuringDialogHelp();

} // namespace vd::modHelp
