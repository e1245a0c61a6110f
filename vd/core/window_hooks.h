// Calls from the lower layers up into the windows above them. A library
// links only what lies below it, so a call that must reach up (switch the
// view, show help, open another subsystem's form, tell the views that data
// changed) goes through a hook here: the layer above installs it (the shell
// at start-up, a window while it is loaded) and tests install fakes. A hook
// that nobody installed does nothing.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

class QLineEdit;

namespace platform::grid {
class Grid;
}
namespace platform::ui {
class Form;
}

namespace vd {

class ChartSurface;

// What the stock-information wizard is opened with: the symbol, the section
// to show first, the grid refilled after Finish (or none) and the form
// refreshed after Finish (or none).
struct StockInformationRequest {
    QString symbol;
    int section = 0;
    platform::grid::Grid* refreshedGrid = nullptr;
    platform::ui::Form* refreshedForm = nullptr;
};

// The portfolio window's choice controls as the settings keep them: the
// list indexes of its five combos (-1 when nothing is chosen) and its cash
// check box (0 clear, 1 ticked).
struct PortfolioViewChoices {
    std::int16_t cmbTransView = -1;
    std::int16_t cmbTransHistoryMode = -1;
    std::int16_t cmbPortfolioChartView = -1;
    std::int16_t cmbPortfolioChartMode = -1;
    std::int16_t cmbPieChartView = -1;
    std::int16_t chkShowCashTransactions = 0;
    bool operator==(const PortfolioViewChoices&) const = default;
};

struct WindowHooks {
    // The top toolbar's market label shows this text.
    std::function<void(const QString& marketName)> showMarketName;
    // The stored name (30 characters, padded) of the portfolio on display;
    // none when no portfolio is displayed. The settings keep it.
    std::function<std::optional<QString>()> portfolioOnDisplay;
    // The portfolio window's choices, read when the settings are saved;
    // installed by the window while it is loaded.
    std::function<PortfolioViewChoices()> portfolioChoices;
    // Called by the information wizard when it has stored the record of
    // `symbol`: the portfolio window lays out the action buttons again when
    // that symbol is its selected holding. Installed by the window while loaded.
    std::function<void(const QString& symbol)> informationStored;
    // The portfolio window lays out its panes again in the style it last
    // applied. Installed by the window while loaded.
    std::function<void()> portfolioLayoutAgain;
    // modMain.Save_Data: writes all data held in memory. Installed by the
    // start-up, which sits above the dialogs that ask for it.
    std::function<void()> saveAllData;

    // ---- Navigation, installed by the shell at start-up ----
    // modMain.Switch_View: brings the view numbered `view` forward.
    std::function<void(int view)> switchView;
    // modMain.VD_Hide: hides the main interface and every window.
    std::function<void()> hideProgram;
    // modHelp.INVOKE_Help: the help page that belongs to `form`, with `extra`.
    std::function<void(platform::ui::Form& form, const QString& extra)> showHelp;
    // Registers how the main interface's forms (views, toolbars, quick
    // reference, tray) are made, so that they can be reached by name.
    std::function<void()> registerInterfaceForms;
    // modMain.Toggle_QuickRef: shows or hides the quick-reference pane.
    std::function<void()> toggleQuickReference;
    // modKeyboard.KEYBOARD_Status: the program's keyboard shortcuts on or off.
    std::function<void(bool enabled)> keyboardShortcutsEnabled;
    // The top toolbar's return button, shown while the help desk stands in
    // for a dialog that asked for help.
    std::function<void(bool shown)> returnButtonShown;

    // ---- Data changed, installed by the shell at start-up ----
    // The desktop page is written and shown again.
    std::function<void()> refreshDesktop;
    // modAlerts.ALERTS_Check and ALERTS_CheckAll: the alert conditions of one
    // symbol, or of every symbol, are checked with the program's indicators.
    std::function<void(const QString& symbol)> checkAlerts;
    std::function<void()> checkAllAlerts;
    // modMarketWatch.SMARTUPDATE_MarketList: the market view's row of
    // `symbol` is refreshed.
    std::function<void(const QString& symbol)> updateMarketRow;

    // ---- Opening another subsystem's form, installed by the shell ----
    // The stock-information wizard.
    std::function<void(const StockInformationRequest& request)> openStockInformation;
    // The symbol look-up, which writes the chosen symbol into `box`.
    std::function<void(QLineEdit& box)> lookupSymbol;

    // ---- Chart window ----
    // The charting window, made and loaded on first use. Installed by the
    // shell at start-up and by the window when it is made.
    std::function<ChartSurface&()> loadedChartSurface;
    // The top toolbar shows the charting view's buttons for display mode
    // (true) or design mode (false).
    std::function<void(bool inChartMode)> chartModeChanged;
    // The top toolbar's height in twips.
    std::function<int()> topToolbarHeight;
    // The quick-reference pane shows the page at `path` (a full path).
    std::function<void(const QString& path)> showQuickReference;
    // The charts showing `symbol` are drawn anew from its stored prices.
    std::function<void(const QString& symbol)> redrawSymbolCharts;

    // ---- Forms of the views and dialogs ----
    // The top toolbar's symbol look-up box shows `text`.
    std::function<void(const QString& text)> showLookupText;
    // The portfolio window's pop-up menus of a holding's dividend,
    // instalment and contribution transactions.
    std::function<void()> showDividendMenu;
    std::function<void()> showInstalmentMenu;
    std::function<void()> showContributionMenu;
};

WindowHooks& windowHooks();

// Calls `hook` with `args` when it is installed.
template <typename Hook, typename... Args>
void callHook(const Hook& hook, Args&&... args)
{
    if (hook)
        hook(std::forward<Args>(args)...);
}

} // namespace vd
