// The program's application object: every event the toolkit hands the
// program is a start of its own for the procedure handlers, so that a file
// or folder that cannot be used, met while a box or a dialog runs inside
// another action, is told by the handler of that event and never travels
// back through the toolkit.
#pragma once

#include <QApplication>

namespace vd::shell {

class ProgramApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace vd::shell
