// Statics initialized with braces, in a function and in a nested block, and
// constants beside them.
#include <atomic>
#include <string>
#include <vector>

namespace fixture {

int braced(int step)
{
    static int zero{0}; // FAULT
    static int empty{}; // FAULT
    static std::atomic<int> atomic{0}; // FAULT
    static thread_local int perThread{0}; // FAULT
    static const std::vector<int> kSteps{1, 2, 3};
    static const std::string kName{"braced, the name of a constant longer than a small string"};
    if (step > 0) {
        static int zero{1}; // FAULT
        zero += step;
    }
    zero += step;
    empty += static_cast<int>(kSteps.size() + kName.size());
    return zero + empty + atomic++ + perThread++;
}

} // namespace fixture
