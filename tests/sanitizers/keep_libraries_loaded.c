/* Preloaded into the ASan run: a library that is unloaded before the process ends leaves its
 * leaks with nameless frames that no suppression can match, so nothing is ever unloaded. */
int dlclose(void* handle) {
    (void)handle;
    return 0;
}
