// The backgrounds of the watch-list windows (the editor, the manager, the
// filter designer and the screening progress window). They carry the titles,
// the captions and the faces of the buttons; the controls lie over the
// pictures at these rectangles, in pixels. Also the market view's column
// chooser button.
#pragma once

#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>

namespace vd::watch_list_pictures {

// Their backgrounds carry the title, the captions and the faces of the
// buttons; the controls lie over the pictures at these rectangles, in pixels.
namespace edit_watch_list {
inline constexpr QSize kWindow{260, 330};
inline constexpr int kTitleBandHeight = 30;
// The small bar at the top left that closes without saving.
inline constexpr QRect kExit{8, 10, 18, 10};
// The symbol box with the look-up and add faces beside it, and the list.
inline constexpr QRect kSymbol{16, 58, 104, 20};
inline constexpr QRect kSearch{126, 55, 26, 26};
inline constexpr QRect kAdd{156, 55, 32, 26};
inline constexpr QRect kEquities{16, 92, 172, 222};
// Down the right-hand side: remove, help and apply.
inline constexpr QRect kDelete{204, 92, 40, 27};
inline constexpr QRect kHelp{204, 125, 40, 27};
inline constexpr QRect kOK{204, 287, 40, 27};
} // namespace edit_watch_list

namespace manage_watch_lists {
inline constexpr QSize kWindow{300, 300};
inline constexpr int kTitleBandHeight = 30;
inline constexpr QRect kSavedLists{16, 44, 196, 240};
// Down the right-hand side, from the top: edit, add, rename, remove, help, OK.
inline constexpr QRect kEditList{224, 44, 60, 27};
inline constexpr QRect kAdd{224, 77, 60, 27};
inline constexpr QRect kRename{224, 110, 60, 27};
inline constexpr QRect kRemove{224, 143, 60, 27};
inline constexpr QRect kHelp{224, 224, 60, 27};
inline constexpr QRect kOK{224, 257, 60, 27};
} // namespace manage_watch_lists

// The filter designer: the condition row (indicator, operator, value) with
// its add face, the condition list with its faces on the right, and the
// saved sets with theirs below; help and apply in the bottom band.
namespace filter_designer {
inline constexpr QSize kWindow{548, 360};
inline constexpr int kTitleBandHeight = 30;
inline constexpr int kButtonBandTop = 314;
inline constexpr QRect kIndicator{16, 58, 128, 22};
inline constexpr QRect kOperator{150, 58, 52, 22};
inline constexpr QRect kIndicatorTwo{208, 58, 104, 22};
inline constexpr QRect kAdd{318, 56, 40, 26};
inline constexpr QRect kFilters{16, 96, 296, 206};
inline constexpr QRect kClear{318, 96, 40, 27};
inline constexpr QRect kClearAll{318, 129, 40, 27};
inline constexpr QRect kSavedFilters{376, 58, 156, 206};
inline constexpr QRect kLoad{376, 272, 36, 27};
inline constexpr QRect kSave{416, 272, 36, 27};
inline constexpr QRect kRename{456, 272, 36, 27};
inline constexpr QRect kDelete{496, 272, 36, 27};
inline constexpr QRect kHelp{16, 323, 27, 27};
inline constexpr QRect kApply{452, 323, 80, 27};
} // namespace filter_designer

// The screening progress window: the conditions' bar over the symbols' bar,
// each a trough of 289 x 17 pixels.
namespace process_watch_list {
inline constexpr QSize kWindow{337, 120};
inline constexpr QRect kFiltersBar{24, 50, 289, 17};
inline constexpr QRect kProgressBar{24, 92, 289, 17};
} // namespace process_watch_list

// Adds these pictures to the program's catalogue.
void addPictures();
// One of these pictures by name.
QPixmap picture(const QString& name);

} // namespace vd::watch_list_pictures
