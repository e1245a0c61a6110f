#include "platform/ui/program_style.h"

#include "platform/ui/skin_style.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>

namespace platform::ui {
namespace {

bool hasFocus(const QStyleOption* option) { return option->state & QStyle::State_HasFocus; }

void markFocus(QPainter* painter, const QRect& area)
{
    painter->save();
    skin::paintFocusMark(*painter, area);
    painter->restore();
}

// The text box inside a combo box or a spin box: the box around it carries the mark.
bool isPartOfABox(const QWidget* widget)
{
    const QWidget* parent = widget ? widget->parentWidget() : nullptr;
    return qobject_cast<const QComboBox*>(parent) || qobject_cast<const QAbstractSpinBox*>(parent);
}

} // namespace

void ProgramStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                 const QWidget* widget) const
{
    switch (element) {
    case PE_FrameFocusRect:
        // A check box carries its mark on its box and a button around its
        // face (below), not around their captions.
        if (!qobject_cast<const QCheckBox*>(widget) && !qobject_cast<const QPushButton*>(widget))
            markFocus(painter, option->rect);
        return;
    case PE_IndicatorCheckBox:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        if (hasFocus(option))
            markFocus(painter, option->rect);
        return;
    case PE_PanelLineEdit:
        // Framed or not: a text box inside a field painted on its dialog has no frame of its own.
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        if (hasFocus(option) && !isPartOfABox(widget))
            markFocus(painter, option->rect);
        return;
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
}

void ProgramStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const
{
    QProxyStyle::drawControl(element, option, painter, widget);
    if (element == CE_PushButton && hasFocus(option))
        markFocus(painter, option->rect);
    // A text area or a list: its inside is covered by what it shows, so the
    // mark goes on its frame, where it has one.
    const auto* scrollArea = qobject_cast<const QAbstractScrollArea*>(widget);
    if (element == CE_ShapedFrame && scrollArea && scrollArea->frameWidth() > 0 && hasFocus(option))
        markFocus(painter, option->rect);
}

void ProgramStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                                      const QWidget* widget) const
{
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    if ((control == CC_ComboBox || control == CC_SpinBox) && hasFocus(option))
        markFocus(painter, option->rect);
}

void useProgramStyle()
{
    QApplication::setStyle(new ProgramStyle);
}

} // namespace platform::ui
