// The downloader's own window pictures, drawn by our code: a dark blue
// gradient with a white title at the top left, and the band of the
// connection window.
#pragma once

#include <QFont>
#include <QPixmap>
#include <QSize>
#include <QString>

class QWidget;

namespace pullwick {

// The face of the window texts, at `pixels` high.
QFont windowFont(int pixels, bool bold);
QPixmap dialogPicture(QSize size, const QString& title);
// A window with a caption, a close button and a fixed size, without minimise
// and maximise buttons.
void makeFixedDialog(QWidget& window, const QString& caption, QSize size);

} // namespace pullwick
