// The platform's own message box (not the program's skinned one): a plain
// window with the text, the title and an OK button, with no icon or with
// the error icon. The text is shown as it is, never read as markup: it often
// holds a file name, a setting or a path that came from disk. The box passes
// the modal seam, so a test answers it like any other box; its record
// carries the detail "platform". It returns whether someone answered the
// box: the user, or a test's script in the user's place; a box answered
// after the user has gone (the program's end at a log-out or without a
// display), closed by such an end, or only written to the error output (no
// window can be shown) was told to no one.
#pragma once

#include <QString>

namespace platform::ui {

enum class PlatformBoxIcon { None, Error };

bool platformMessageBox(const QString& text, const QString& title, PlatformBoxIcon icon = PlatformBoxIcon::None);

} // namespace platform::ui
