#include "platform/ui/skin.h"

#include "platform/ui/skin_style.h"

#include <QPainter>

#include <functional>
#include <map>
#include <stdexcept>

namespace platform::ui {
namespace {

using Painter = std::function<void(QPainter&, const QRect&)>;

struct SkinPicture {
    QSize size;
    Painter paint;
};

Painter button(const QString& caption, skin::ButtonTone tone)
{
    return [caption, tone](QPainter& painter, const QRect& area) { skin::paintButton(painter, area, caption, tone); };
}

const std::map<QString, SkinPicture>& catalogue()
{
    static const std::map<QString, SkinPicture> pictures = {
        // Toolbar background, placed every 74 pixels along both toolbars.
        {QStringLiteral("SKIN_TILE"), {QSize(75, 27), skin::paintToolbarTile}},
        // The message box: its background (title band over lblTitle, button
        // shelf under the buttons' row at pixel 99) and its four buttons.
        {QStringLiteral("MSGBOX_BACKGROUND"),
         {QSize(296, 128),
          [](QPainter& painter, const QRect& area) { skin::paintDialogBackground(painter, area, 30, 93); }}},
        {QStringLiteral("MSGBOX_OK"), {QSize(67, 27), button(QStringLiteral("OK"), skin::ButtonTone::Primary)}},
        {QStringLiteral("MSGBOX_YES"), {QSize(67, 27), button(QStringLiteral("Yes"), skin::ButtonTone::Primary)}},
        {QStringLiteral("MSGBOX_NO"), {QSize(67, 27), button(QStringLiteral("No"), skin::ButtonTone::Secondary)}},
        {QStringLiteral("MSGBOX_CANCEL"),
         {QSize(67, 27), button(QStringLiteral("Cancel"), skin::ButtonTone::Secondary)}},
        // The data processor before and after Start.
        {QStringLiteral("DATAPROCESSOR_SETTINGS"), {skin::data_processor::kWindow, skin::paintDataProcessorSettings}},
        {QStringLiteral("DATAPROCESSOR_MAIN"), {skin::data_processor::kWindow, skin::paintDataProcessorMain}},
    };
    return pictures;
}

const SkinPicture& entry(const QString& name)
{
    const auto it = catalogue().find(name);
    if (it == catalogue().end())
        throw std::invalid_argument("No picture is named " + name.toStdString());
    return it->second;
}

} // namespace

bool hasSkinPicture(const QString& name)
{
    return catalogue().count(name) != 0;
}

QStringList skinPictureNames()
{
    QStringList names;
    for (const auto& [name, picture] : catalogue())
        names << name;
    return names;
}

QSize skinPictureSize(const QString& name)
{
    return entry(name).size;
}

QPixmap skinPicture(const QString& name)
{
    static std::map<QString, QPixmap> drawn;
    if (const auto it = drawn.find(name); it != drawn.end())
        return it->second;
    const SkinPicture& picture = entry(name);
    QImage image(picture.size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        picture.paint(painter, image.rect());
    }
    return drawn.emplace(name, QPixmap::fromImage(image)).first->second;
}

} // namespace platform::ui
