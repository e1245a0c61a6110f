/*
 * Makes the live controls that lie over fields and buttons already painted in a dialog's
 * background. Each is placed from the drawn rectangle and created with the given parent, which by
 * Qt's rule then owns and deletes it.
 */
#include "vd/ui_common/dialog_controls.h"

#include "platform/ui/clickable_label.h"
#include "platform/ui/skin_style.h"

#include <QLineEdit>

namespace vd::dialog_controls {

QLineEdit* textBoxInField(const QString& name, const QRect& field, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setFrame(false);
    box->setFont(platform::ui::skin::captionFont(9, false));
    // A field at (10, 10) of 100 by 20 gives a box at (12, 11) of 97 by 18.
    box->setGeometry(field.adjusted(2, 1, -1, -1)); // clear of the field's sunken edge
    return box;
}

platform::ui::ClickableLabel* buttonOver(const QString& name, const QRect& area, const QString& toolTip,
                                         QWidget* parent)
{
    auto* label = new platform::ui::ClickableLabel(name, parent);
    label->setGeometry(area);
    if (!toolTip.isEmpty())
        label->setToolTip(toolTip);
    return label;
}

} // namespace vd::dialog_controls
