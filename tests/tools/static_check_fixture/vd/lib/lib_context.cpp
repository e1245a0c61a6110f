// The context accessor: the one place a function keeps a mutable static.
namespace fixture {

struct LibContext {
    int state = 0;
};

LibContext& lib()
{
    static LibContext context;
    return context;
}

// A context file exempts its accessor only: any other function there keeps
// state that no reset reaches.
int& counterOutsideTheContext()
{
    static int counter = 0; // FAULT
    return counter;
}

} // namespace fixture
