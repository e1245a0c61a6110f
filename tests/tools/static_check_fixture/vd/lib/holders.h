#pragma once
// Classes whose const objects hold what can change, by a name of their own:
// a mutable member, an owning pointer member; and a heap object behind an
// inline const pointer of a header.
#include <memory>
#include <string>

namespace fixture {

struct Memo {
    mutable int hits = 0;
    int count() const { return ++hits; }
};

struct Registry {
    std::unique_ptr<int> entries = std::make_unique<int>(0);
    int add() const { return ++*entries; }
};

struct Label {
    std::string text;
};

inline const std::unique_ptr<Label> kHeaderLabel = std::make_unique<Label>(); // FAULT

} // namespace fixture
