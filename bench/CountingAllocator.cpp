// Counts heap allocations for the counting build of the program (pebbleford_counting).
// Defining the allocation functions in the executable puts them in front of the C
// library's for every module of the process; each forwards to the C library's own.
#include <pthread.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <new>

extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
}

namespace {

std::atomic<unsigned long long> gMainThreadCount{0};
std::atomic<unsigned long long> gAllThreadsCount{0};
std::atomic<unsigned long long> gMainThreadNewCount{0};
// Set before main runs; until then every allocation is the main thread's.
pthread_t gMainThread;
std::atomic<bool> gHasMainThread{false};

struct MainThreadMarker {
  MainThreadMarker() {
    gMainThread = pthread_self();
    gHasMainThread.store(true);
  }
} gMarker;

bool IsMainThread() {
  return !gHasMainThread.load(std::memory_order_relaxed) || pthread_equal(pthread_self(), gMainThread);
}

void Count() {
  gAllThreadsCount.fetch_add(1, std::memory_order_relaxed);
  if (IsMainThread()) gMainThreadCount.fetch_add(1, std::memory_order_relaxed);
}

// C++ allocations also go through malloc and are counted there too; counted apart
// because the program's own code is C++ while the drivers and SDL are C.
void* CountedNew(size_t size) {
  if (IsMainThread()) gMainThreadNewCount.fetch_add(1, std::memory_order_relaxed);
  void* pointer = malloc(size == 0 ? 1 : size);
  if (pointer == nullptr) std::abort();
  return pointer;
}

}  // namespace

extern "C" {

// Allocations made by the main thread, where the frame loop and all drawing run.
__attribute__((visibility("default"))) unsigned long long bench_allocation_count(void) {
  return gMainThreadCount.load(std::memory_order_relaxed);
}

__attribute__((visibility("default"))) unsigned long long bench_allocation_count_all_threads(void) {
  return gAllThreadsCount.load(std::memory_order_relaxed);
}

// Of those of the main thread, the ones made by operator new.
__attribute__((visibility("default"))) unsigned long long bench_new_count(void) {
  return gMainThreadNewCount.load(std::memory_order_relaxed);
}

void* malloc(size_t size) {
  Count();
  return __libc_malloc(size);
}

void* calloc(size_t count, size_t size) {
  Count();
  return __libc_calloc(count, size);
}

void* realloc(void* pointer, size_t size) {
  Count();
  return __libc_realloc(pointer, size);
}

void* memalign(size_t alignment, size_t size) {
  Count();
  return __libc_memalign(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size) {
  Count();
  return __libc_memalign(alignment, size);
}

int posix_memalign(void** result, size_t alignment, size_t size) {
  if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
  Count();
  void* pointer = __libc_memalign(alignment, size);
  if (pointer == nullptr && size != 0) return ENOMEM;
  *result = pointer;
  return 0;
}

}  // extern "C"

void* operator new(size_t size) { return CountedNew(size); }
void* operator new[](size_t size) { return CountedNew(size); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return CountedNew(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return CountedNew(size); }
void operator delete(void* pointer) noexcept { free(pointer); }
void operator delete[](void* pointer) noexcept { free(pointer); }
void operator delete(void* pointer, size_t) noexcept { free(pointer); }
void operator delete[](void* pointer, size_t) noexcept { free(pointer); }
