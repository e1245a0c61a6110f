/*
 * Paints the whole dialog background into one pixmap, back to front, so that titles, captions and
 * buttons land on top of the bands. The rectangles in the layout drive each step, so the controls
 * must be placed by the same ones.
 */
#include "vd/html_views/favourite_dialog_picture.h"

#include "platform/ui/skin_style.h"

#include <QPainter>

namespace vd::html_views {

namespace skin = platform::ui::skin;

QPixmap favouriteDialogPicture(const FavouriteDialogLayout& layout)
{
    constexpr int kTitleBand = 26;
    QPixmap picture(layout.size);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    // The band starts 8 pixels above the first button: a top of 200 gives 192. Without buttons it
    // starts at the picture's lower edge.
    const int buttonBand = layout.buttons.isEmpty() ? layout.size.height() : layout.buttons.first().second.top() - 8;
    skin::paintDialogBackground(painter, QRect(QPoint(0, 0), layout.size), kTitleBand, buttonBand);
    painter.setFont(skin::captionFont(9, true));
    painter.setPen(skin::colour(skin::Colour::Paper));
    painter.drawText(QRect(10, 0, layout.size.width() - 20, kTitleBand), Qt::AlignVCenter | Qt::AlignLeft, layout.title);
    painter.setFont(skin::captionFont(8, false));
    painter.setPen(skin::colour(skin::Colour::Ink));
    // Captions end 6 pixels before their field: a field at 90 gives a box from 10, 74 wide.
    for (const auto& [caption, field] : layout.fields)
        painter.drawText(QRect(10, field.top(), field.left() - 16, field.height()), Qt::AlignVCenter | Qt::AlignRight,
                         caption);
    bool first = true;
    for (const auto& [caption, area] : layout.buttons) {
        skin::paintButton(painter, area, caption, first ? skin::ButtonTone::Primary : skin::ButtonTone::Secondary);
        first = false;
    }
    return picture;
}

} // namespace vd::html_views
