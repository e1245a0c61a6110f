// What a view of securities (the market view, the portfolio window) opens in
// other subsystems for the symbol of a row or for its grid; tests record each
// call.
#pragma once

#include <QString>

#include <functional>

namespace platform::grid {
class Grid;
}

namespace vd {

struct SymbolServices {
    std::function<void(const QString& symbol)> openAlerts;
    std::function<void(const QString& symbol)> openInfo;
    std::function<void(platform::grid::Grid& grid)> openColumnChooser;
    // The program's own windows.
    static SymbolServices program();
};

} // namespace vd
