// The background picture of the two favourites dialogs: a title band with
// the dialog's title, the field captions at the left, and the Save, Cancel
// and Help buttons on the button band. Controls lie over the places given.
#pragma once

#include <QList>
#include <QPixmap>
#include <QRect>
#include <QString>

namespace vd::html_views {

struct FavouriteDialogLayout {
    QString title;
    QList<std::pair<QString, QRect>> fields; // caption and the field's place, in pixels
    QList<std::pair<QString, QRect>> buttons; // caption and the button's place
    QSize size;
};

QPixmap favouriteDialogPicture(const FavouriteDialogLayout& layout);

} // namespace vd::html_views
