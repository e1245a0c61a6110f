// A const pointer or reference leads to an object that can change; a const
// whose type auto hides is judged by its initializer, and when that is a
// function's result, may be such a pointer.
#include <array>
#include <string>

namespace fixture {

struct Dialog {
    int shown = 0;
};

Dialog* dialog()
{
    static auto* const dialog = new Dialog; // FAULT
    return dialog;
}

Dialog& lastDialog()
{
    static Dialog& last = *new Dialog; // FAULT
    return last;
}

int hiddenPointer()
{
    static const auto handle = new Dialog; // FAULT
    return ++handle->shown;
}

Dialog* findDialog()
{
    return dialog();
}

int foundDialog()
{
    static const auto found = findDialog(); // FAULT
    return ++found->shown;
}

int hiddenTable(int k)
{
    static const auto table = [] {
        std::array<std::string, 4> names;
        for (auto& name : names)
            name = std::string(40, 'x');
        return names;
    }();
    return static_cast<int>(table[static_cast<unsigned>(k) % 4].size());
}

} // namespace fixture
