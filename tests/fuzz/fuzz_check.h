// A property of a reader's result that must hold for every input. A broken
// one ends the run like a crash, so the fuzzer keeps the input.
#pragma once

#include <cstdio>
#include <cstdlib>

#define VD_FUZZ_CHECK(condition)                                                                                        \
    do {                                                                                                               \
        if (!(condition)) {                                                                                            \
            std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, #condition);                    \
            std::abort();                                                                                              \
        }                                                                                                              \
    } while (false)
