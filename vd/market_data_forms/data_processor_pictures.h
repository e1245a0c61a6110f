// The data processor's two backgrounds, before and after Start, and where
// its controls lie over them.
#pragma once

#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>

namespace vd::data_processor_pictures {

// The data processor's window, in pixels: its two backgrounds carry the
// captions of its check boxes and its buttons, so the controls are placed
// over the pictures at these rectangles.
namespace data_processor {
inline constexpr QSize kWindow{336, 212};
inline constexpr int kTitleBandHeight = 30;
inline constexpr int kButtonBandTop = 166;
// Before Start ("DATAPROCESSOR_SETTINGS"): the two options.
inline constexpr QRect kPriceInCents{24, 60, 16, 16};
inline constexpr QRect kUsePrioritySymbols{24, 86, 16, 16};
// After Start ("DATAPROCESSOR_MAIN"): the two bars at their full width, and
// the box that stops the run after the current file.
inline constexpr QRect kFilesBar{24, 56, 289, 14};
inline constexpr QRect kProgressBar{24, 94, 289, 14};
inline constexpr QRect kCloseAfterFile{24, 144, 16, 16};
// On both: the status line and the buttons (Start only before Start).
inline constexpr QRect kStatusLine{24, 120, 289, 18};
inline constexpr QRect kStart{178, 174, 67, 27};
inline constexpr QRect kExit{253, 174, 67, 27};
} // namespace data_processor

// Adds these pictures to the program's catalogue.
void addPictures();
// One of these pictures by name.
QPixmap picture(const QString& name);

} // namespace vd::data_processor_pictures
