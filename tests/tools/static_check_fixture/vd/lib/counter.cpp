// Fixture of the static check: each marked line is a fault it must name;
// every other static here is one it must pass over.
#include "counter.h"

#include <map>
#include <vector>

namespace fixture {
namespace {

const Frame kFrame{"a", {1, 2}, {3, (4)}};

static int helper(int x) { return x + 1; }

const auto kLambda = [] {
    static int made = 0; // FAULT
    return ++made;
};

} // namespace

int calls()
{
    static int count = 0; // FAULT
    return ++count;
}

const std::vector<int>& table()
{
    static const std::vector<int> values{1, 2, 3};
    static constexpr int kSize = 3;
    static_assert(kSize == 3);
    return values;
}

std::vector<char>& scratch()
{
    static thread_local std::vector<char> bytes;
    return bytes;
}

int* const* pointers()
{
    static int* const fixed = nullptr;
    static std::map<const int*, int> seen; // FAULT
    const char* text = "static int inString = 0;";
    // static int inComment = 0;
    return static_cast<int* const*>(&fixed) + seen.size() + (text != nullptr);
}

Widget::Widget() : m_a(helper(1)), m_b{2}
{
    if (m_a > 0) {
        for (int i = 0; i < 2; ++i) {
            static bool once = false; // FAULT
            once = !once;
        }
    }
}

// A pointer is state when it can be pointed elsewhere, whatever it points to;
// a reference cannot be reseated.
const char* remembered(const char* name)
{
    static const char* last = nullptr; // FAULT
    static char const *first = nullptr; // FAULT
    static const char** names = nullptr; // FAULT
    static const char* const* table = nullptr; // FAULT
    static const char* const kNone = "";
    static const char* const kNames[] = {"a", "b"};
    static constexpr const char* kDefault = "a";
    static const Frame& frame = kFrame;
    const char* previous = last ? last : (first ? first : kNone);
    last = name;
    return names || table || frame.name == kDefault ? kNames[0] : previous;
}

} // namespace fixture
