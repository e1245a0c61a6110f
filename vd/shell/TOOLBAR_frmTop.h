// The top toolbar: the borderless bar across the top of the interface with the
// six view buttons, one strip of buttons per view (only the current view's
// strip shows), the symbol box with its quick-access and web-lookup buttons,
// the market button and the button that leaves dialog help. Most buttons open
// a pop-up menu; the chart strip's buttons follow the chart view's mode.
#pragma once

#include "platform/ui/form.h"

#include <array>

class QLabel;
class QLineEdit;

namespace platform::ui {
class ClickableLabel;
}

namespace vd {

class TOOLBAR_frmTop : public platform::ui::Form {
    Q_OBJECT
public:
    // The toolbar's height in twips, the height of the background tile.
    static constexpr int kHeight = 405;
    static constexpr int kBrowserButtonCount = 7;

    TOOLBAR_frmTop();
    ~TOOLBAR_frmTop() override;

    // The program's one top toolbar, made and loaded on first use.
    static TOOLBAR_frmTop& instance();
    // The toolbar when it has been made, else null.
    static TOOLBAR_frmTop* existing();
    static void registerForm();

    // Lays the toolbar out for the current screen width.
    void Layout();
    // Applies a newly chosen ChartZoomMode to the chart panes.
    void SWITCH_ButtonOne();
    // Shows or hides the return button of dialog help, the row making room for it.
    void showReturnButton(bool shown);

    // Shows the named skin picture on a picture button and remembers its name.
    static void showPicture(platform::ui::ClickableLabel& button, const QString& pictureName);
    // Gives a view's strip the named skin picture as its background (when the
    // skin has it) and remembers the name.
    static void showStripPicture(QWidget& strip, const QString& pictureName);
    // The name of the skin picture a button or strip shows (empty when none).
    static QString pictureName(const QWidget& button);

    // Controls.
    platform::ui::ClickableLabel& picView(int view) const { return *m_picView.at(static_cast<std::size_t>(view)); }
    QLabel& lblView(int view) const { return *m_lblView.at(static_cast<std::size_t>(view)); }
    QWidget& picToolBar(int view) const { return *m_picToolBar.at(static_cast<std::size_t>(view)); }
    platform::ui::ClickableLabel& lblReports() const { return *m_lblReports; }
    platform::ui::ClickableLabel& lblModules() const { return *m_lblModules; }
    platform::ui::ClickableLabel& lblPortfolioList() const { return *m_lblPortfolioList; }
    platform::ui::ClickableLabel& lblPortfolioLayout() const { return *m_lblPortfolioLayout; }
    platform::ui::ClickableLabel& lblTransactions() const { return *m_lblTransactions; }
    // The chart strip: its pictures and tool tips are set by the chart view.
    platform::ui::ClickableLabel& picButtonOne() const { return *m_picButtonOne; }
    platform::ui::ClickableLabel& picButtonTwo() const { return *m_picButtonTwo; }
    platform::ui::ClickableLabel& picChartViewSwitch() const { return *m_picChartViewSwitch; }
    platform::ui::ClickableLabel& lblViewManager() const { return *m_lblViewManager; }
    platform::ui::ClickableLabel& lblLayout() const { return *m_lblLayout; }
    platform::ui::ClickableLabel& lblFilter() const { return *m_lblFilter; }
    platform::ui::ClickableLabel& lblList() const { return *m_lblList; }
    platform::ui::ClickableLabel& lblBrowser(int i) const { return *m_lblBrowser.at(static_cast<std::size_t>(i)); }
    platform::ui::ClickableLabel& lblHelpDeskBack() const { return *m_lblHelpDeskBack; }
    platform::ui::ClickableLabel& lblHelpDeskFwd() const { return *m_lblHelpDeskFwd; }
    platform::ui::ClickableLabel& llbHBPrint() const { return *m_llbHBPrint; }
    platform::ui::ClickableLabel& lblHelpSideBar() const { return *m_lblHelpSideBar; }
    QLineEdit& txtWebLookup() const { return *m_txtWebLookup; }
    platform::ui::ClickableLabel& lblQuickAccess() const { return *m_lblQuickAccess; }
    platform::ui::ClickableLabel& lblWebLookup() const { return *m_lblWebLookup; }
    QWidget& picMarket() const { return *m_picMarket; }
    platform::ui::ClickableLabel& lblMarket() const { return *m_lblMarket; }
    QWidget& picTopRight() const { return *m_picTopRight; }
    platform::ui::ClickableLabel& picReturn() const { return *m_picReturn; }

