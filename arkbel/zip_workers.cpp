/*
 * Picks a thread count of at least 1: the core count, unless ARKBEL_WORKERS holds a usable number.
 */
#include "arkbel/zip_workers.h"

#include <cstdlib>
#include <thread>

namespace arkbel {

namespace {
constexpr int kMostWorkers = 256;
} // namespace

int zipWorkers()
{
    int workers = static_cast<int>(std::thread::hardware_concurrency());
    if (const char* limit = std::getenv("ARKBEL_WORKERS")) {
        char* end = nullptr;
        const long wanted = std::strtol(limit, &end, 10);
        // Values such as "4x", 0 or 257 leave the core count standing.
        if (end != limit && *end == '\0' && wanted > 0 && wanted <= kMostWorkers)
            workers = static_cast<int>(wanted);
    }
    return workers > 0 ? workers : 1;
}

} // namespace arkbel
