// The pictures of the charting window and its dialogs: the chart panes'
// button panels, the design bar's header, oscillator header and waste bin,
// the colour popup's background and the chart-set manager's background
// (with where its controls lie, in pixels).
#pragma once

#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>

namespace vd::chart_pictures {

namespace manage_chart_sets {
inline constexpr QSize kWindow{300, 260};
inline constexpr int kTitleBandHeight = 30;
inline constexpr QRect kSavedCharts{16, 44, 196, 200};
inline constexpr QRect kRename{224, 44, 60, 27};
inline constexpr QRect kDelete{224, 77, 60, 27};
inline constexpr QRect kHelp{224, 184, 60, 27};
inline constexpr QRect kOK{224, 217, 60, 27};
} // namespace manage_chart_sets

// Adds these pictures to the program's catalogue.
void addPictures();
// One of these pictures by name.
QPixmap picture(const QString& name);

} // namespace vd::chart_pictures
