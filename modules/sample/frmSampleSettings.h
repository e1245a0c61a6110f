// The sample module's settings: whether it puts its notice on the desktop.
#pragma once

#include <QWidget>

#include <functional>

class QCheckBox;

class frmSampleSettings : public QWidget {
public:
    // `changed` is told every new value of the setting.
    frmSampleSettings(bool showNotice, std::function<void(bool)> changed);

private:
    QCheckBox* chkShowNotice;
};
