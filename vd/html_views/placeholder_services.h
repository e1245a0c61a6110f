// PLACEHOLDER for the help desk, which is not built yet: the help pages of
// the dialogs. Replaced when the help desk lands.
#pragma once

#include <QString>

class QWidget;

namespace vd::modHelp {

// Opens the help page of `form` (and `topic`) in the help desk. Does nothing
// until the help desk is built.
void INVOKE_Help(QWidget& form, const QString& topic);

} // namespace vd::modHelp
