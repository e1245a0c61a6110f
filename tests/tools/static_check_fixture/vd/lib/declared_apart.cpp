// Variables whose symbols the compiler names apart from their declarators:
// a structured binding, the temporary a const reference keeps alive (judged
// with the reference, or by the type it names when the reference itself is
// read-only once loaded), a variable template's instance and a static of a
// local class's function.
#include <memory>
#include <utility>

namespace fixture {

struct Tally {
    int n = 0;
};

struct Counted {
    mutable int n = 0;
};

static auto [g_first, g_second] = std::pair<int, int>{1, 2}; // FAULT
const auto& kBound = std::make_unique<Tally>(); // FAULT
const Counted& kCountedRef = Counted{}; // FAULT
template <class T> inline int g_perType = 0; // FAULT

int declaredApart()
{
    struct Local {
        static int next()
        {
            static int calls = 0; // FAULT
            return ++calls;
        }
    };
    return Local::next() + ++g_first + g_second + ++kBound->n + ++kCountedRef.n + ++g_perType<Tally>;
}

} // namespace fixture
