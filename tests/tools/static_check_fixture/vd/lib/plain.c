/* Fixture of the static check: a C source is read too. */
static int c_calls = 0; // FAULT
static const int c_limit = 3;

int c_count(void)
{
    static int seen; // FAULT
    ++seen;
    return ++c_calls < c_limit ? seen : 0;
}
