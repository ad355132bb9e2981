#include <mutex>
#include <thread>

#include "marl/vesk/os/Os.h"

namespace vesk {

struct OsMutex {
  std::recursive_mutex mutex;
};

void Os::StartThread(void (*function)(void*), void* data) {
  // Completion is seen through the thread object's running flag, never by joining.
  std::thread(function, data).detach();
}

OsMutex* Os::NewMutex() { return new OsMutex; }

void Os::DeleteMutex(OsMutex* mutex) { delete mutex; }

void Os::AcquireMutex(OsMutex* mutex) { mutex->mutex.lock(); }

void Os::ReleaseMutex(OsMutex* mutex) { mutex->mutex.unlock(); }

}  // namespace vesk
