// Calls from the core up into the windows above it. The core cannot link the
// window layers (they are built on it), so each window installs its hook
// when it loads; a hook that nobody installed does nothing.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace vd {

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
