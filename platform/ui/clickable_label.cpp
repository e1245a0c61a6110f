/*
 * Turns a text or picture label into something clickable: each press and release is reported with
 * button, modifier keys and position in twips, and a left press released inside the label also
 * counts as a click.
 */
#include "platform/ui/clickable_label.h"

#include "platform/ui/key_codes.h"
#include "platform/ui/twips.h"

#include <QMouseEvent>

namespace platform::ui {

ClickableLabel::ClickableLabel(const QString& name, QWidget* parent)
    : QLabel(parent)
{
    setObjectName(name);
    setCursor(Qt::PointingHandCursor);
    // Captions may be names read from files: they are shown as typed, never
    // read as markup.
    setTextFormat(Qt::PlainText);
}

void ClickableLabel::setPicture(const QPixmap& picture)
{
    setPixmap(picture);
}

void ClickableLabel::mousePressEvent(QMouseEvent* event)
{
    // Accepted, so the event does not go on to the parent widget.
    event->accept();
    if (event->button() == Qt::LeftButton)
        m_leftPressed = true;
    const QPoint at = event->position().toPoint();
    emit mouseDown(mouseButton(event->button()), shiftState(event->modifiers()), pixelsToTwips(at.x()),
                   pixelsToTwips(at.y()));
}

void ClickableLabel::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    const QPoint at = event->position().toPoint();
    emit mouseUp(mouseButton(event->button()), shiftState(event->modifiers()), pixelsToTwips(at.x()),
                 pixelsToTwips(at.y()));
    // Another button's release leaves a held left press standing, so its click can still follow.
    if (event->button() != Qt::LeftButton || !m_leftPressed)
        return;
    m_leftPressed = false;
    // Qt sends the release here even when the pointer has left the label; that one gives mouseUp
    // but no click.
    if (rect().contains(event->position().toPoint()))
        emit clicked();
}

} // namespace platform::ui
