// Variables outside functions behind attributes, alignment and decltype, a
// static in a noexcept lambda, state made by a macro, and a declaration the
// text cannot read.
#include "vd/lib/globals.h"

#include <string>
#include <vector>

#define COUNTER(name) static int name = 0;

namespace fixture {

int call(int (*function)() noexcept)
{
    return function();
}

alignas(64) int g_aligned = 1; // FAULT
decltype(0) g_declared = 2; // FAULT
__attribute__((used)) static int g_used = 3; // FAULT
const std::string kTitle = "title";
const std::vector<int> kSizes{1, 2};
const int kCalled = call([]() noexcept {
    static int calls = 0; // FAULT
    return ++calls;
});
const std::string kUnreadable(kElsewhere); // FAULT

namespace other {
// The same function and name as the constant in the header this file
// includes and calls: each declaration speaks for its own static only.
int pick()
{
    static int count{0}; // FAULT
    return ++count + g_inlineCount + static_cast<int>(kHeaderSizes.size()) + header::pick();
}
} // namespace other

int counted()
{
    COUNTER(hits) // FAULT
    return ++hits + g_aligned + g_declared + kCalled;
}

} // namespace fixture
