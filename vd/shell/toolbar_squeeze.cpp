#include "vd/shell/toolbar_squeeze.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QList>
#include <QRect>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace vd::shell {
namespace {

const char* const kDesignPlace = "designPlace";
const char* const kFillsPart = "fillsPart";

QRect designPlace(QWidget& widget)
{
    const QVariant remembered = widget.property(kDesignPlace);
    if (remembered.isValid())
        return remembered.toRect();
    widget.setProperty(kDesignPlace, widget.geometry());
    return widget.geometry();
}

} // namespace

int scaled(int pixels, double factor) { return static_cast<int>(std::lround(pixels * factor)); }

double squeezeFactor(int available, int needed)
{
    if (needed <= 0 || available >= needed)
        return 1.0;
    return std::max(kLeastSqueeze, static_cast<double>(std::max(available, 0)) / needed);
}

void squeezeText(QWidget& toolbar, double factor)
{
    // Each control from the font of its own kind (the program sets fonts per
    // kind of control, which a font of the toolbar would not reach).
    QList<QWidget*> widgets = toolbar.findChildren<QWidget*>();
    widgets.prepend(&toolbar);
    for (QWidget* widget : widgets) {
        QFont font = QApplication::font(widget);
        if (factor < 1.0) {
            if (font.pointSizeF() > 0)
                font.setPointSizeF(font.pointSizeF() * factor);
            else
                font.setPixelSize(std::max(1, scaled(font.pixelSize(), factor)));
        }
        widget->setFont(font);
    }
}

void squeezePart(QWidget& part, double factor)
{
    const QRect partDesign = designPlace(part);
    const QRect partBefore = part.geometry();
    part.resize(scaled(partDesign.width(), factor), part.height());
    for (QWidget* control : part.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!control->property(kDesignPlace).isValid() && control->geometry() == QRect(QPoint(0, 0), partBefore.size()))
            control->setProperty(kFillsPart, true);
        if (control->property(kFillsPart).toBool()) {
            control->setGeometry(part.rect());
            continue;
        }
        const QRect design = designPlace(*control);
        const int width = scaled(design.width(), factor);
        // A picture drawn to the size of its box keeps its shape: the box
        // shrinks both ways, on the middle of its design row.
        const auto* picture = qobject_cast<QLabel*>(control);
        const int height = picture && picture->hasScaledContents() ? scaled(design.height(), factor) : design.height();
        control->setGeometry(scaled(design.x(), factor), design.y() + (design.height() - height) / 2, width, height);
    }
}

} // namespace vd::shell
