// The add dialog of the favourites: a new heading ("Heading Item") at the end
// of the favourites grid, or a new link ("Body Item") directly under the
// chosen heading; saved at once.
#pragma once

#include "vd/html_views/favourite_dialog.h"

class QComboBox;

namespace vd {

class WEB_frmAddURL : public FavouriteDialog {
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

    void SelectCorrectHeading();
    void cmbType_Click();
    void lblSave_Click() override;

protected:
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void saveHeading();
    void saveLink();
    bool refusedHeadingKey(int keyCode, int shift) const;

    QComboBox* m_cmbType;
    QComboBox* m_cmbHeader;
    bool m_ready = false;
    bool m_linkMode = true;
    QString m_setAsideURL;
};

} // namespace vd
