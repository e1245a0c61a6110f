/*
 * Builds the rows of each pop-up menu and shows them in the single menu window, CD_frmMenu. A
 * MENU_ builder takes its rows from the matching ...Rows function, and showMenu clears the
 * window's list and refills it. MENU_Display then measures the filled list, has menuGeometry work
 * out the placement, tags the window with the owner's name and shows it. Because the list is
 * shared, opening a menu replaces the rows of the one before, and the list must be filled before
 * it is measured. Captions double as keys: MENU_Dispatch compares them as text, so a caption
 * changed here must change there too.
 */
#include "vd/shell/modMenu.h"

#include "platform/grid/grid.h"
#include "platform/ui/clickable_label.h"
#include "platform/ui/form.h"
#include "platform/ui/twips.h"
#include "vd/core/core_context.h"
#include "vd/core/modFileManip.h"
#include "vd/core_modules/modModules.h"
#include "vd/core/modSettings.h"
#include "vd/core/name_tags.h"
#include "vd/html_views/modBrowser.h"
#include "vd/portfolio/portfolio_context.h"
#include "vd/reports/modReports.h"
#include "vd/shell/CD_frmMenu.h"
#include "vd/shell/TOOLBAR_frmBottom.h"
#include "vd/shell/TOOLBAR_frmTop.h"
#include "vd/shell/interface_forms.h"
#include "vd/shell/shell_support.h"
#include "vd/ui_common/main_view.h"
#include "vd/ui_common/modScreenRes.h"
#include "vd/core/passing_over_errors.h"

#include <QLabel>
#include <QVariant>

#include <algorithm>

