// Text from import files and file names made safe to show in a message:
// bounded in length, control characters replaced, and undecodable bytes
// shown as "?" so that every name can be reported.
#pragma once

#include <QByteArray>
#include <QString>

#include <string_view>

namespace vd {

// Longest field text quoted in a message; longer ones are cut and end in "...".
inline constexpr qsizetype kShownFieldLength = 40;

// A field of an import file (single-byte text) for a message: at most
// kShownFieldLength characters followed by "..." when it was longer, with
// every control character shown as "?".
QString shownField(std::string_view bytes);

// A file name in the file system's bytes for a message: UTF-8 decoded, with
// "?" for each byte that does not decode and for each control character.
QString shownFileName(const QByteArray& name);

} // namespace vd
