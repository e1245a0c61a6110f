// The options dialog: five tabs (general, modules, symbol priority, charting,
// web content) over a group of the stored settings and the choice of
// web-content entries. Its controls work on copies; only save stores them.
// While it is loaded every other form is disabled.
#pragma once

#include "vd/ui_common/dialog_form.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace platform::grid {
class Grid;
}
namespace platform::ui {
class ClickableLabel;
}

namespace vd {

class OPTIONS_frmOptions : public DialogForm {
    Q_OBJECT
public:
    static constexpr int kTabCount = 5;
    static constexpr int kMaximumPriorityLists = 10;

    OPTIONS_frmOptions();
    ~OPTIONS_frmOptions() override;

    // Loads the dialog anew, fills it from the settings and shows it without
    // waiting; returns the dialog.
    static OPTIONS_frmOptions* Invoke();
    // The dialog while it is loaded, else null.
    static OPTIONS_frmOptions* existing();

    // Controls.
    platform::ui::ClickableLabel& lblTab(int i) const { return *m_lblTab.at(static_cast<std::size_t>(i)); }
    QWidget& picOptions(int i) const { return *m_picOptions.at(static_cast<std::size_t>(i)); }
    QLabel& picTitle() const { return *m_picTitle; }
    QString titlePicture() const { return m_titlePicture; }
    QCheckBox& chkShowTOTD() const { return *m_chkShowTOTD; }
    QComboBox& cmbDesktopTemplate() const { return *m_cmbDesktopTemplate; }
    platform::grid::Grid& lstModules() const { return *m_lstModules; }
    QCheckBox& chkIncludeCurrent() const { return *m_chkIncludeCurrent; }
    QCheckBox& chkIncludePrior() const { return *m_chkIncludePrior; }
    platform::grid::Grid& lstInclude() const { return *m_lstInclude; }
    platform::grid::Grid& lstExclude() const { return *m_lstExclude; }
    QLineEdit& txtZoomExpand() const { return *m_txtZoomExpand; }
    QLineEdit& txtZoomContract() const { return *m_txtZoomContract; }
    QLineEdit& txtZoomScroll() const { return *m_txtZoomScroll; }
    QLineEdit& txtDefaultChartingPeriod() const { return *m_txtDefaultChartingPeriod; }
    QComboBox& cmbChartingColourScheme() const { return *m_cmbChartingColourScheme; }
    platform::grid::Grid& lstWebInclude() const { return *m_lstWebInclude; }
    platform::grid::Grid& lstWebExclude() const { return *m_lstWebExclude; }

    // Event handlers.
    void lblTab_Click(int index);
    void lblInclude_Click();
    void lblExclude_Click();
    void lblWebInclude_Click();
    void lblWebExclude_Click();
    void lblModuleSettings_Click();
    void lblUninstall_Click();
    void lblResetTOTD_Click();
    void lblSave_Click();
    void lblExit_Click();
    void lblHelp_Click();

    // Sounds the beep of a row that cannot be configured (tests count it).
    static int beepCount();

protected:
    void Form_Unload(bool& cancel) override;
    void cancelAction() override { lblExit_Click(); }
    void okAction() override { lblSave_Click(); }

private:
    void makeTabs();
    void makeGeneralTab(QWidget* tab);
    void makeModulesTab(QWidget* tab);
    void makePriorityTab(QWidget* tab);
    void makeChartingTab(QWidget* tab);
    void makeWebContentTab(QWidget* tab);
    void populate();
    void Local_Populate_Modules();
    void Local_Populate_WatchLists();
    void Local_Populate_WebContent();
    void Local_Populate_DesktopTemplates();
    bool storeSettings();
    void writeWebContentChoice();

    std::array<platform::ui::ClickableLabel*, kTabCount> m_lblTab{};
    std::array<QWidget*, kTabCount> m_picOptions{};
    QLabel* m_picTitle = nullptr;
    QString m_titlePicture;
    QCheckBox* m_chkShowTOTD = nullptr;
    QComboBox* m_cmbDesktopTemplate = nullptr;
    // The template folder could not be read: no template could be chosen,
    // so a save keeps the one in use.
    bool m_templatesUnread = false;
    platform::grid::Grid* m_lstModules = nullptr;
    QCheckBox* m_chkIncludeCurrent = nullptr;
    QCheckBox* m_chkIncludePrior = nullptr;
    platform::grid::Grid* m_lstInclude = nullptr;
    platform::grid::Grid* m_lstExclude = nullptr;
    QLineEdit* m_txtZoomExpand = nullptr;
    QLineEdit* m_txtZoomContract = nullptr;
    QLineEdit* m_txtZoomScroll = nullptr;
    QLineEdit* m_txtDefaultChartingPeriod = nullptr;
    QComboBox* m_cmbChartingColourScheme = nullptr;
    platform::grid::Grid* m_lstWebInclude = nullptr;
    platform::grid::Grid* m_lstWebExclude = nullptr;
};

} // namespace vd
