// Test helper: takes the marker named on the command line, says "held" (or
// "refused") on standard output, then sleeps until it is killed.
#include "platform/shell/instance_marker.h"

#include <cstdio>
#include <unistd.h>

int main(int argc, char* argv[])
{
    if (argc != 2)
        return 2;
    const bool held = platform::shell::InstanceMarker::acquire(QString::fromLocal8Bit(argv[1]));
    std::printf(held ? "held\n" : "refused\n");
    std::fflush(stdout);
    if (!held)
        return 1;
    for (;;)
        ::pause();
}
