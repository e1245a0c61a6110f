#include "vd/core/memory_advice.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

namespace vd {

void adviseHugePages(const void* data, std::size_t bytes)
{
    // The advice takes whole pages: the part of the range they cover.
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto start = (reinterpret_cast<std::uintptr_t>(data) + page - 1) / page * page;
    const auto end = (reinterpret_cast<std::uintptr_t>(data) + bytes) / page * page;
    if (end > start)
        ::madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}

} // namespace vd
