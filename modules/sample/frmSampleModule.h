// The sample module's own window, opened when the user chooses the module.
#pragma once

#include <QWidget>

class frmSampleModule : public QWidget {
public:
    frmSampleModule();
};
