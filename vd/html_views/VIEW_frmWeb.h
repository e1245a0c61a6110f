// The web view, main view 4: a browser with an address box and a status
// line above it, and the favourites pane (add, edit, remove buttons and the
// favourites grid) beside it. Other parts of the program show pages by
// switching to this view and navigating its Browser.
#pragma once

#include "platform/ui/form.h"

class QComboBox;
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

class VIEW_frmWeb : public platform::ui::Form {
    Q_OBJECT
public:
    VIEW_frmWeb();
    ~VIEW_frmWeb() override;

    // The program's one web view, made on first use (not loaded).
    static VIEW_frmWeb& instance();

    // Lays the view out for `Style` (1 shows the favourites pane) and
    // remembers it in the view layout styles.
    void Layout(std::int16_t Style);
    // Places the parts that depend only on the view's height.
    void Layout_Static();

    platform::browser::WebBrowser& Browser() const { return *m_browser; }
    platform::grid::Grid& lstURLs() const { return *m_lstURLs; }
    QComboBox& cmbURL() const { return *m_cmbURL; }
    QLabel& lblStatus() const { return *m_lblStatus; }
    QWidget& picBase() const { return *m_picBase; }
    // Adds `address` to the end of the address history (duplicates kept).
    void addToHistory(const QString& address);
    std::int16_t layoutStyle() const { return m_style; }

    // Event handlers.
    void cmbURL_KeyUp(int keyCode);
    void cmbURL_Click();
    void lblAdd_Click();
    void lblEdit_Click();
    void lblRemove_Click();
    void lstUrls_DblClick(int row, int column);

protected:
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Browser_TitleChange(const QString& text);
    void Browser_StatusTextChange(const QString& text);
    void refreshStatus();

    QWidget* m_picStatus;
    QComboBox* m_cmbURL;
    QLabel* m_lblStatus;
    platform::browser::WebBrowser* m_browser;
    QWidget* m_picBase;
    QWidget* m_picToolBar;
    platform::ui::ClickableLabel* m_lblAdd;
    platform::ui::ClickableLabel* m_lblEdit;
    platform::ui::ClickableLabel* m_lblRemove;
    platform::grid::Grid* m_lstURLs;
    QString m_title;
    QString m_statusText;
    std::int16_t m_style = 1;
};

} // namespace vd
