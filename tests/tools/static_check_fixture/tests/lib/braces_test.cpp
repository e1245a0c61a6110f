// A test's source is no part of the product: its state is the test's own.
int g_testRuns = 0;

int runOnce()
{
    return ++g_testRuns;
}
