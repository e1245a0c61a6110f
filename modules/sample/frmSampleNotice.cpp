/*
 * Builds a small tool window that holds one wrapped line of text and no button of its own.
 */
#include "modules/sample/frmSampleNotice.h"

#include <QLabel>
#include <QVBoxLayout>

// Without a parent this is a top-level window, so whoever creates it must also delete it.
frmSampleNotice::frmSampleNotice()
    : QWidget(nullptr, Qt::Tool)
{
    setObjectName(QStringLiteral("frmSampleNotice"));
    setWindowTitle(QStringLiteral("Sample Module"));
    auto* layout = new QVBoxLayout(this);
    auto* text = new QLabel(QStringLiteral("The sample module is ready. Choose \"Sample Module\" from the modules "
                                           "menu to open it."),
                            this);
    text->setObjectName(QStringLiteral("lblNotice"));
    text->setWordWrap(true);
    layout->addWidget(text);
    resize(260, 70);
}
