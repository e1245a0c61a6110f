// The help desk, main view 5: the help browser Manual beside a side pane of
// four tabs (the navigation page, and the pages found in the module-help,
// knowledge-base and tutorial folders). It also hosts dialog help: a dialog
// asks for its page, hides, and comes back with the toolbar's return button.
#pragma once

#include "platform/ui/form.h"

#include <QPointer>

class QLabel;

namespace platform::browser {
class WebBrowser;
}
namespace platform::grid {
class Grid;
}
namespace platform::ui {
class ClickableLabel;
}

namespace vd {

class VIEW_frmHelpDesk : public platform::ui::Form {
    Q_OBJECT
public:
    VIEW_frmHelpDesk();
    ~VIEW_frmHelpDesk() override;

    // The program's one help desk, made on first use (not loaded).
    static VIEW_frmHelpDesk& instance();

    // Enters dialog help: shows `page` (a full path) in Manual for `form`,
    // which is hidden with what was typed in it until HELP_Return.
    void HELP_InvokeFromOtherSub(const QString& page, platform::ui::Form& form);
    // Leaves dialog help: back to the view and the dialog of before.
    void HELP_Return();
    // True while dialog help is on.
    bool HELP_Status() const { return m_helpActive; }

    // Style 0 shows Manual alone, any other the side pane beside it.
    void Layout(std::int16_t Style);
    void Layout_Static();
    std::int16_t layoutStyle() const { return m_style; }

    platform::browser::WebBrowser& Manual() const { return *m_manual; }
    platform::browser::WebBrowser& NavBar() const { return *m_navBar; }
    platform::grid::Grid& lstInfo() const { return *m_lstInfo; }
    QWidget& picBase() const { return *m_picBase; }
    // The name of the header picture on show.
    QString headerPicture() const { return m_header; }

    // Event handlers.
    void lblMain_Click();
    void lblModules_Click();
    void lblKnowledgeBase_Click();
    void lblTutorials_Click();
    void lstInfo_DblClick(int row, int column);

protected:
    void Form_Load() override;

private:
    void showHeader(const QString& picture);
    void showList(const QString& header, const char* folder, bool sorted);
    void HELP_AddHTMLFiles(const QString& folder);
    void HELP_ClearEntries();
    void HELP_AddEntry(const QString& title, const QString& path);

    platform::browser::WebBrowser* m_manual;
    QWidget* m_picBase;
    QWidget* m_picToolBar;
    platform::ui::ClickableLabel* m_lblMain;
    platform::ui::ClickableLabel* m_lblModules;
    platform::ui::ClickableLabel* m_lblKnowledgeBase;
    platform::ui::ClickableLabel* m_lblTutorials;
    QLabel* m_picHeader;
    platform::browser::WebBrowser* m_navBar;
    platform::grid::Grid* m_lstInfo;
    QString m_header;
    std::int16_t m_style = 1;
    bool m_helpActive = false;
    QPointer<platform::ui::Form> m_referringForm;
    std::int16_t m_previousView = 0;
};

} // namespace vd
