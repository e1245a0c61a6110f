// Fixture of the static check: the inline part of a header.
namespace fixture {

inline int nextTicket()
{
    static int ticket = 0; // FAULT
    return ++ticket;
}

} // namespace fixture
