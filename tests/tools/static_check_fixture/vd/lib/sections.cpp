// Writable data in a section of its own name, and const objects of classes
// with a mutable member, at namespace scope and in a function.
#include "vd/lib/cache.h"

namespace fixture {

[[gnu::section(".fixture_state")]] int g_sectioned = 0; // FAULT
[[gnu::section(".fixture_tls")]] thread_local int t_sectioned = 0; // FAULT
const Cache kCache{}; // FAULT
const CountedCache kCounted{}; // FAULT
const Callback kCallback{}; // FAULT

int countedTwice()
{
    static const CacheHolder holder{}; // FAULT
    return holder.count() + kCache.count() + kCounted.count() + kCallback.call() + ++g_sectioned + ++t_sectioned;
}

} // namespace fixture
