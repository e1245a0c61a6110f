/*
 * Builds the settings window around one check box, whose every change goes straight to the
 * callback, with no separate step to apply it.
 */
#include "modules/sample/frmSampleSettings.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

frmSampleSettings::frmSampleSettings(bool showNotice, std::function<void(bool)> changed)
{
    setObjectName(QStringLiteral("frmSampleSettings"));
    setWindowTitle(QStringLiteral("Sample Module Settings"));
    auto* layout = new QVBoxLayout(this);
    chkShowNotice = new QCheckBox(QStringLiteral("Show a notice when the desktop is shown"), this);
    chkShowNotice->setObjectName(QStringLiteral("chkShowNotice"));
    // Set before the signal is connected, so that showing the initial value does not call
    // `changed`.
    chkShowNotice->setChecked(showNotice);
    connect(chkShowNotice, &QCheckBox::toggled, this, [changed](bool on) { changed(on); });
    layout->addWidget(chkShowNotice);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    // Closing only hides the window; it can be shown again with its state kept.
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    layout->addWidget(close);
}
