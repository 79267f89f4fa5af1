// Linked into every sanitized program, so that it behaves alike however it is started.

extern "C" {

const char* __ubsan_default_options() {
    return "print_stacktrace=1";
}

// This runtime guesses the bounds of a loaded library's thread-local block from where it lies, now and then wrongly,
// and the leak check then crashes on them.
const char* __asan_default_options() {
    return "detect_stack_use_after_return=1:handle_abort=1:intercept_tls_get_addr=0";
}

const char* __tsan_default_options() {
    return "halt_on_error=1";
}

// The software rasteriser and the sound server's client library are not instrumented, so their threads seem to race
// among themselves. Neither is SDL, which keeps one record of each pixel format for all its surfaces behind a lock of
// its own: pictures decoded on two threads at once seem to race on the record that one of them made.
const char* __tsan_default_suppressions() {
    return "race:swrast_dri.so\n"
           "race:libpulse\n"
           "called_from_lib:libSDL2-2.0.so\n";
}

// SDL opens the session bus for a real window, and leaves one block of it behind.
const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

const char* __lsan_default_options() {
    return "print_suppressions=0";
}

// The GL driver keeps memory in its globals, which would count as leaked once it was unloaded.
int dlclose(void*) {
    return 0;
}
}
