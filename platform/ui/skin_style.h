// The look of the program's pictures: the "VD (Blue and Grey)" colours and
// the painters that draw every picture of the skin (toolbar tile, dialog
// backgrounds, picture buttons, 3-D frames with their shadows). Everything
// the program draws for itself is drawn here, so the look changes in one place.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

class QPainter;

namespace platform::ui::skin {

enum class Colour {
    Navy,       // outlines and the darkest blue
    DeepBlue,   // title bands, dark bevels
    Blue,       // the main blue
    SkyBlue,    // highlights
    PaleBlue,   // light panels
    Mist,       // dialog bodies
    Surface,    // the surface of the views, around their panes
    GreyDark,   // dark grey lines
    Grey,       // mid grey
    GreyLight,  // light grey panels
    Ink,        // text on light ground
    Paper,      // text on dark ground
    Shadow,     // drop shadows
};

QColor colour(Colour which);

// The sans-serif face of the program's captions at `points`.
QFont captionFont(qreal points, bool bold);

// The toolbar background tile: a band of blue, the same in every column, so
// that tiles placed side by side (overlapping or not) join without a seam.
void paintToolbarTile(QPainter& painter, const QRect& area);

// A dialog's background: a title band of `titleBandHeight` pixels, a light
// body, and from `buttonBandTop` down a band for the buttons.
void paintDialogBackground(QPainter& painter, const QRect& area, int titleBandHeight, int buttonBandTop);

// The splash window's and the about box's picture: the product's name over a
// blue field with a faint price line, and a strip at the foot for a status
// line (splash) or the version and a close button (about).
void paintProductPicture(QPainter& painter, const QRect& area, const QString& subtitle);

// The chart panes' button panels: a range panel (16 x 98 pixels) with six
// buttons stacked in pairs, plus, minus and frame, and their arrows pointing
// `leftSide` or right; and a Y-axis panel (14 x 30) with an up and a down
// button. `white` draws them for the "White" scheme, else for "VD (Blue and
// Grey)".
void paintChartRangePanel(QPainter& painter, const QRect& area, bool leftSide, bool white);
void paintChartAxisPanel(QPainter& painter, const QRect& area, bool white);
// The charting window's design bar: the header over the symbol box and the
// indicator palette (captions "symbol" and "indicator"), the header of the
// oscillator palette and the waste bin that takes dragged rows.
void paintChartDesignHeader(QPainter& painter, const QRect& area);
void paintChartOscillatorHeader(QPainter& painter, const QRect& area);
void paintChartTrash(QPainter& painter, const QRect& area);

enum class ButtonTone { Primary, Secondary };
// A rounded picture button with its caption; outside the rounding the
// picture stays transparent.
void paintButton(QPainter& painter, const QRect& area, const QString& caption, ButtonTone tone);

// The white field and sunken edge of a text box, a list or a label that
// shows a value; and a field's caption, in the space from `captionLeft` to
// the field.
void paintField(QPainter& painter, const QRect& control);
void paintFieldCaption(QPainter& painter, const QRect& field, int captionLeft, const QString& text);

// The header of the name input box (207 x 73 pixels): a title band with
// `caption` and the close mark at the top left, a prompt, a sunken frame for
// the text box and the OK button at the right. The box's labels and text box
// lie over the places given here, in pixels.
struct InputBoxLayout {
    QRect closeMark{8, 8, 17, 9};
    QRect textBox{9, 47, 157, 15};
    QRect okButton{176, 40, 25, 25};
};
void paintInputBoxHeader(QPainter& painter, const QRect& area, const QString& caption,
                         const InputBoxLayout& layout = {});

// The symbol information window's background (296 x 320 pixels): a title
// band with its caption, a sunken frame around the list and, on a shelf at
// the bottom, its round picture buttons with their one-character captions.
struct InfoWindowLayout {
    QRect list{8, 35, 280, 245};
    QRect wizardButton{192, 288, 25, 25};
    QRect helpButton{232, 288, 25, 25};
    QRect okButton{264, 288, 25, 25};
};
void paintInfoWindowBackground(QPainter& painter, const QRect& area, const InfoWindowLayout& layout = {});

// A 3-D frame around a control: `ring` pixels of frame beyond each side of
// the control (an outline, a bevel lit from the top left and a dark inner
// line), and a soft drop shadow of `shadow` pixels to the right and below.
// The frame is the same all along each side; only the corners differ, and
// they lie beyond the control's corners (and within `ring` pixels before the
// control's left and top sides, where the shadow fades in). Pixels outside
// the frame and its shadow get the surface colour.
struct FrameShape {
    int ring = 5;
    int shadow = 8;
};
void paintFrame(QImage& canvas, const QRect& control, const FrameShape& shape);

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

// The data processor's background before Start: title, the captions of the
// two options, and the Start and Exit buttons; the status line lies on the
// plain ground.
void paintDataProcessorSettings(QPainter& painter, const QRect& area);
// Its background after Start: title, the captions and troughs of the two
// bars, the status field, the caption of the stop box, and Exit.
void paintDataProcessorMain(QPainter& painter, const QRect& area);

// --- The symbol upkeep dialogs: the information manager, quick add and the
// symbol rename. Their backgrounds carry the captions of their buttons and
// text boxes; the controls lie over the pictures at these rectangles (pixels).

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
void paintInformationManager(QPainter& painter, const QRect& area);

namespace quick_add {
inline constexpr QSize kWindow{272, 300};
inline constexpr int kTitleBandHeight = 30;
inline constexpr int kButtonBandTop = 260;
inline constexpr QRect kChoices{16, 40, 240, 210};
inline constexpr QRect kHelp{16, 267, 67, 27};
inline constexpr QRect kQuit{114, 267, 67, 27};
inline constexpr QRect kOK{189, 267, 67, 27};
} // namespace quick_add
void paintQuickAdd(QPainter& painter, const QRect& area);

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
void paintRenameCompany(QPainter& painter, const QRect& area);

// --- Manual data entry and split adjustment ----------------------------------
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
void paintManualEntryBackground(QPainter& painter, const QRect& area);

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
void paintSplitAdjustmentBackground(QPainter& painter, const QRect& area);

// --- Report settings ----------------------------------------------------------
// The two options dialogs of the reports: a blue panel with shaded edges, the
// small grey close button at the top left, the check boxes' captions, the
// caption "portfolio name" over the white field that the portfolio list
// covers, the title "report settings" at the lower left and the tick button
// at the lower right. The dialogs place their controls on these places.
namespace report_settings {
inline constexpr QRect kExit{8, 8, 17, 9};
inline constexpr QSize kCheckBox{13, 13};
// The transaction-history options: three check boxes over the list.
inline constexpr QSize kHistoryWindow{256, 171};
inline constexpr QRect kHistoryChecks[3] = {{16, 32, 13, 13}, {16, 54, 13, 13}, {16, 76, 13, 13}};
inline constexpr QRect kHistoryList{8, 114, 241, 21};
inline constexpr QRect kHistoryOK{224, 140, 25, 25};
// The performance-report options: the list alone.
inline constexpr QSize kPerformanceWindow{256, 107};
inline constexpr QRect kPerformanceList{8, 48, 241, 21};
inline constexpr QRect kPerformanceOK{224, 76, 25, 25};
} // namespace report_settings
void paintHistoryReportSettings(QPainter& painter, const QRect& area);
void paintPerformanceReportSettings(QPainter& painter, const QRect& area);

// --- The watch-list editor and manager ---------------------------------------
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
void paintEditWatchList(QPainter& painter, const QRect& area);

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
void paintManageWatchLists(QPainter& painter, const QRect& area);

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
void paintFilterDesigner(QPainter& painter, const QRect& area);

// The screening progress window: the conditions' bar over the symbols' bar,
// each a trough of 289 x 17 pixels.
namespace process_watch_list {
inline constexpr QSize kWindow{337, 120};
inline constexpr QRect kFiltersBar{24, 50, 289, 17};
inline constexpr QRect kProgressBar{24, 92, 289, 17};
} // namespace process_watch_list
void paintProcessWatchList(QPainter& painter, const QRect& area);
// --- The chart-set manager: its list on the left, its buttons on the right.
namespace manage_chart_sets {
inline constexpr QSize kWindow{300, 260};
inline constexpr int kTitleBandHeight = 30;
inline constexpr QRect kSavedCharts{16, 44, 196, 200};
inline constexpr QRect kRename{224, 44, 60, 27};
inline constexpr QRect kDelete{224, 77, 60, 27};
inline constexpr QRect kHelp{224, 184, 60, 27};
inline constexpr QRect kOK{224, 217, 60, 27};
} // namespace manage_chart_sets
void paintManageChartSets(QPainter& painter, const QRect& area);

// --- The backup and restore wizards. The backup's face carries the captions
// of its five tick boxes; the restore's a frame round its list.
namespace backup_wizard {
inline constexpr QSize kWindow{320, 300};
inline constexpr int kTitleBandHeight = 30;
inline constexpr QRect kMarketStrip{0, 30, 320, 22};
// The first tick box; the others follow kTickStep pixels lower each.
inline constexpr QRect kFirstTick{24, 62, 16, 16};
inline constexpr int kTickStep = 24;
inline constexpr QRect kBackup{16, 196, 88, 27};
inline constexpr QRect kBackupPriceData{116, 196, 88, 27};
inline constexpr QRect kBackupInfo{216, 196, 88, 27};
inline constexpr int kButtonBandTop = 248;
inline constexpr QRect kRestore{16, 259, 88, 27};
inline constexpr QRect kHelp{200, 259, 27, 27};
inline constexpr QRect kApply{237, 259, 67, 27};
} // namespace backup_wizard
void paintBackupWizard(QPainter& painter, const QRect& area);

namespace restore_wizard {
inline constexpr QSize kWindow{320, 330};
inline constexpr int kTitleBandHeight = 30;
inline constexpr QRect kQuit{6, 6, 18, 18};
inline constexpr QRect kList{16, 40, 288, 230};
inline constexpr int kButtonBandTop = 280;
inline constexpr QRect kToggleSelect{16, 291, 27, 27};
inline constexpr QRect kSelectAll{51, 291, 27, 27};
inline constexpr QRect kHelp{200, 291, 27, 27};
inline constexpr QRect kOK{237, 291, 67, 27};
} // namespace restore_wizard
void paintRestoreWizard(QPainter& painter, const QRect& area);

// --- The symbol search ----------------------------------------------------------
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
void paintEquityLookup(QPainter& painter, const QRect& area);

// The market view's column-chooser button: three columns of a table.
inline constexpr QSize kColumnControlSize{17, 17};
void paintColumnControl(QPainter& painter, const QRect& area);

} // namespace platform::ui::skin
