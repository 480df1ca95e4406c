// The empty program suite_test_frameworks (cmake/SuiteLibrary.cmake), which exists to precompile
// the headers every test executable shares.
int main() { return 0; }
