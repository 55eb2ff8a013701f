// Defaults for AddressSanitizer in every sanitized program of the project.
//
// GCC 12's runtime intercepts __tls_get_addr and takes a dynamic TLS block
// that happens to start 16 bytes into a page for a pre-2.25 glibc header; it
// then reads two words before the block as its bounds. Mesa's drivers are
// loaded with dlopen and use dynamic TLS, so at exit the leak checker's
// tracer could follow such a bogus range and die ("Tracer caught signal 11")
// after every test had passed. Without the interceptor the leak check still
// scans the threads' static TLS and stacks.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
