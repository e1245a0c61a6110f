// The character sets of names and comments in archives. General-purpose
// flag bit 11 marks them as UTF-8; without it they are in the old PC code
// page 437, as every zip tool reads them. This library's own texts are UTF-8.
#pragma once

#include <string>

namespace arkbel {

// True when every byte is below 128, so that both readings agree.
bool isAscii(const std::string& bytes);

// The UTF-8 text of bytes in code page 437.
std::string utf8FromCodePage437(const std::string& bytes);

} // namespace arkbel
