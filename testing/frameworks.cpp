// The empty program suite_test_frameworks (cmake/SuiteLibrary.cmake), which exists to precompile
// the test frameworks' headers for every test executable.
int main() { return 0; }
