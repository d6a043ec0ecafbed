// Mesa loads its GL driver at run time and unloads it at exit, leaving a few hundred bytes that
// LeakSanitizer can no longer attribute to anything. This test program draws with it, so it runs
// without the leak check; address and undefined-behaviour checks stay on. Our drawing code's own
// memory is plain RAII (vectors, unique_ptr), checked by the other programs' runs of the same types.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}
#endif
