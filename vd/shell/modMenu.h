// The pop-up menus: seventeen builders that fill the one menu window for an
// owner button and show it under the button, the placement arithmetic, and
// the dispatcher that turns a chosen row into an action.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

class QWidget;

namespace platform::ui {
class Form;
}

namespace vd::modMenu {

// One row of a menu: its caption and its icon in the shared image list.
struct MenuItem {
    QString Caption;
    std::int16_t Icon = 0;
    bool operator==(const MenuItem&) const = default;
};

// Appends a row to the menu window's list.
void MENU_AddItem(const QString& caption, std::int16_t icon);
// Places the menu window under `owner` (inside `container` of `form`) and shows it.
void MENU_Display(platform::ui::Form& form, QWidget& owner, QWidget* container);

// The builders.
void MENU_Modules();
void MENU_Reports();
void MENU_Portfolios();
void MENU_PortfolioLayout();
void MENU_Transactions();
void MENU_ChartLayout(QWidget& owner);
void MENU_ChartSets(QWidget& owner);
void MENU_ChartClear();
void MENU_ChartZoom();
void MENU_ChartLabels();
void MENU_WatchLists(QWidget& owner);
void MENU_WebLookup();
void MENU_QuickAccess();
void MENU_Markets();
void MENU_Dividend();
void MENU_Instalment();
void MENU_Contribution();

// Acts on the row `item` chosen from the menu whose owner tag is `owner`.
void MENU_Dispatch(const QString& owner, const QString& item);

// The rows each builder adds, computed without the window.
std::vector<MenuItem> modulesRows();
std::vector<MenuItem> reportsRows();
std::vector<MenuItem> portfoliosRows();
std::vector<MenuItem> portfolioLayoutRows();
std::vector<MenuItem> transactionsRows();
std::vector<MenuItem> chartLayoutRows();
std::vector<MenuItem> chartSetsRows();
std::vector<MenuItem> chartClearRows();
std::vector<MenuItem> chartZoomRows();
std::vector<MenuItem> chartLabelsRows(int chartLayoutStyle);
std::vector<MenuItem> watchListsRows();
std::vector<MenuItem> webLookupRows();
std::vector<MenuItem> quickAccessRows();
std::vector<MenuItem> marketsRows();
std::vector<MenuItem> dividendRows();
std::vector<MenuItem> instalmentRows();
std::vector<MenuItem> contributionRows();

// The user names of the files in `folder` whose names end exactly in `extension`.
std::vector<QString> storedNames(const QString& folder, const QString& extension);

// Placement of the menu window, in pixels (64-bit, so wide screens place right).
struct MenuGeometry {
    std::int64_t Left = 0;
    std::int64_t Top = 0;
    std::int64_t Width = 0;
    std::int64_t Height = 0;
    std::int64_t GridWidth = 0;
    std::int64_t GridHeight = 0;
};
struct MenuAnchor {
    std::int64_t X = 0;            // owner's left edge on the screen
    std::int64_t Y = 0;            // owner's bottom edge on the screen
    std::int64_t OwnerHeight = 0;
};
// Sizes the window for `rows` rows whose widest caption is `columnWidth`
// pixels, places it under the anchor, flips it above or to the left at the
// screen edges and clips it above the bottom toolbar.
MenuGeometry menuGeometry(const MenuAnchor& anchor, int rows, std::int64_t columnWidth, std::int64_t screenWidth,
                          std::int64_t screenHeight, std::int64_t bottomToolbarHeight);

} // namespace vd::modMenu
