/*
 * Keeps a catalogue of painters by name and turns an entry into a pixmap the first time it is
 * asked for. Later requests get the kept pixmap without looking at the catalogue again.
 */
#include "platform/ui/skin.h"

#include "platform/ui/skin_style.h"

#include <QPainter>

#include <stdexcept>

namespace platform::ui {
namespace {

SkinPictureTable& catalogue()
{
    static SkinPictureTable pictures = {
        // Toolbar background, placed every 74 pixels along both toolbars.
        {QStringLiteral("SKIN_TILE"), {QSize(75, 27), skin::paintToolbarTile}},
    };
    return pictures;
}

const SkinPictureSource& entry(const QString& name)
{
    const auto it = catalogue().find(name);
    if (it == catalogue().end())
        throw std::invalid_argument("No picture is named " + name.toStdString());
    return it->second;
}

} // namespace

void addSkinPictures(const SkinPictureTable& pictures)
{
    // insert skips names already present, so a pixmap drawn earlier cannot differ from its
    // catalogue entry.
    catalogue().insert(pictures.begin(), pictures.end());
}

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
    const SkinPictureSource& picture = entry(name);
    QImage image(picture.size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The block ends the painter before the image is converted below.
        QPainter painter(&image);
        picture.paint(painter, image.rect());
    }
    return drawn.emplace(name, QPixmap::fromImage(image)).first->second;
}

QPixmap skinPicture(const QString& name, SkinPictureTable (*table)())
{
    // table runs only while the name is missing; if its pictures lack the name too, the call below
    // throws.
    if (!hasSkinPicture(name))
        addSkinPictures(table());
    return skinPicture(name);
}

} // namespace platform::ui
