// Allowed symbols and the statics that share their names.
namespace fixture {

struct LoadedForms {
    int count = 0;
};

LoadedForms& loadedForms()
{
    static LoadedForms list;
    return list;
}

int& formCount()
{
    static int list = 0; // FAULT
    return list;
}

// An entry names one symbol: a second static of the same name in a nested
// block of its function is a second symbol that the entry does not excuse.
int recentForms(int k)
{
    static int list = 0; // FAULT
    if (k > 0) {
        static int list = 0; // FAULT
        list += k;
    }
    return ++list;
}

} // namespace fixture
