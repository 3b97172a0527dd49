// Linked into the test programs of a sanitized build. The leak check at exit otherwise reads the
// thread storage of Mesa's software GL driver through a guessed allocation header and, for some
// layouts of the binary, crashes after the tests passed. Leaks are still found: only the thread
// storage of libraries loaded at run time stops being searched for pointers.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
