// The program's widget style (platform/ui/program_style.h) for as long as
// the object lives, set as the program's main sets it; the application's
// style before it comes back afterwards.
#pragma once

#include "platform/ui/program_style.h"

#include <QApplication>
#include <QStyle>

class ProgramStyleInUse {
public:
    ProgramStyleInUse() : m_before(QApplication::style()->name()) { platform::ui::useProgramStyle(); }
    ~ProgramStyleInUse() { QApplication::setStyle(m_before); }
    ProgramStyleInUse(const ProgramStyleInUse&) = delete;
    ProgramStyleInUse& operator=(const ProgramStyleInUse&) = delete;

private:
    QString m_before;
};
