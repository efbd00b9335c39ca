// Fontconfig keeps caches that it never frees; the dialogs load it, so leak reports here would
// be about the library, not about our code.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
