// Built into every program of the sanitizer builds (tests, the tools they start, the fuzz
// targets): the sanitizers' own defaults, read before ASAN_OPTIONS and LSAN_OPTIONS, so that a
// plain ctest, a child started by a test and tools/test run with the same settings.

extern "C" {

// The runtime of GCC 12 and clang 14, the compilers of Debian 12, intercepts __tls_get_addr to
// find the dynamic thread-local blocks of libraries loaded at run time. It takes a block that
// happens to begin 16 bytes into a page for one of glibc 2.19 and reads the "header" before it
// as the block's address and size; the leak check then scans that bogus range and its tracer
// dies ("Tracer caught signal 11"). Since glibc 2.25 these blocks come from malloc, so whether
// one lands there depends on every allocation made before it: on the length of $HOME, the
// fonts, the printers. GnuTLS, loaded with Qt's CUPS print plugin, has such a 16-byte block.
// Without the interception the leak check still sees every block: each is a heap chunk the
// thread's vector of blocks points to, itself a heap chunk held by the thread.
const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}

// Leaks in system libraries, which depend on the machine and are not ours to mend.
// Fontconfig's parser of its configuration leaks a path buffer when the paths it builds from
// $HOME are longer than its inline buffer.
const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

} // extern "C"
