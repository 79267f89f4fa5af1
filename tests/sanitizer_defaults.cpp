// Linked into every sanitized program, so that it behaves alike however it is started.

extern "C" {

const char* __ubsan_default_options() {
    return "print_stacktrace=1";
}

const char* __asan_default_options() {
    return "detect_stack_use_after_return=1:handle_abort=1";
}

const char* __tsan_default_options() {
    return "halt_on_error=1";
}

// The GL driver keeps memory in its globals, which would count as leaked once it was unloaded.
int dlclose(void*) {
    return 0;
}
}
