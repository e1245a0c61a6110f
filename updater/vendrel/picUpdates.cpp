/*
 * Draws the launcher's progress window and moves its two bars as patches are applied. The
 * constructor paints the headings and empty tracks into one background picture, then lays a label
 * holding a ready-made bar over each track. Progress calls turn a position into a fraction and
 * pass it to setBar, which widens the label and runs pending events, so the window repaints while
 * the caller is still busy.
 */
#include "updater/vendrel/picUpdates.h"

#include "platform/ui/twips.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

namespace vendrel {

namespace {

// Sizes and tops are in twips and become pixels where they are used. The tops serve both the
// painted tracks and the labels over them, so a bar stays on its track when one changes.
constexpr int kWidth = 5655;
constexpr int kHeight = 2295;
constexpr int kUpdatesTop = 840;
constexpr int kInstructionsTop = 1560;
constexpr int kStatusTop = 1920;

// The window's picture: a grey band with the headings above the two bars
// and a sunken track under each.
QPixmap windowPicture()
{
    const QSize size(platform::ui::twipsToPixels(kWidth), platform::ui::twipsToPixels(kHeight));
    QPixmap picture(size);
    picture.fill(QColor(0x80, 0x80, 0x80));
    QPainter painter(&picture);
    painter.setPen(Qt::white);
    QFont heading(QStringLiteral("Liberation Sans"));
    heading.setPixelSize(16);
    heading.setBold(true);
    painter.setFont(heading);
    painter.drawText(QRect(8, 8, size.width() - 16, 24), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Vendrel Update"));
    QFont label = heading;
    label.setPixelSize(12);
    label.setBold(false);
    painter.setFont(label);
    const auto track = [&](int top, const QString& caption) {
        // At 15 twips to a pixel, a top of 840 puts the bar at pixel 56 and its caption from 36 to
        // 54, just below the heading.
        const QRect bar = platform::ui::twipsToPixels(picUpdates::kBarLeft, top, picUpdates::kFullBar,
                                                      picUpdates::kBarHeight);
        painter.drawText(QRect(bar.left(), bar.top() - 20, bar.width(), 18), Qt::AlignLeft | Qt::AlignBottom,
                         caption);
        painter.fillRect(bar, QColor(0x60, 0x60, 0x60));
        painter.setPen(QColor(0x40, 0x40, 0x40));
        painter.drawRect(bar.adjusted(0, 0, -1, -1));
        // The next track's caption is drawn with this pen, so it must be white again.
        painter.setPen(Qt::white);
    };
    track(kUpdatesTop, QStringLiteral("Applying updates"));
    track(kInstructionsTop, QStringLiteral("Carrying out instructions"));
    return picture;
}

QPixmap barPicture()
{
    const int height = platform::ui::twipsToPixels(picUpdates::kBarHeight);
    QPixmap picture(platform::ui::twipsToPixels(picUpdates::kFullBar), height);
    QPainter painter(&picture);
    QLinearGradient shade(0, 0, 0, height);
    shade.setColorAt(0, QColor(0x9c, 0xd0, 0xff));
    shade.setColorAt(1, QColor(0x1c, 0x5c, 0xb4));
    painter.fillRect(picture.rect(), shade);
    return picture;
}

QLabel* makeBar(QWidget* parent, const QString& name)
{
    auto* bar = new QLabel(parent);
    bar->setObjectName(name);
    bar->setPixmap(barPicture());
    // The picture has the full bar's length; unscaled and held at the left, it is cut off at the
    // label's width rather than squeezed.
    bar->setScaledContents(false);
    bar->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return bar;
}

} // namespace

picUpdates::picUpdates()
    : Form(QStringLiteral("picUpdates"), Placement::Window)
{
    setWindowTitle(QStringLiteral("Form1"));
    setWindowFlag(Qt::Tool, true); // not in the task bar
    setPicture(windowPicture());
    m_updates = makeBar(this, QStringLiteral("picUpdates"));
    m_instructions = makeBar(this, QStringLiteral("picInstructions"));
    m_status = new QLabel(this);
    m_status->setTextFormat(Qt::PlainText);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_status->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_status->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    platform::ui::placeTwips(*m_status, kBarLeft, kStatusTop, kFullBar, kBarHeight);
    platform::ui::placeTwips(*m_updates, kBarLeft, kUpdatesTop, kEmptyBar, kBarHeight);
    platform::ui::placeTwips(*m_instructions, kBarLeft, kInstructionsTop, kEmptyBar, kBarHeight);
    resize(platform::ui::twipsToPixels(kWidth), platform::ui::twipsToPixels(kHeight));
    centreOnScreen();
}

// The width is kept in twips, rounded down. Other event handlers may run before this returns.
void picUpdates::setBar(QLabel* bar, int top, int& width, double fraction)
{
    width = static_cast<int>(kFullBar * fraction);
    platform::ui::placeTwips(*bar, kBarLeft, top, width, kBarHeight);
    // Let the window repaint.
    QCoreApplication::processEvents();
}

void picUpdates::Progress_UPDATE(int current, int total)
{
    // Both arguments count from 0: with a highest index of 2, file 0 gives 1/3 and file 2 a full
    // bar.
    setBar(m_updates, kUpdatesTop, m_updateWidth, (current + 1.0) / (total + 1.0));
}

void picUpdates::Progress_INSTRUCTIONS(int current, int total)
{
    // Here current counts from 1, so 2 of 4 gives half. The total must not be 0, as it is the
    // divisor.
    setBar(m_instructions, kInstructionsTop, m_instructionWidth, static_cast<double>(current) / total);
}

void picUpdates::setStatus(const QString& text)
{
    m_status->setText(text);
}

QString picUpdates::statusText() const
{
    return m_status->text();
}

} // namespace vendrel
