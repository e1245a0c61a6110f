// Writable data in a section of its own name, judged by where the linker
// puts that name: a section named like those made read-only once loaded
// but not taken into them stays writable, one taken into them does not.
// Const objects of classes with a mutable member, at namespace scope and in
// a function.
#include "vd/lib/cache.h"

namespace fixture {

[[gnu::section(".fixture_state")]] int g_sectioned = 0; // FAULT
[[gnu::section(".fixture_tls")]] thread_local int t_sectioned = 0; // FAULT
[[gnu::section(".init_array_state")]] int g_initArrayNamed = 0; // FAULT
[[gnu::section(".data.rel.ro_state")]] int g_relroNamed = 0; // FAULT
[[gnu::section(".data.rel.ro.fixture")]] int g_readOnlyOnceLoaded = 0;
const Cache kCache{}; // FAULT
const CountedCache kCounted{}; // FAULT
const Callback kCallback{}; // FAULT

int countedTwice()
{
    static const CacheHolder holder{}; // FAULT
    return holder.count() + kCache.count() + kCounted.count() + kCallback.call() + ++g_sectioned + ++t_sectioned
         + ++g_initArrayNamed + ++g_relroNamed + g_readOnlyOnceLoaded;
}

} // namespace fixture
