// The platform's own message box (not the program's skinned one): a plain
// window with the text, the title and an OK button. It passes the modal
// seam, so a test answers it like any other box; its record carries the
// detail "platform".
#pragma once

#include <QString>

namespace platform::ui {

void platformMessageBox(const QString& text, const QString& title);

} // namespace platform::ui
