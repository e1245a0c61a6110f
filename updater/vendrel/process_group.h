// A program a patch runs gets a process group of its own, so that the
// launcher can tell when the program and everything it started have ended,
// and end them all at once.
#pragma once

#include <QDeadlineTimer>

#include <sys/types.h>

namespace vendrel::process_group {

// Whether a process of the group still runs (one that has ended and waits
// to be collected by its parent does not count).
bool running(pid_t group);

// Waits until every process of the group has ended or the deadline passes,
// keeping the windows drawn. True when the group ended in time.
bool waitForEnd(pid_t group, QDeadlineTimer deadline);

// Kills every process of the group and waits until they are gone.
void end(pid_t group);

} // namespace vendrel::process_group
