#include "bench/support/run_size.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace vd::bench {

bool shortRun()
{
    const char* value = std::getenv("VD_BENCH_SHORT");
    return value && *value && std::strcmp(value, "0") != 0;
}

int sized(int full, int few) { return shortRun() ? few : full; }

int optionValue(int argc, char* argv[], const char* option, int fallback)
{
    for (int a = 1; a + 1 < argc; ++a)
        if (std::strcmp(argv[a], option) == 0)
            return std::atoi(argv[a + 1]);
    return fallback;
}

void initializeBenchmarks(int* argc, char** argv)
{
    static char shortMinTime[] = "--benchmark_min_time=0.01";
    std::vector<char*> arguments(argv, argv + *argc);
    // Before the command line's own options, which come later and win.
    if (shortRun())
        arguments.insert(arguments.begin() + 1, shortMinTime);
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    // What Initialize left: the options it does not know.
    std::copy(arguments.begin(), arguments.begin() + count, argv);
    *argc = count;
}

} // namespace vd::bench
