// The add dialog of the favourites: a new heading ("Heading Item") at the end
// of the favourites grid, or a new link ("Body Item") directly under the
// chosen heading; saved at once.
#pragma once

#include "vd/ui_common/dialog_form.h"

class QComboBox;
class QLineEdit;

namespace platform::ui {
class ClickableLabel;
}

namespace vd {

class WEB_frmAddURL : public DialogForm {
    Q_OBJECT
public:
    WEB_frmAddURL();

    // The open add dialog, or a new one (deleted when it unloads).
    static WEB_frmAddURL& create();
    // The open add dialog; null when none is open.
    static WEB_frmAddURL* current();

    // The page's title and address, before the dialog is shown.
    void prefill(const QString& name, const QString& address);

    QComboBox& cmbType() const { return *m_cmbType; }
    QComboBox& cmbHeader() const { return *m_cmbHeader; }
    QLineEdit& txtName() const { return *m_txtName; }
    QLineEdit& txtURL() const { return *m_txtURL; }

    void SelectCorrectHeading();
    void cmbType_Click();
    void lblSave_Click();
    void lblCancel_Click();
    void lblHelp_Click();

protected:
    void Form_Load() override;
    void cancelAction() override { lblCancel_Click(); }
    void okAction() override { lblSave_Click(); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void saveHeading();
    void saveLink();
    bool refusedHeadingKey(int keyCode, int shift) const;

    QComboBox* m_cmbType;
    QComboBox* m_cmbHeader;
    QLineEdit* m_txtName;
    QLineEdit* m_txtURL;
    platform::ui::ClickableLabel* m_lblSave;
    platform::ui::ClickableLabel* m_lblCancel;
    platform::ui::ClickableLabel* m_lblHelp;
    bool m_ready = false;
    bool m_linkMode = true;
    QString m_setAsideURL;
};

} // namespace vd
