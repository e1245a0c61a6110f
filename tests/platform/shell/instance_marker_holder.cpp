// Test helper: takes the marker named on the command line in the folder
// named there, says "held" (or what else it found) on standard output, then
// sleeps until it is killed. With a third argument "test" it tests the
// marker over and over instead, as a launcher starting beside the program
// does, says "testing" once it has, and goes on until it is killed.
#include "platform/shell/instance_marker.h"

#include <QFile>

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

int main(int argc, char* argv[])
{
    if (argc != 3 && !(argc == 4 && std::strcmp(argv[3], "test") == 0))
        return 2;
    const int folder = ::open(argv[1], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    using platform::shell::MarkerState;
    if (argc == 4) {
        platform::shell::InstanceMarker::test(folder, QString::fromLocal8Bit(argv[2]));
        std::printf("testing\n");
        std::fflush(stdout);
        for (;;)
            platform::shell::InstanceMarker::test(folder, QString::fromLocal8Bit(argv[2]));
    }
    const MarkerState state = platform::shell::InstanceMarker::acquire(folder, QString::fromLocal8Bit(argv[2]));
    std::printf("%s\n", state.kind == MarkerState::HeldHere        ? "held"
                        : state.kind == MarkerState::HeldByAnother ? "refused"
                                                                   : "unusable");
    std::fflush(stdout);
    if (state.kind != MarkerState::HeldHere)
        return 1;
    for (;;)
        ::pause();
}
