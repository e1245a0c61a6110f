// The pictures of the common dialogs, drawn in the program's colours
// (platform/ui skin): the splash window and the about box, the message box,
// the name input box, the symbol information window, the exception list, the
// column chooser with its button, the progress window and the busy window.
#pragma once

#include <QPixmap>
#include <QRect>
#include <QSize>
#include <QString>

#include <vector>

class QPainter;

namespace vd::window_pictures {

// A picture button of the dialogs (67 x 27 pixels unless given).
QPixmap button(const QString& caption, bool primary, QSize size = QSize(67, 27));

// The exception list's surface, with a thin frame around the grid's place.
QPixmap exceptionListSurface(QSize size, const QRect& grid);
// The strip under the list that carries the OK button.
QPixmap buttonShelf(QSize size);

// The column chooser's background (497 x 377): a title band, the captions
// and frames of the two lists, and the band of the buttons.
struct ChooserLayout {
    QRect hiddenList;
    QRect shownList;
    int buttonBandTop;
};
QPixmap columnChooserBackground(const ChooserLayout& layout);

// The progress window: its background with the bar's frame, the empty bar
// and the filled bar.
QPixmap processingBackground(QSize size, const QRect& bar);
QPixmap emptyBar(QSize size);
QPixmap filledBar(QSize size);

// The busy window's one picture.
QPixmap workingPicture(QSize size);

// The column-chooser button of the market and portfolio views: three columns
// of a table.
inline constexpr QSize kColumnControlSize{17, 17};
void paintColumnControl(QPainter& painter, const QRect& area);

// The named pictures of the common dialogs (the splash window, the about
// box, the message box, the name input box's headers and the information
// window): added to the program's catalogue, and one of them by name.
void addPictures();
QPixmap picture(const QString& name);

} // namespace vd::window_pictures
