// The frame of the portfolio management and correction dialogs: a
// borderless form whose drawn background carries its title, the captions
// and white fields of its pages and the faces of its buttons, with help,
// dragging and the services it reaches. Each dialog places its controls and
// draws each of its pages once.
#pragma once

#include "vd/portfolio_dialogs/management_services.h"
#include "vd/ui_common/dialog_form.h"

#include <QPixmap>
#include <QRect>
#include <QStringList>

#include <vector>

namespace platform::ui {
class ClickableLabel;
}

namespace vd {

struct PortfolioEntry;

class SheetDialog : public DialogForm {
    Q_OBJECT
public:
    void lblHelp_Click();

protected:
    SheetDialog(const QString& formName, const QString& title, ManagementServices services);

    // What one page draws besides the title band and the buttons.
    struct PageArt {
        std::vector<std::pair<QRect, QString>> captions;
        std::vector<QRect> wells; // white fields under text boxes and grids
    };
    // A button face drawn on every page, with the label that takes its clicks.
    platform::ui::ClickableLabel* addButton(const char* name, const QRect& area, const QString& face,
                                            const QString& toolTip);
    // The help button in the button band, which starts at `bandTop`, left
    // of the buttons at the right that begin at `buttonsLeft`.
    void addHelpButton(int bandTop, int buttonsLeft);
    // The page's background for a dialog of `size` whose button band starts at `bandTop`.
    QPixmap drawPage(const QSize& size, int bandTop, const PageArt& art) const;

    // The portfolio on display, or null when none is.
    static PortfolioEntry* currentPortfolio();
    // Each message into the exception list, then the list shown.
    static void showMessages(const QStringList& messages);

    void Form_MouseDown(int button, int shift, int x, int y) override;

    ManagementServices m_services;
    platform::ui::ClickableLabel* lblHelp = nullptr;

private:
    std::vector<std::pair<QRect, QString>> m_faces;
};

} // namespace vd
