// The pictures of the security information dialogs and where their controls
// lie over them, in pixels: the symbol search's background, and the stock
// information wizard's background with its button row, its six section
// titles (185 x 18) and its detail panels (321 x 305), whose pictures carry
// the captions of their fields. A detail panel's fields lie one per row, in
// the order of the panel's captions.
#pragma once

#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

namespace vd::security_info_pictures {

namespace stock_info_wizard {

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

} // namespace stock_info_wizard

namespace equity_lookup {
inline constexpr QSize kWindow{360, 330};
inline constexpr int kTitleBandHeight = 30;
// The search text with the search face beside it, the results below.
inline constexpr QRect kInput{16, 58, 228, 20};
inline constexpr QRect kLookup{252, 55, 92, 26};
inline constexpr QRect kResults{16, 92, 328, 190};
// Along the bottom: help on the left, apply and close on the right.
inline constexpr QRect kHelp{16, 292, 27, 27};
inline constexpr QRect kApply{202, 292, 67, 27};
inline constexpr QRect kQuit{277, 292, 67, 27};
} // namespace equity_lookup

// Adds these pictures to the program's catalogue.
void addPictures();
// One of these pictures by name.
QPixmap picture(const QString& name);

} // namespace vd::security_info_pictures