namespace vd::modMenu {
namespace {

// Pixels that MENU_Display adds to the widest caption for the icon and the space around the text,
// 28 together.
constexpr int kIconWidth = 20;
constexpr int kCaptionPadding = 8;

// Keeps the order given, which is the order on screen. Captions are read as Latin-1, so a fixed
// row cannot hold characters outside that set.
std::vector<MenuItem> rows(std::initializer_list<std::pair<const char*, int>> fixed)
{
    std::vector<MenuItem> items;
    for (const auto& [caption, icon] : fixed)
        items.push_back({QString::fromLatin1(caption), static_cast<std::int16_t>(icon)});
    return items;
}

void appendNames(std::vector<MenuItem>& items, const std::vector<QString>& names, int icon)
{
    for (const QString& name : names)
        items.push_back({name, static_cast<std::int16_t>(icon)});
}

// The owner tag: the control's name, a blank and its control-array index.
QString ownerTag(const QWidget& owner)
{
    // An owner outside a control array has no Index property and gets 0, as in "lblModules 0". The
    // dispatcher reads only the word before the blank, so the object name itself must not contain
    // one.
    const QVariant index = owner.property("Index");
    return owner.objectName() + QLatin1Char(' ') + QString::number(index.isValid() ? index.toInt() : 0);
}

// Runs one step of the placement; a failing step is skipped.
template <class Step>
void placementStep(Step&& step)
{
    passingOverErrors(std::forward<Step>(step));
}

// Fills the menu window with `items` and shows it under `owner`.
void showMenu(const std::vector<MenuItem>& items, platform::ui::Form& form, QWidget& owner, QWidget* container)
{
    CD_frmMenu& menu = CD_frmMenu::instance();
    // The list is hidden while its rows are replaced. Rows are removed from the bottom and the
    // count is read again on each pass, so no remaining row changes its number during the loop.
    menu.lstMenu().hide();
    while (menu.lstMenu().Rows() > 0)
        menu.lstMenu().RemoveRow(menu.lstMenu().Rows());
    for (const MenuItem& item : items)
        MENU_AddItem(item.Caption, item.Icon);
    MENU_Display(form, owner, container);
}

void showTopToolbarMenu(const std::vector<MenuItem>& items, QWidget& owner)
{
    // MENU_Display adds the container's offset to the form's position. A button sitting directly
    // on the toolbar therefore passes no container, since its own x and y already count from the
    // form. Only one level of nesting is allowed for.
    TOOLBAR_frmTop& toolbar = TOOLBAR_frmTop::instance();
    showMenu(items, toolbar, owner, owner.parentWidget() == &toolbar ? nullptr : owner.parentWidget());
}

// A menu of the portfolio view's holdings pane PV, under its button `ownerName`.
void showPortfolioViewMenu(const std::vector<MenuItem>& items, const char* ownerName)
{
    platform::ui::Form& view = shell::viewForm(Portfolio);
    auto* owner = view.findChild<QWidget*>(QString::fromLatin1(ownerName));
    auto* pane = view.findChild<QWidget*>(QStringLiteral("PV"));
    // A button that is not found is replaced by the view itself, so there is still a widget to
    // place the menu under. A missing pane may stay null, because MENU_Display tests for it.
    showMenu(items, view, owner != nullptr ? *owner : view, pane);
}

std::int16_t chartLayoutStyle() { return core().ViewLayoutStyle[Charting]; }

} // namespace

std::vector<QString> storedNames(const QString& folder, const QString& extension)
{
    QStringList files;
    modFileManip::FilesToArray(folder, false, false, files);
    std::vector<QString> names;
    // Names without the extension are dropped, and the rest lose their file-name form through
    // untagName, so the menu shows and later hands back the user's own wording.
    for (const QString& name : modFileManip::namesBefore(files, QLatin1StringView(extension.toLatin1())))
        names.push_back(modMain::untagName(name));
    return names;
}

std::vector<MenuItem> modulesRows()
{
    auto items = rows({{"Intelligent Manual Data Entry", 56},
                       {"Information Manager", 56},
                       {"Data Processor", 56},
                       {"Backup Wizard", 56}});
    const auto& table = modModules::ModuleTable();
    // Entry 0 of the table is skipped, here as in the portfolio and market lists. A table holding
    // just that entry adds no rows.
    for (std::size_t i = 1; i < table.size(); ++i)
        items.push_back({table[i].Name, 6});
    return items;
}

std::vector<MenuItem> reportsRows()
{
    std::vector<MenuItem> items;
    // The trimmed name is also what the dispatcher hands to findReport when the row is chosen.
    for (const ReportEntry& entry : ReportRegistry())
        items.push_back({entry.ReportName.trimmed(), 55});
    return items;
}

std::vector<MenuItem> portfoliosRows()
{
    auto items = rows({{"Manage Portfolios", 1}});
    const auto& list = portfolios().PortfolioList;
    for (std::size_t i = 1; i < list.size(); ++i)
        items.push_back({list[i].Name.text().trimmed(), 34});
    return items;
}

std::vector<MenuItem> portfolioLayoutRows()
{
    // These nine captions are repeated in dispatchPortfolioLayout, where a caption's position
    // gives the layout number. Reordering the rows here changes only the display, but rewording
    // one makes its choice do nothing.
    return rows({{"Holdings List", 54},
                 {"Performance Chart", 54},
                 {"Transaction History", 54},
                 {"Composition Chart", 54},
                 {"Holdings / Performance", 54},
                 {"Holdings / Transactions", 54},
                 {"Holdings / Transactions / Performance", 54},
                 {"Holdings / Composition / Performance", 54},
                 {"Overview", 54}});
}

std::vector<MenuItem> transactionsRows()
{
    return rows({{"Buy", 10}, {"Add", 47}, {"Cash - Add", 8}, {"Cash - Transfer", 22}, {"Cash - Remove", 9}});
}

std::vector<MenuItem> chartLayoutRows()
{
    return rows({{"Single Chart", 29},
                 {"Double Chart", 30},
                 {"Triple Chart", 31},
                 {"Quad Chart", 32},
                 {"Oscillator Chart", 28}});
}

std::vector<MenuItem> chartSetsRows()
{
    // The two fixed rows come first, followed by one row per stored set, so an empty folder still
    // leaves a usable menu.
    auto items = rows({{"Manage Chart Sets", 1}, {"Save Current Setup", 16}});
    appendNames(items, storedNames(core().ChartSetPath, QStringLiteral(".vdc")), 52);
    return items;
}

std::vector<MenuItem> chartClearRows()
{
    return rows({{"Clear: All", 27},
                 {"Clear: Chart 1", 26},
                 {"Clear: Chart 2", 26},
                 {"Clear: Chart 3", 26},
                 {"Clear: Chart 4", 26},
                 {"Clear: Oscillator Chart (Top)", 26},
                 {"Clear: Oscillator Charts (Bottom)", 26}});
}

std::vector<MenuItem> chartZoomRows()
{
    return rows({{"Zoom: None", 37}, {"Zoom: Normal", 38}, {"Zoom: Reverse", 39}, {"Zoom: Clear", 40}});
}

std::vector<MenuItem> chartLabelsRows(int chartLayoutStyle)
{
    // Style 4 is the oscillator layout, the fifth caption in dispatchChartLayout. It is offered
    // only two of the four label modes.
    if (chartLayoutStyle >= 4)
        return rows({{"Labels: None", 37}, {"Labels: Multiple", 42}});
    return rows({{"Labels: None", 37},
                 {"Labels: Single", 41},
                 {"Labels: Multiple", 42},
                 {"Labels: Clear Persistent", 43}});
}

std::vector<MenuItem> watchListsRows()
{
    auto items = rows({{"Manage Watch Lists", 1},
                       {"Save Displayed Equities", 16},
                       {"View All", 36},
                       {"View Active Alerts", 36},
                       {"View Alerts", 36},
                       {"View Notes", 36}});
    // The folder is read each time the menu is built, so a list saved or deleted since the last
    // opening is picked up without any refresh.
    appendNames(items, storedNames(core().WatchListPath, QStringLiteral(".vdl")), 35);
    return items;
}

std::vector<MenuItem> webLookupRows()
{
    std::vector<MenuItem> items;
    for (const modBrowser::WebContentEntry& entry : modBrowser::WebContentTable())
        items.push_back({entry.Name.trimmed(), 7});
    return items;
}

std::vector<MenuItem> quickAccessRows()
{
    return rows({{"View Price Chart", 28},
                 {"Buy Equity", 10},
                 {"Add to Watch List", 47},
                 {"View/Edit Alerts", 20},
                 {"View/Edit Information", 33},
                 {"View Quick Information", 51}});
}

std::vector<MenuItem> marketsRows()
{
    std::vector<MenuItem> items;
    const auto& list = core().MarketList;
    for (qsizetype i = 1; i < list.size(); ++i)
        items.push_back({list[i].Code.trimmed() + QStringLiteral(": ") + list[i].Name.trimmed(), list[i].Icon});
    return items;
}

std::vector<MenuItem> dividendRows() { return rows({{"Dividend: Cash", 14}, {"Dividend: Reinvest", 15}}); }

std::vector<MenuItem> instalmentRows() { return rows({{"Instalment: Interim", 45}, {"Instalment: Final", 45}}); }

std::vector<MenuItem> contributionRows()
{
    return rows({{"Contribution: Interim", 6}, {"Contribution: Final", 6}});
}

MenuGeometry menuGeometry(const MenuAnchor& anchor, int rowCount, std::int64_t columnWidth, std::int64_t screenWidth,
                          std::int64_t screenHeight, std::int64_t bottomToolbarHeight)
{
    MenuGeometry g;
    g.GridWidth = columnWidth + 5; // 75 twips
    // Each row takes 18 pixels plus 2 between rows, and 8 go to the border. Five rows with a
    // columnWidth of 150 give a height of 108, a grid 155 wide and a window 163 wide.
    g.Height = 18 * std::int64_t{rowCount} + 8 + 2 * std::int64_t{rowCount};
    g.Width = g.GridWidth + 8;
    g.Left = anchor.X;
    g.Top = anchor.Y;
    // Above the owner, the menu's bottom edge meets the owner's top. With Y 1000, an owner 20
    // high, a menu 108 high and a screen of 1080, 1108 is too low, so Top becomes 872.
    if (g.Top + g.Height > screenHeight)
        g.Top = anchor.Y - anchor.OwnerHeight - g.Height;
    if (g.Left + g.Width > screenWidth)
        g.Left = anchor.X - g.Width;
    // Reached when the menu fits the screen but would cover the bottom toolbar. With Top 900,
    // height 168, screen 1080 and toolbar 40, the height is cut to 140. Window and grid widen by
    // the same 30, which keeps the border between them.
    if (g.Top + g.Height > screenHeight - bottomToolbarHeight) {
        g.Height = screenHeight - g.Top - bottomToolbarHeight;
        g.Width += 30;
        g.GridWidth += 30;
    }
    // Comes last because the clipping above may have changed Height.
    g.GridHeight = g.Height - 8;
    return g;
}

void MENU_AddItem(const QString& caption, std::int16_t icon)
{
    platform::grid::Grid& list = CD_frmMenu::instance().lstMenu();
    // Grid rows count from 1, so the new row's number is the count before adding plus one.
    const int row = list.Rows() + 1;
    list.AddRow();
    list.CellDetails(row, 1, caption, 0x40020, icon);
}

void MENU_Display(platform::ui::Form& form, QWidget& owner, QWidget* container)
{
    using platform::ui::twipsToPixels;
    CD_frmMenu& menu = CD_frmMenu::instance();
    MenuAnchor anchor;
    // Form positions are in twips and widget positions in pixels, so the form's are converted
    // before adding. If this step fails, the anchor keeps whatever was set so far, starting from
    // zeros, and the menu is still shown.
    placementStep([&] {
        anchor.X = std::int64_t{twipsToPixels(form.Left())} + owner.x();
        anchor.Y = std::int64_t{twipsToPixels(form.Top())} + owner.y() + owner.height();
        anchor.OwnerHeight = owner.height();
        if (container != nullptr && container->width() > 0) {
            anchor.X += container->x();
            anchor.Y += container->y();
        }
    });
    std::int64_t columnWidth = 0;
    placementStep([&] {
        platform::grid::Grid& list = menu.lstMenu();
        for (int row = 1; row <= list.Rows(); ++row)
            columnWidth = std::max<std::int64_t>(columnWidth, list.EvaluateTextWidth(row, 1));
        // With a widest caption of 120 pixels, columnWidth becomes 148 and menuGeometry makes the
        // grid 153 wide.
        columnWidth += kIconWidth + kCaptionPadding;
    });
    placementStep([&] {
        const ScreenSize screen = modScreenRes::ScreenRes();
        const int bottomHeight = twipsToPixels(TOOLBAR_frmBottom::instance().Height());
        menu.applyGeometry(menuGeometry(anchor, menu.lstMenu().Rows(), columnWidth, twipsToPixels(screen.Width),
                                        twipsToPixels(screen.Height), bottomHeight));
    });
    // Set before the window is shown, so that a choice can be traced to the button that opened the
    // menu. Display_Menu runs outside placementStep, so its errors reach the caller.
    placementStep([&] { menu.setOwnerTag(ownerTag(owner)); });
    menu.Display_Menu();
}

void MENU_Modules() { showTopToolbarMenu(modulesRows(), TOOLBAR_frmTop::instance().lblModules()); }
void MENU_Reports() { showTopToolbarMenu(reportsRows(), TOOLBAR_frmTop::instance().lblReports()); }
void MENU_Portfolios() { showTopToolbarMenu(portfoliosRows(), TOOLBAR_frmTop::instance().lblPortfolioList()); }

void MENU_PortfolioLayout()
{
    showTopToolbarMenu(portfolioLayoutRows(), TOOLBAR_frmTop::instance().lblPortfolioLayout());
}

void MENU_Transactions() { showTopToolbarMenu(transactionsRows(), TOOLBAR_frmTop::instance().lblTransactions()); }
void MENU_ChartLayout(QWidget& owner) { showTopToolbarMenu(chartLayoutRows(), owner); }
void MENU_ChartSets(QWidget& owner) { showTopToolbarMenu(chartSetsRows(), owner); }
// The clear and zoom menus open from the same button and so carry the same owner tag. The
// dispatcher tells them apart by caption alone, which is why the "Clear: " and "Zoom: " prefixes
// matter.
void MENU_ChartClear() { showTopToolbarMenu(chartClearRows(), TOOLBAR_frmTop::instance().picButtonOne()); }
void MENU_ChartZoom() { showTopToolbarMenu(chartZoomRows(), TOOLBAR_frmTop::instance().picButtonOne()); }

void MENU_ChartLabels()
{
    // The layout style is read at each opening, so the rows follow the current chart layout.
    showTopToolbarMenu(chartLabelsRows(chartLayoutStyle()), TOOLBAR_frmTop::instance().picButtonTwo());
}

void MENU_WatchLists(QWidget& owner) { showTopToolbarMenu(watchListsRows(), owner); }

void MENU_WebLookup()
{
    // This setting records which of the two menus was opened last: web lookup clears it and quick
    // access sets it. It changes on opening, whether or not a row is then chosen.
    modSettings::record().General.KEYBOARD_QuickAccessDefault = false;
    showTopToolbarMenu(webLookupRows(), TOOLBAR_frmTop::instance().lblWebLookup());
}

void MENU_QuickAccess()
{
    modSettings::record().General.KEYBOARD_QuickAccessDefault = true;
    showTopToolbarMenu(quickAccessRows(), TOOLBAR_frmTop::instance().lblQuickAccess());
}

void MENU_Markets() { showTopToolbarMenu(marketsRows(), TOOLBAR_frmTop::instance().lblMarket()); }
void MENU_Dividend() { showPortfolioViewMenu(dividendRows(), "picDividend"); }
void MENU_Contribution() { showPortfolioViewMenu(contributionRows(), "picContribute"); }

// Each step on its own: a failing one is skipped.
void MENU_Instalment()
{
    placementStep([] { showPortfolioViewMenu(instalmentRows(), "picInstalment"); });
}

} // namespace vd::modMenu
