// A folder's entries read with the system call alone, for code that may take
// no memory from the heap (a process between its fork and its program, or
// one forked from a process with other threads): each entry's name and type,
// "." and ".." left out.
#pragma once

#include <cstdint>

#include <sys/syscall.h>
#include <unistd.h>

namespace vd::raw_folder {

// One entry of a folder as getdents64 hands it over.
struct Entry {
    std::uint64_t inode;
    std::int64_t offset;
    unsigned short length;
    unsigned char type;
    char name[1];
};

inline bool isDotOrDotDot(const char* name)
{
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

// Calls `visit(name, type)` for every entry of the open folder `folder`
// until it returns false. False when the folder cannot be read or a visit
// returned false.
template <typename Visit> bool forEachEntry(int folder, Visit visit)
{
    alignas(8) char buffer[4096];
    for (;;) {
        const long read = ::syscall(SYS_getdents64, folder, buffer, sizeof buffer);
        if (read < 0)
            return false;
        if (read == 0)
            return true;
        for (long at = 0; at < read;) {
            const auto* entry = reinterpret_cast<const Entry*>(buffer + at);
            if (!isDotOrDotDot(entry->name) && !visit(entry->name, entry->type))
                return false;
            at += entry->length;
        }
    }
}

} // namespace vd::raw_folder
