// The market view, main view 3: the market list in the grid lstMarket under
// a status strip that names the open watch list and the result of the last
// screening. Its rows are written by modMarketWatch (modMarketWatch_grids.h);
// the view owns the columns, sorting by a header click, the double-click
// actions, copying a clicked symbol into the top toolbar, the column chooser
// and the layout. The form is loaded at start-up and lives for the whole run.
#pragma once

#include "platform/ui/form.h"
#include "vd/market_watch_forms/symbol_services.h"

#include <QString>

#include <functional>

class QLabel;

namespace platform::grid {
class Grid;
}
namespace platform::ui {
class ClickableLabel;
}

namespace vd {

class VIEW_frmMarket : public platform::ui::Form {
    Q_OBJECT
public:
    // What the view opens or writes in other subsystems.
    using Services = SymbolServices;

    explicit VIEW_frmMarket(Services services = Services::program());

    // Registers the view as the program's "VIEW_frmMarket", which the start-up loads.
    static void registerForm();
    // The program's market view, made and loaded on first use.
    static VIEW_frmMarket& instance();
    // The program's market view when it has been made, else null.
    static VIEW_frmMarket* existing();

    // Places the controls for the form's current size (twips).
    void Layout();
    // Shows the screening result in the status strip, its right edge 240
    // twips left of the column-chooser button.
    void showFilterResult(const QString& caption);
    // Names the open watch list (as the user knows it) in the status strip.
    void showWatchListName(const QString& name);

    platform::grid::Grid& lstMarket() const { return *m_lstMarket; }
    // The sort state: the column last sorted (0 before any) and its direction.
    int sortColumn() const { return m_sortColumn; }
    bool sortAscending() const { return m_ascending; }

protected:
    void Form_Load() override;

private:
    void addColumns();
    void lstMarket_ColumnClick(int column);
    void lstMarket_DblClick(int row, int column);
    void lstMarket_MouseUp();
    void picColumnControl_Click();

    QWidget* picStatus;
    QLabel* lblCurrentWatchList;
    QLabel* lblCurrentWatchListStatus;
    platform::ui::ClickableLabel* picColumnControl;
    platform::grid::Grid* m_lstMarket;
    int m_sortColumn = 0;
    bool m_ascending = false;
    Services m_services;
};

} // namespace vd
