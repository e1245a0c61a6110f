// The sample module's one notification: a small notice beside the desktop.
#pragma once

#include <QWidget>

class frmSampleNotice : public QWidget {
public:
    frmSampleNotice();
};
