// PLACEHOLDERS for the HTML views (desktop, web and help), which are not
// built yet. Replaced when the HTML views land.
#pragma once

#include <QString>

class QWidget;

namespace vd::modHelp {

// Opens the help page of `form` (and `topic`) in the help desk. Does nothing
// until the help desk is built.
void INVOKE_Help(QWidget& form, const QString& topic);

} // namespace vd::modHelp
