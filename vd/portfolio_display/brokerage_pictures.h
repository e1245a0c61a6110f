// The brokerage entry switch of the buy, sell and exercise dialogs: the
// chosen form (an amount or a percentage) shows its "on" picture.
#pragma once

#include <QPixmap>
#include <QString>

namespace vd::brokerage_pictures {

// Adds these pictures to the program's catalogue.
void addPictures();
// One of these pictures by name.
QPixmap picture(const QString& name);

} // namespace vd::brokerage_pictures
