/*
 * Shows a small band that refuses to close until m_mayClose is set. Both the cancel button and
 * ForceUnload set it and then unload the window, but only the button goes on to end the program.
 */
#include "updater/pullwick/frmConnect.h"

#include "updater/pullwick/downloader_state.h"
#include "updater/pullwick/window_pictures.h"

#include <QPainter>
#include <QPushButton>

namespace pullwick {

namespace {

constexpr int kWidth = 360;
constexpr int kHeight = 32;

QPixmap bandPicture()
{
    QPixmap picture(kWidth, kHeight);
    QPainter painter(&picture);
    QLinearGradient shade(0, 0, 0, kHeight);
    shade.setColorAt(0, QColor(0x3c, 0x78, 0xd8));
    shade.setColorAt(1, QColor(0x14, 0x3c, 0x8c));
    painter.fillRect(picture.rect(), shade);
    painter.setPen(Qt::white);
    painter.setFont(windowFont(13, false));
    // The text area runs from 12 to 324 (12 + 360 - 48), which leaves it clear of the button
    // starting at 330.
    painter.drawText(QRect(12, 0, kWidth - 48, kHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("connecting to server, please wait..."));
    return picture;
}

} // namespace

frmConnect::frmConnect()
    : Form(QStringLiteral("frmConnect"), Placement::Window)
{
    setWindowTitle(QStringLiteral("Connecting"));
    setWindowFlag(Qt::Tool, true); // not in the task bar
    setFixedSize(kWidth, kHeight);
    setPicture(bandPicture());
    btnCancel = new QPushButton(QStringLiteral("X"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setGeometry(kWidth - 30, 4, 24, 24);
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancel_Click(); });
    centreOnScreen();
}

void frmConnect::btnCancel_Click()
{
    // Must come before Unload, which asks Form_QueryUnload and would otherwise be refused.
    m_mayClose = true;
    Unload();
    endProgram();
}

void frmConnect::ForceUnload()
{
    m_mayClose = true;
    Unload();
}

void frmConnect::Form_QueryUnload(bool& cancel)
{
    // Turns down a close that did not come through one of the two methods above, such as one asked
    // for by the window manager.
    cancel = !m_mayClose;
}

} // namespace pullwick
