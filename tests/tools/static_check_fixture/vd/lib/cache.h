#pragma once
// Classes whose const objects still change: a mutable member of their own,
// or one reached through a base or a data member.

#include <functional>

namespace fixture {

struct Cache {
    mutable int hits = 0;
    int count() const { return ++hits; }
};

struct CountedCache : Cache {
    int limit = 4;
};

struct CacheHolder {
    Cache cache;
    int count() const { return cache.count(); }
};

struct Callback {
    mutable std::function<int()> call = [] { return 1; };
};

} // namespace fixture