    // Event handlers.
    void picView_Click(int index);
    void lblReports_Click();
    void lblModules_Click();
    void lblPortfolioList_Click();
    void lblPortfolioLayout_Click();
    void lblTransactions_Click();
    void picButtonOne_Click();
    void picButtonTwo_Click();
    void picChartViewSwitch_Click();
    void lblViewManager_Click();
    void lblLayout_Click();
    void lblFilter_Click();
    void lblList_Click();
    void lblBrowser_Click(int index);
    void lblHelpDeskBack_Click();
    void lblHelpDeskFwd_Click();
    void llbHBPrint_Click();
    void lblHelpSideBar_Click();
    void lblQuickAccess_Click();
    void lblWebLookup_Click();
    void lblMarket_Click();
    void picReturn_Click();
    void txtWebLookup_Change();
    void txtWebLookup_KeyUp(int keyCode);

protected:
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void makeViewButtons();
    void makeStrips();
    void makeRightPart();
    platform::ui::ClickableLabel* addButton(QWidget* parent, const QString& name, const QString& caption,
                                            const QString& toolTip, int left, int width);
    // True (after the "Access Error" box) while dialog help is on.
    bool refusedDuringDialogHelp() const;
    // Writes the market's name into lblMarket.
    void showMarketName(const QString& marketName);
    // Lays the row out so that the market box has room left of the right
    // part, and fits the market's name into it.
    void fitMarketBox();
    // Lays the row out at `squeeze` times its design width (toolbar_squeeze.h);
    // returns the room between the widest strip and the right part.
    int placeRow(double squeeze, bool fitCaptions);
    // Gives the market box the width `room` allows: the whole name on two
    // lines at most, or the name cut short on one line.
    void placeMarketName(int room, bool whole);
    // Places the view buttons, as wide as the design has them or as their
    // captions need, and the strips after them; returns the strips' left edge.
    int arrangeViewButtons(bool fitCaptions);
    // `pixels` of the design at the row's squeeze.
    int scaled(int pixels) const;
    // Where the buttons of the widest strip end, the strips starting at `stripLeft`.
    int stripsEnd(int stripLeft) const;
    // Places the return button, while it is shown, right of the strips that
    // end at `stripsEnd`; returns where the row's left part ends.
    int placeReturnButton(int stripsEnd);
    // Refuses an empty symbol box with the box titled `title`.
    bool symbolMissing(const QString& title) const;

    std::array<platform::ui::ClickableLabel*, 6> m_picView{};
    std::array<QLabel*, 6> m_lblView{};
    std::array<QWidget*, 6> m_picToolBar{};
    platform::ui::ClickableLabel* m_lblReports = nullptr;
    platform::ui::ClickableLabel* m_lblModules = nullptr;
    platform::ui::ClickableLabel* m_lblPortfolioList = nullptr;
    platform::ui::ClickableLabel* m_lblPortfolioLayout = nullptr;
    platform::ui::ClickableLabel* m_lblTransactions = nullptr;
    platform::ui::ClickableLabel* m_picButtonOne = nullptr;
    platform::ui::ClickableLabel* m_picButtonTwo = nullptr;
    platform::ui::ClickableLabel* m_picChartViewSwitch = nullptr;
    platform::ui::ClickableLabel* m_lblViewManager = nullptr;
    platform::ui::ClickableLabel* m_lblLayout = nullptr;
    platform::ui::ClickableLabel* m_lblFilter = nullptr;
    platform::ui::ClickableLabel* m_lblList = nullptr;
    std::array<platform::ui::ClickableLabel*, kBrowserButtonCount> m_lblBrowser{};
    platform::ui::ClickableLabel* m_lblHelpDeskBack = nullptr;
    platform::ui::ClickableLabel* m_lblHelpDeskFwd = nullptr;
    platform::ui::ClickableLabel* m_llbHBPrint = nullptr;
    platform::ui::ClickableLabel* m_lblHelpSideBar = nullptr;
    QLineEdit* m_txtWebLookup = nullptr;
    platform::ui::ClickableLabel* m_lblQuickAccess = nullptr;
    platform::ui::ClickableLabel* m_lblWebLookup = nullptr;
    QWidget* m_picMarket = nullptr;
    platform::ui::ClickableLabel* m_lblMarket = nullptr;
    QWidget* m_picTopRight = nullptr;
    platform::ui::ClickableLabel* m_picReturn = nullptr;
    QString m_marketName;
    double m_squeeze = 1.0;
};

} // namespace vd
