// Runs the core test and returns its result as exit code.
int core_test();
int main() { return core_test(); }
