#include "vd/ui_common/border_pictures.h"

#include "platform/ui/skin_style.h"
#include "vd/ui_common/modGraphics.h"

#include <QImage>

#include <map>
#include <stdexcept>

namespace vd {
namespace {

// A frame drawn whole around a model control, from which its pictures are cut.
struct ModelFrame {
    const char* formName;
    const char* controlName;
    QRect control;
    platform::ui::skin::FrameShape shape;
};

// The pane frame: 5 pixels of frame, and a shadow of 8 within the 13 pixels
// right of the control and the 17 below it. The menu frame: 4 pixels, no
// shadow. The status strips: 4 pixels and a shadow of 8; the strip pictures
// are 69 (web) and 37 (market) pixels high from 4 above the control, which
// leaves the strip 53 and 21 pixels inside.
const ModelFrame kPaneFrame{"", "", QRect(20, 20, 400, 300), {5, 8}};
const ModelFrame kMenuFrame{"CD_frmMenu", "", QRect(20, 20, 200, 100), {4, 0}};
const ModelFrame kWebStatusFrame{"VIEW_frmWeb", "picStatus", QRect(20, 20, 400, 53), {4, 8}};
const ModelFrame kMarketStatusFrame{"VIEW_frmMarket", "picStatus", QRect(20, 20, 400, 21), {4, 8}};

struct BorderPicture {
    QSize size;
    const ModelFrame* frame;
};

const std::map<QString, BorderPicture>& catalogue()
{
    static const std::map<QString, BorderPicture> pictures = {
        {QStringLiteral("picBorderTopLeft"), {QSize(110, 100), &kPaneFrame}},
        {QStringLiteral("picBorderTopRight"), {QSize(110, 100), &kPaneFrame}},
        {QStringLiteral("picBorderBottomLeft"), {QSize(110, 100), &kPaneFrame}},
        {QStringLiteral("picBorderBottomRight"), {QSize(110, 100), &kPaneFrame}},
        {QStringLiteral("picBorderTop"), {QSize(90, 6), &kPaneFrame}},
        {QStringLiteral("picBorderBottom"), {QSize(90, 18), &kPaneFrame}},
        {QStringLiteral("picBorderLeft"), {QSize(6, 80), &kPaneFrame}},
        {QStringLiteral("picBorderRight"), {QSize(14, 80), &kPaneFrame}},
        {QStringLiteral("picMenuBorderTopLeft"), {QSize(48, 14), &kMenuFrame}},
        {QStringLiteral("picMenuBorderTopRight"), {QSize(48, 14), &kMenuFrame}},
        {QStringLiteral("picMenuBorderBottomLeft"), {QSize(48, 14), &kMenuFrame}},
        {QStringLiteral("picMenuBorderBottomRight"), {QSize(48, 14), &kMenuFrame}},
        {QStringLiteral("picMenuBorderTop"), {QSize(39, 4), &kMenuFrame}},
        {QStringLiteral("picMenuBorderBottom"), {QSize(39, 4), &kMenuFrame}},
        {QStringLiteral("picMenuBorderLeft"), {QSize(4, 8), &kMenuFrame}},
        {QStringLiteral("picMenuBorderRight"), {QSize(4, 8), &kMenuFrame}},
        {QStringLiteral("picBorderStatusLeft"), {QSize(149, 70), &kWebStatusFrame}},
        {QStringLiteral("picBorderStatusRight"), {QSize(153, 69), &kWebStatusFrame}},
        {QStringLiteral("picBorderStatusMiddle"), {QSize(63, 70), &kWebStatusFrame}},
        {QStringLiteral("picBorderMarketStatusLeft"), {QSize(68, 37), &kMarketStatusFrame}},
        {QStringLiteral("picBorderMarketStatusRight"), {QSize(68, 37), &kMarketStatusFrame}},
        {QStringLiteral("picBorderMarketStatusMiddle"), {QSize(45, 37), &kMarketStatusFrame}},
    };
    return pictures;
}

const BorderPicture& entry(const QString& name)
{
    const auto it = catalogue().find(name);
    if (it == catalogue().end())
        throw std::invalid_argument("No frame picture is named " + name.toStdString());
    return it->second;
}

// The model frame drawn whole, on a canvas with room for its shadow.
QImage modelFrameCanvas(const ModelFrame& frame)
{
    QImage canvas(frame.control.right() + 60, frame.control.bottom() + 60, QImage::Format_RGB32);
    platform::ui::skin::paintFrame(canvas, frame.control, frame.shape);
    return canvas;
}

QPixmap cutPicture(const QString& name, const BorderPicture& picture, const QImage& canvas)
{
    const ModelFrame& frame = *picture.frame;
    for (const auto& copy : modGraphics::borderCopies(QString::fromLatin1(frame.formName),
                                                      QString::fromLatin1(frame.controlName), frame.control)) {
        if (copy.picture == name)
            return QPixmap::fromImage(canvas.copy(QRect(copy.at, picture.size)));
    }
    throw std::logic_error("The model frame has no place for " + name.toStdString());
}

// Every picture of the catalogue, cut on first use from its model frame
// (each frame drawn once); they never change after.
const std::map<QString, QPixmap>& cutPictures()
{
    static const std::map<QString, QPixmap> pictures = [] {
        std::map<const ModelFrame*, QImage> canvases;
        std::map<QString, QPixmap> cut;
        for (const auto& [name, picture] : catalogue()) {
            auto [canvas, added] = canvases.try_emplace(picture.frame);
            if (added)
                canvas->second = modelFrameCanvas(*picture.frame);
            cut.emplace(name, cutPicture(name, picture, canvas->second));
        }
        return cut;
    }();
    return pictures;
}

} // namespace

bool hasBorderPicture(const QString& name)
{
    return catalogue().count(name) != 0;
}

QStringList borderPictureNames()
{
    QStringList names;
    for (const auto& [name, picture] : catalogue())
        names << name;
    return names;
}

QSize borderPictureSize(const QString& name)
{
    return entry(name).size;
}

QPixmap borderPicture(const QString& name)
{
    entry(name); // throws for a name the catalogue does not hold
    return cutPictures().at(name);
}

} // namespace vd
