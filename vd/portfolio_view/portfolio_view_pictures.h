// The portfolio window's picture buttons: the action buttons of the
// selected holding, the alert mark, the portfolio's three small buttons and
// the column chooser button.
#pragma once

#include <QPixmap>
#include <QString>

namespace vd::portfolio_view_pictures {

// Adds these pictures to the program's catalogue.
void addPictures();
// One of these pictures by name.
QPixmap picture(const QString& name);

} // namespace vd::portfolio_view_pictures
