// The backgrounds of the symbol upkeep dialogs (the information manager,
// quick add, the symbol rename, manual data entry and split adjustment). They
// carry the captions of the dialogs' buttons and fields; the controls lie
// over the pictures at these rectangles, in pixels.
#pragma once

#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>

namespace vd::symbol_upkeep_pictures {

namespace information_manager {
inline constexpr QSize kWindow{344, 404};
inline constexpr int kTitleBandHeight = 30;
inline constexpr int kButtonBandTop = 362;
// The symbol typed, its Add button, and the list.
inline constexpr QRect kInput{16, 56, 136, 20};
inline constexpr QRect kAdd{160, 52, 67, 27};
inline constexpr QRect kSymbols{16, 88, 216, 264};
// The column of buttons beside the list.
inline constexpr QRect kStockInfo{244, 88, 84, 27};
inline constexpr QRect kRemoveData{244, 121, 84, 27};
inline constexpr QRect kRemoveInfo{244, 154, 84, 27};
inline constexpr QRect kRename{244, 187, 84, 27};
inline constexpr QRect kSplitAdjustment{244, 220, 84, 27};
// On the shelf.
inline constexpr QRect kHelp{178, 369, 67, 27};
inline constexpr QRect kOK{261, 369, 67, 27};
} // namespace information_manager

namespace quick_add {
inline constexpr QSize kWindow{272, 300};
inline constexpr int kTitleBandHeight = 30;
inline constexpr int kButtonBandTop = 260;
inline constexpr QRect kChoices{16, 40, 240, 210};
inline constexpr QRect kHelp{16, 267, 67, 27};
inline constexpr QRect kQuit{114, 267, 67, 27};
inline constexpr QRect kOK{189, 267, 67, 27};
} // namespace quick_add

namespace rename_company {
inline constexpr QSize kWindow{296, 176};
inline constexpr int kTitleBandHeight = 30;
inline constexpr int kButtonBandTop = 134;
inline constexpr QRect kNewSymbol{16, 58, 120, 20};
inline constexpr QRect kNewName{16, 104, 264, 20};
inline constexpr QRect kHelp{16, 141, 67, 27};
inline constexpr QRect kExit{138, 141, 67, 27};
inline constexpr QRect kOK{213, 141, 67, 27};
} // namespace rename_company

// Their backgrounds carry the captions of the fields and the buttons; the
// controls lie over the pictures at these rectangles, in pixels.
namespace manual_entry {
inline constexpr QSize kWindow{420, 300};
inline constexpr int kTitleBandHeight = 30;
inline constexpr int kButtonBandTop = 262;
// The list of symbols, the box for a new symbol and its three buttons.
inline constexpr QRect kSymbols{12, 56, 154, 168};
inline constexpr QRect kNewSymbol{12, 236, 74, 20};
inline constexpr QRect kAdd{90, 234, 24, 24};
inline constexpr QRect kRemoveSymbol{116, 234, 24, 24};
inline constexpr QRect kRemoveAllSymbols{142, 234, 24, 24};
// The symbol being entered, the date and the five fields of the bar (high,
// low, open, close, volume) one below the other.
inline constexpr QRect kEntrySymbol{184, 36, 224, 24};
inline constexpr QRect kDate{258, 70, 150, 20};
inline constexpr int kFieldCount = 5;
constexpr QRect fieldBox(int index) { return QRect(258, 100 + 26 * index, 150, 20); }
inline constexpr QRect kAddData{308, 228, 100, 27};
inline constexpr QRect kHelp{308, 269, 25, 25};
inline constexpr QRect kOK{341, 268, 67, 27};
} // namespace manual_entry

namespace split_adjustment {
inline constexpr QSize kWindow{300, 210};
inline constexpr int kTitleBandHeight = 30;
inline constexpr int kButtonBandTop = 164;
inline constexpr QRect kSymbol{16, 38, 268, 22};
inline constexpr QRect kFrom{100, 70, 184, 20};
inline constexpr QRect kTo{100, 98, 184, 20};
inline constexpr QRect kRatioLeft{100, 130, 80, 20};
inline constexpr QRect kRatioRight{204, 130, 80, 20};
inline constexpr QRect kHelp{110, 173, 25, 25};
inline constexpr QRect kOK{142, 172, 67, 27};
inline constexpr QRect kCancel{217, 172, 67, 27};
} // namespace split_adjustment

// Adds these pictures to the program's catalogue.
void addPictures();
// One of these pictures by name.
QPixmap picture(const QString& name);

} // namespace vd::symbol_upkeep_pictures
