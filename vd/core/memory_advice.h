// Advice to the kernel on memory the program is about to fill.
#pragma once

#include <cstddef>

namespace vd {

// Asks for the `bytes` at `data`, reserved but not yet written, to be backed
// by huge pages where the kernel offers them: filling 133 MB then takes one
// page fault per 2 MB instead of one per 4 KB, and on a virtual machine a
// fault can cost tens of microseconds. Only advice: without huge pages the
// memory works as before.
void adviseHugePages(const void* data, std::size_t bytes);

} // namespace vd
