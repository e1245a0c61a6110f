// The portfolio details sheet for the portfolio on display: a details page
// (name, inception date, initial and current cash, current value) or a
// notes page, chosen when it opens. OK, Escape and Enter close it; on the
// notes page they first store and save the notes.
#pragma once

#include "vd/portfolio_dialogs/SheetDialog.h"

#include <cstdint>

class QLineEdit;

namespace platform::grid {
class Grid;
}

namespace vd {

class PORTFOLIO_frmPortfolioDetails : public SheetDialog {
    Q_OBJECT
public:
    explicit PORTFOLIO_frmPortfolioDetails(ManagementServices services);

    // Opens the notes page (-1) or the details page (0); null when no portfolio is on display.
    static PORTFOLIO_frmPortfolioDetails* Invoke(std::int16_t displayingNotes,
                                                 ManagementServices services = ManagementServices::program());

    // Appends one row: -1 the heading style, anything else the detail style.
    void PortfolioDetails_AddRow(const QString& sText, const QString& sText2, std::int16_t heading);

    void lblOK_Click();

    platform::grid::Grid& details() const { return *lstPortfolioDetails; }

protected:
    void okAction() override { lblOK_Click(); }
    void cancelAction() override { lblOK_Click(); }

private:
    void showDetails(const PortfolioEntry& portfolio);

    platform::grid::Grid* lstPortfolioDetails = nullptr;
    QLineEdit* txtNotes = nullptr;
    QPixmap m_detailsPage;
    QPixmap m_notesPage;
    bool m_displayingNotes = false;
};

} // namespace vd
