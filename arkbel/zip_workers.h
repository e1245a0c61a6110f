// How many threads the zip engine's work may be spread over, and the
// callers that spread work of their own over the archive's entries (the
// program's restore) take the same number.
#pragma once

namespace arkbel {

// The machine's cores, or the positive number in the environment variable
// ARKBEL_WORKERS (which benchmarks and tests use to set it).
int zipWorkers();

} // namespace arkbel
