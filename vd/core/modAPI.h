// Questions to the operating system.
#pragma once

#include <QString>

#include <optional>

namespace vd::modAPI {

// The operating system's version: the kernel's major number, or major "."
// minor with `withMinor` (a 6.1 kernel gives "6" and "6.1").
QString GetWinVersion(bool withMinor);

// The system's name and version as one line, for error reports and the
// about box: "Debian GNU/Linux 12 (bookworm), kernel 6.1.0".
QString SystemDescription();

// True when the computer reports a network connection to the outside.
bool InternetConnection();
// Makes InternetConnection() answer `connected` (tests); nothing returns to
// asking the system.
void pinInternetConnection(std::optional<bool> connected);

} // namespace vd::modAPI
