/*
 * Builds a plain window with a wrapped text above a Close button; the layout and both widgets are
 * children of the window and are deleted with it.
 */
#include "modules/sample/frmSampleModule.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmSampleModule::frmSampleModule()
{
    setObjectName(QStringLiteral("frmSampleModule"));
    setWindowTitle(QStringLiteral("Sample Module"));
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(QStringLiteral("This window belongs to the sample module. A module opens its own windows "
                                           "and does its own work when the user chooses it."),
                            this);
    text->setObjectName(QStringLiteral("lblAbout"));
    text->setWordWrap(true);
    layout->addWidget(text);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("cmdClose"));
    // Hides instead of destroying, so the owner's pointer stays valid and mLoad can show the same
    // window again.
    connect(close, &QPushButton::clicked, this, &QWidget::hide);
    layout->addWidget(close);
    resize(320, 120);
}
