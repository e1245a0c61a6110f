// Fixture of the static check: a program's one state, kept by the accessor
// of the file named after its type. Another type's accessor in the same file
// keeps state that no reset reaches.
namespace tool {

struct ToolState {
    int runs = 0;
};

struct SpareState {
    int runs = 0;
};

ToolState& tool()
{
    static ToolState state;
    return state;
}

SpareState& spare()
{
    static SpareState state; // FAULT
    return state;
}

} // namespace tool
