// The controls of the dialogs whose backgrounds carry their fields and
// buttons (platform/ui/skin_style.h): text boxes that fit inside a field
// drawn there, and labels that take the clicks of a button drawn there.
#pragma once

#include <QRect>
#include <QString>

class QLineEdit;
class QWidget;

namespace platform::ui {
class ClickableLabel;
}

namespace vd::dialog_controls {

// A text box without a frame inside the drawn field `field`.
QLineEdit* textBoxInField(const QString& name, const QRect& field, QWidget* parent);

// A label over the drawn button `area`, with its tool tip (none when empty).
platform::ui::ClickableLabel* buttonOver(const QString& name, const QRect& area, const QString& toolTip,
                                         QWidget* parent);

} // namespace vd::dialog_controls
