// The stock information wizard's pictures and where its controls lie over
// them, in pixels: the window's background with its button row, the six
// section titles (185 x 18) and the eleven detail panels (321 x 305), whose
// pictures carry the captions of their fields. A detail panel's fields lie
// one per row, in the order of the panel's captions.
#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

class QPainter;

namespace platform::ui::skin::stock_info_wizard {

inline constexpr QSize kWindow{480, 420};
inline constexpr int kTitleBandHeight = 40;
inline constexpr QRect kTitle{16, 11, 185, 18};
inline constexpr QRect kSymbol{214, 8, 250, 24};
// The six section panels lie on one another here.
inline constexpr QRect kContent{16, 48, 448, 318};
// Along the bottom: help on the left, the five moves on the right.
inline constexpr QRect kHelp{16, 381, 27, 27};
inline constexpr QRect kMenu{72, 381, 62, 27};
inline constexpr QRect kBack{140, 381, 62, 27};
inline constexpr QRect kNext{208, 381, 62, 27};
inline constexpr QRect kFinish{328, 381, 62, 27};
inline constexpr QRect kExit{396, 381, 62, 27};

// A detail panel inside the detailed section, and its field of row `row`.
inline constexpr QRect kPanel{6, 6, 321, 305};
inline constexpr QSize kPanelSize{321, 305};
QRect panelField(int row);
// The search button right of a field that has one (the field is narrowed).
QRect panelSearchButton(int row);
QRect panelFieldBesideSearch(int row);

// The six title pictures and eleven panel pictures, by resource name.
QStringList titlePictureNames();
QStringList panelPictureNames();
// The captions of a panel picture's rows, in row order.
QStringList panelCaptions(const QString& picture);

void paintBackground(QPainter& painter, const QRect& area);
void paintTitle(QPainter& painter, const QRect& area, const QString& picture);
void paintPanel(QPainter& painter, const QRect& area, const QString& picture);

} // namespace platform::ui::skin::stock_info_wizard
