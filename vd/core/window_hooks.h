// Calls from the core up into the windows above it. The core cannot link the
// window layers (they are built on it), so each window installs its hook
// when it loads; a hook that nobody installed does nothing.
#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace vd {

struct WindowHooks {
    // The top toolbar's market label shows this text.
    std::function<void(const QString& marketName)> showMarketName;
    // The stored name (30 characters, padded) of the portfolio on display;
    // none when no portfolio is displayed. The settings keep it.
    std::function<std::optional<QString>()> portfolioOnDisplay;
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
