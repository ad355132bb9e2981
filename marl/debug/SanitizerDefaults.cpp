// Linked into every program of a sanitizer build (MARL_SANITIZE): defaults the address
// sanitizer reads before its environment variable, so they hold for tests, scripts and
// runs by hand alike.
//
// intercept_tls_get_addr=0: the sanitizer tracks the thread-local blocks of loaded
// libraries, and takes any block whose address lies 16 bytes past a page boundary for
// one with an old glibc's allocation header, reading its bounds from the 16 bytes before
// it. Under this glibc such a block is a plain malloc chunk, so when one lands there by
// chance (Mesa's LLVM has one) LeakSanitizer scans a wild range at exit and dies with a
// segmentation fault; which run meets it depends on the heap's layout. Nothing is lost
// without the tracking: LeakSanitizer counts the loader's allocations, these blocks
// among them, as reachable and scans their contents anyway.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() {
  return "intercept_tls_get_addr=0";
}
