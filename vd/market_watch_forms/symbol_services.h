// What a view of securities (the market view, the portfolio window) opens or
// writes in other subsystems for the symbol of a row; tests record each call.
#pragma once

#include <QString>

#include <functional>

namespace platform::grid {
class Grid;
}

namespace vd {

struct SymbolServices {
    // The stock information wizard for a symbol at a section (0 menu, 4 alerts, 5 notes).
    std::function<void(const QString& symbol, int section)> openWizard;
    std::function<void(const QString& symbol)> openAlerts;
    std::function<void(const QString& symbol)> openInfo;
    // Writes the top toolbar's symbol box.
    std::function<void(const QString& text)> setToolbarSymbol;
    std::function<void(platform::grid::Grid& grid)> openColumnChooser;
    // The program's own windows.
    static SymbolServices program();
};

} // namespace vd
