#pragma once
// Variables defined in a header: an inline one is one symbol in every object
// that uses it.
#include <string>
#include <vector>

extern const char* const kElsewhere;

namespace fixture {

inline const std::vector<int> kHeaderSizes{4, 8};
inline int g_inlineCount = 0; // FAULT

namespace header {
inline int pick()
{
    static const std::vector<int> count{1, 2};
    return count[0];
}
} // namespace header

} // namespace fixture
