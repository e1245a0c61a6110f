// How a grid cell lays out its text. The callers give a set of drawing flags
// as one number (0x40020 is the usual one: a single line, cut at a word with
// an ellipsis); this file names the flags and turns them into Qt's layout.
#pragma once

#include <QFontMetrics>
#include <QString>

#include <Qt>

namespace platform::grid {

// Horizontal placement: left unless one of these is set.
constexpr int kTextCentre = 0x1;
constexpr int kTextRight = 0x2;
// Vertical centring (single-line text is always centred in its row).
constexpr int kTextVCentre = 0x4;
// Several lines, broken between words, where the cell is too narrow.
constexpr int kTextWordBreak = 0x10;
// One line only.
constexpr int kTextSingleLine = 0x20;
// Text that does not fit ends in "..." after the last character that fits,
// or after the last whole word that fits.
constexpr int kTextEndEllipsis = 0x8000;
constexpr int kTextWordEllipsis = 0x40000;

// The flags most lists use: a single line cut at a word with an ellipsis.
constexpr int kTextSingleLineWordEllipsis = kTextSingleLine | kTextWordEllipsis;

// Qt's alignment for the flags (vertical centring always included).
Qt::Alignment textAlignment(int format);
// True when the flags ask for text broken over several lines.
bool wrapsText(int format);

// `text` cut to fit `width` pixels: unchanged when it fits; otherwise the
// longest leading part that fits followed by "...". With a word ellipsis the
// part ends at the end of a word when there is one; a first word that does
// not fit on its own is cut at a character.
QString elidedText(const QString& text, const QFontMetrics& metrics, int width, int format);

} // namespace platform::grid
