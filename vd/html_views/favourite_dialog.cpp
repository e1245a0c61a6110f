/*
 * Holds what the favourites' dialogs share: the name and address fields, the Save, Cancel and Help
 * labels, and the picture behind them. The constructor creates no controls; a derived dialog calls
 * layOut once from its own constructor, and the fields must not be used before that. Cancel and
 * Help are handled here, while saving is left to the derived class.
 */
#include "vd/html_views/favourite_dialog.h"

#include "platform/ui/clickable_label.h"
#include "vd/core/fatal_error.h"
#include "vd/html_views/favourite_dialog_picture.h"
#include "vd/html_views/modHelp.h"

#include <QLineEdit>

namespace vd {
namespace {

// Places in pixels: the fields one row under another, the buttons on the
// band under the last field.
constexpr int kFieldLeft = 96;
constexpr int kFirstFieldTop = 40;
constexpr int kRowHeight = 28;
constexpr QSize kFieldSize(250, 21);
constexpr int kButtonsBelowLastField = 42;
// One left edge for each button, in the order Save, Cancel, Help; layOut indexes this array by
// button, so a further button needs a further entry. The last button ends at 264 + 67 = 331,
// inside the width of 360.
constexpr int kButtonLefts[] = {116, 190, 264};
constexpr QSize kButtonSize(67, 27);
constexpr int kWidth = 360;
constexpr int kHeightBelowButtons = 38;

} // namespace

FavouriteDialog::FavouriteDialog(const char* module)
    : DialogForm(QString::fromLatin1(module))
    , m_module(module)
{
}

void FavouriteDialog::layOut(const QString& title, const QList<std::pair<QString, QWidget*>>& ownFields)
{
    m_txtName = new QLineEdit(this);
    m_txtURL = new QLineEdit(this);
    m_lblSave = new platform::ui::ClickableLabel(QStringLiteral("lblSave"), this);
    m_lblCancel = new platform::ui::ClickableLabel(QStringLiteral("lblCancel"), this);
    m_lblHelp = new platform::ui::ClickableLabel(QStringLiteral("lblHelp"), this);
    m_txtName->setObjectName(QStringLiteral("txtName"));
    m_txtURL->setObjectName(QStringLiteral("txtURL"));

    QList<std::pair<QString, QWidget*>> fields = ownFields;
    // The derived dialog's own fields come first, so they stand above the name and address.
    fields << std::pair<QString, QWidget*>{QStringLiteral("Name:"), m_txtName}
           << std::pair<QString, QWidget*>{QStringLiteral("Address:"), m_txtURL};
    const QList<std::pair<QString, platform::ui::ClickableLabel*>> buttons{
        {QStringLiteral("Save"), m_lblSave}, {QStringLiteral("Cancel"), m_lblCancel}, {QStringLiteral("Help"), m_lblHelp}};

    html_views::FavouriteDialogLayout layout{title, {}, {}, {}};
    int top = kFirstFieldTop;
    for (const auto& [caption, control] : fields) {
        layout.fields.append({caption, QRect(QPoint(kFieldLeft, top), kFieldSize)});
        top += kRowHeight;
    }
    // The loop leaves top one row past the last field, so one row height is taken off again. With
    // only name and address, the fields are at 40 and 68, top ends at 96, the buttons go to 96 -
    // 28 + 42 = 110 and the dialog is 148 high. Each further field adds 28 to both.
    const int buttonTop = top - kRowHeight + kButtonsBelowLastField;
    for (qsizetype i = 0; i < buttons.size(); ++i)
        layout.buttons.append({buttons[i].first, QRect(QPoint(kButtonLefts[i], buttonTop), kButtonSize)});
    layout.size = QSize(kWidth, buttonTop + kHeightBelowButtons);

    // The picture and the controls take their places from the same layout, which keeps the drawn
    // captions and buttons lined up with the widgets that receive the input.
    setPicture(html_views::favouriteDialogPicture(layout));
    resize(layout.size);
    for (qsizetype i = 0; i < fields.size(); ++i)
        fields[i].second->setGeometry(layout.fields[i].second);
    for (qsizetype i = 0; i < buttons.size(); ++i)
        buttons[i].second->setGeometry(layout.buttons[i].second);
    setDeleteOnUnload(true);
    // The lambda makes a virtual call at the time of the click, so the derived dialog's
    // lblSave_Click runs although the connection is made in the base class.
    connect(m_lblSave, &platform::ui::ClickableLabel::clicked, this, [this] { lblSave_Click(); });
    connect(m_lblCancel, &platform::ui::ClickableLabel::clicked, this, [this] { lblCancel_Click(); });
    connect(m_lblHelp, &platform::ui::ClickableLabel::clicked, this, [this] { lblHelp_Click(); });
}

void FavouriteDialog::lblCancel_Click()
{
    guarded(m_module, "lblCancel_Click", [&] { Unload(); });
}

void FavouriteDialog::lblHelp_Click()
{
    guarded(m_module, "lblHelp_Click", [&] { modHelp::INVOKE_Help(*this, QString()); });
}

} // namespace vd
