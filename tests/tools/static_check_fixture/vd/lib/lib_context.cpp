// A context accessor: the one place a function keeps a mutable static.
struct LibContext {
    int state = 0;
};

LibContext& lib()
{
    static LibContext context;
    return context;
}
