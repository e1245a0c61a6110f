// Where the portfolio window's panes and their controls go for each of the
// nine layout styles, as plain numbers in twips. The window applies these
// rectangles to its widgets; nothing here touches a widget.
//
// A window too small for a layout would give negative sizes; those are
// clamped to 0 so that no control is ever given a negative width or height.
#pragma once

#include "platform/ui/twips.h"

#include <vector>

namespace vd::portfolio_view {

using TwipRect = platform::ui::TwipRect;

enum class Pane { Holdings, History, Performance, Composition };

struct PanePlacement {
    Pane pane;
    TwipRect rect;
    bool operator==(const PanePlacement&) const = default;
};

// The gap between a window edge and a pane, and between two panes.
inline constexpr double kPaneGap = 240;
inline constexpr int kLastLayoutStyle = 8;

// The panes of `style` in moving order (which is also the order their
// contents are laid out); empty for a style outside 0 to 8.
std::vector<PanePlacement> panesOfStyle(int style, double windowWidth, double windowHeight);
// The order in which the frames of the shown panes are drawn.
std::vector<Pane> framesOfStyle(int style);
// The holdings grid's column table of a style: 2 for 0, 4 and 5, 1 for 6 to
// 8, 0 (none) for any other.
int columnTableOfStyle(int style);

// What applying a layout does to the holdings grid's column tables: the
// table that receives the grid's present arrangement (that of the style
// applied before; 0: none, also when `ignoreSave`), and the table applied
// for the new style (0: none).
struct ColumnTableSwitch {
    int store = 0;
    int apply = 0;
    bool operator==(const ColumnTableSwitch&) const = default;
};
ColumnTableSwitch columnTableSwitch(int currentStyle, int newStyle, bool ignoreSave);

// Fixed sizes of the controls, set by the window's design.
namespace ControlSize {
inline constexpr double kLabelHeight = 255;
inline constexpr double kAlertsWidth = 1935;
inline constexpr double kAlertsHeight = 240;
inline constexpr double kActionWidth = 1050;
inline constexpr double kActionHeight = 255;
inline constexpr double kSmallButton = 300;
inline constexpr double kColumnControlWidth = 540;
inline constexpr double kColumnControlHeight = 240;
inline constexpr double kComboWidth = 1600;
inline constexpr double kWideComboWidth = 3200;
inline constexpr double kComboHeight = 315;
inline constexpr double kCashCheckWidth = 2090;
inline constexpr double kCashCheckHeight = 195;
} // namespace ControlSize

struct HoldingsPaneGeometry {
    double quarter = 0; // Q: a quarter of the pane width, halves to even
    TwipRect portfolioName;
    TwipRect currentValue;
    TwipRect valueLabel;
    TwipRect cashBalance;
    TwipRect cashLabel;
    TwipRect grid;
    TwipRect alerts;
    double actionButtonTop = 0;
    TwipRect portfolioDetails;
    TwipRect portfolioNotes;
    TwipRect modifyHoldings;
    TwipRect columnControl;
};
HoldingsPaneGeometry holdingsPaneGeometry(double paneWidth, double paneHeight);

struct HistoryPaneGeometry {
    TwipRect grid;
    TwipRect transView;
    TwipRect historyMode;
    TwipRect showCash;
    int mainColumnPixels = 0; // width of the grid's "Main" column
};
HistoryPaneGeometry historyPaneGeometry(double paneWidth, double paneHeight);

struct ChartPaneGeometry {
    TwipRect chart;
    int chartAreaWidthPixels = 0;
    int chartAreaHeightPixels = 0;
    TwipRect rightCombo; // cmbPortfolioChartMode, or cmbPieChartView
    TwipRect leftCombo;  // cmbPortfolioChartView; empty for the pie pane
};
ChartPaneGeometry performancePaneGeometry(double paneWidth, double paneHeight);
ChartPaneGeometry compositionPaneGeometry(double paneWidth, double paneHeight);

} // namespace vd::portfolio_view
