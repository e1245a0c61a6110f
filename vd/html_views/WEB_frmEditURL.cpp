#include "vd/html_views/WEB_frmEditURL.h"

#include "platform/grid/grid.h"
#include "platform/ui/clickable_label.h"
#include "vd/core/fatal_error.h"
#include "vd/html_views/favourite_dialog_picture.h"
#include "vd/html_views/favourites_grid_rules.h"
#include "vd/html_views/modBrowser.h"
#include "vd/ui_common/CD_frmMsgbox.h"
#include "vd/html_views/modHelp.h"

#include <QLineEdit>
#include <QPointer>

namespace vd {
namespace {

constexpr const char* kModule = "WEB_frmEditURL";

QPointer<WEB_frmEditURL>& openDialog()
{
    static QPointer<WEB_frmEditURL> dialog;
    return dialog;
}

} // namespace

WEB_frmEditURL::WEB_frmEditURL()
    : DialogForm(QStringLiteral("WEB_frmEditURL"))
    , m_txtName(new QLineEdit(this))
    , m_txtURL(new QLineEdit(this))
    , m_lblSave(new platform::ui::ClickableLabel(QStringLiteral("lblSave"), this))
    , m_lblCancel(new platform::ui::ClickableLabel(QStringLiteral("lblCancel"), this))
    , m_lblHelp(new platform::ui::ClickableLabel(QStringLiteral("lblHelp"), this))
{
    setWindowTitle(QStringLiteral("Add/Edit URL"));
    m_txtName->setObjectName(QStringLiteral("txtName"));
    m_txtURL->setObjectName(QStringLiteral("txtURL"));
    const QRect name(96, 40, 250, 21), address(96, 68, 250, 21);
    const QRect save(116, 110, 67, 27), cancel(190, 110, 67, 27), help(264, 110, 67, 27);
    setPicture(html_views::favouriteDialogPicture(
        {QStringLiteral("Add/Edit URL"),
         {{QStringLiteral("Name:"), name}, {QStringLiteral("Address:"), address}},
         {{QStringLiteral("Save"), save}, {QStringLiteral("Cancel"), cancel}, {QStringLiteral("Help"), help}},
         QSize(360, 148)}));
    resize(360, 148);
    m_txtName->setGeometry(name);
    m_txtURL->setGeometry(address);
    m_lblSave->setGeometry(save);
    m_lblCancel->setGeometry(cancel);
    m_lblHelp->setGeometry(help);
    setDeleteOnUnload(true);
    connect(m_lblSave, &platform::ui::ClickableLabel::clicked, this, [this] { lblSave_Click(); });
    connect(m_lblCancel, &platform::ui::ClickableLabel::clicked, this, [this] { lblCancel_Click(); });
    connect(m_lblHelp, &platform::ui::ClickableLabel::clicked, this, [this] { lblHelp_Click(); });
}

WEB_frmEditURL& WEB_frmEditURL::create()
{
    if (!openDialog())
        openDialog() = new WEB_frmEditURL();
    return *openDialog();
}

WEB_frmEditURL* WEB_frmEditURL::current()
{
    return openDialog().data();
}

void WEB_frmEditURL::Edit_Entry(int row)
{
    guarded(kModule, "Edit_Entry", [&] {
        m_row = row;
        const platform::grid::Grid& grid = modBrowser::favouritesGrid();
        m_txtName->setText(grid.CellText(row, 1));
        if (html_views::isHeadingRow(grid, row)) {
            m_txtURL->setText(QStringLiteral("N/A"));
            m_txtURL->setEnabled(false);
        } else {
            m_txtURL->setText(grid.CellText(row, 2));
            m_txtURL->setEnabled(true);
        }
        centreOnScreen();
        Show();
    });
}

bool WEB_frmEditURL::nameTaken(const QString& name) const
{
    const platform::grid::Grid& grid = modBrowser::favouritesGrid();
    if (html_views::isHeadingRow(grid, m_row)) {
        for (int row = 1; row <= grid.Rows(); ++row) {
            if (html_views::isHeadingRow(grid, row) && grid.CellText(row, 1).trimmed() == name)
                return true;
        }
        return false;
    }
    const int heading = html_views::headingRowAtOrAbove(grid, m_row);
    for (int row = heading + 1; row <= grid.Rows() && !html_views::isHeadingRow(grid, row); ++row) {
        if (row != m_row && grid.CellText(row, 1).trimmed() == name)
            return true;
    }
    return false;
}

void WEB_frmEditURL::lblSave_Click()
{
    guarded(kModule, "lblSave_Click", [&] {
        if (m_txtName->text().isEmpty() || m_txtURL->text().isEmpty()) {
            CD_frmMsgbox::VD_Msgbox(QStringLiteral("Please complete all fields."), 0, QStringLiteral("Save Error"));
            return;
        }
        platform::grid::Grid& grid = modBrowser::favouritesGrid();
        const bool heading = html_views::isHeadingRow(grid, m_row);
        const QString name = m_txtName->text().trimmed();
        // A heading must also keep a file of its own.
        if (nameTaken(name) || (heading && html_views::storedHeadingNameTaken(grid, name, m_row))) {
            CD_frmMsgbox::VD_Msgbox(heading ? QStringLiteral("There is already a heading item with that name, please "
                                                             "select an alternative or cancel.")
                                            : QStringLiteral("There is already a body item with that name, please "
                                                             "select an alternative or cancel."),
                                    0, heading ? QStringLiteral("Heading Rename Error") : QStringLiteral("Body Rename Error"));
            return;
        }
        grid.setCellText(m_row, 1, m_txtName->text());
        grid.setCellText(m_row, 2, m_txtURL->text());
        modBrowser::URL_Save();
        Unload();
    });
}

void WEB_frmEditURL::lblCancel_Click()
{
    guarded(kModule, "lblCancel_Click", [&] { Unload(); });
}

void WEB_frmEditURL::lblHelp_Click()
{
    guarded(kModule, "lblHelp_Click", [&] { modHelp::INVOKE_Help(*this, QString()); });
}

} // namespace vd
