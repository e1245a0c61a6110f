// Fixture of the static check: state made by a macro is named where the
// macro is used; a macro that makes no state is read as its text.
#include "vd/lib/once.h"

#define COUNTER(name) static int name = 0;
#define TWICE(x) ((x) + (x))
#define SIDE_TABLE static const char* const kSide##Table[] = {"a"}; int g_side##Rows = 1;

namespace codec {

thread_local int t_depth = 0; // FAULT
SIDE_TABLE // FAULT

int encode(int value)
{
    COUNTER(hits) // FAULT
    COUNTER(misses); // FAULT
    FIXTURE_ONCE(primed) // FAULT
    ++hits;
    return TWICE(value) + misses + primed;
}

} // namespace codec
