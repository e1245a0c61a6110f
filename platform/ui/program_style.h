// The program's widget style: the platform's own style, with the skin's
// focus mark (skin_style.h) on check boxes, text boxes, text areas, combo and
// spin boxes and buttons while they have the keyboard focus, whether a key or
// the mouse gave it; other controls get it where the platform's style draws
// its focus rectangle. The platform's style marks the focus only after a key
// moved it, and on a check box without a caption (the program's check boxes
// have their captions painted beside them) only by tinting the box's
// outline, too faint to find on the program's light dialogs.
#pragma once

#include <QProxyStyle>

namespace platform::ui {

class ProgramStyle : public QProxyStyle {
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override;
};

// Makes ProgramStyle the application's style. Called once, right after the
// application object is made and before the first window.
void useProgramStyle();

} // namespace platform::ui
