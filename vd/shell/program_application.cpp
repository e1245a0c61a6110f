/*
 * Wraps each event delivery in runTellingPlaces; a delivery that does not finish is answered with
 * false.
 */
#include "vd/shell/program_application.h"

#include "vd/core/unusable_place.h"

namespace vd::shell {

bool ProgramApplication::notify(QObject* receiver, QEvent* event)
{
    bool handled = false;
    runTellingPlaces([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}

} // namespace vd::shell
