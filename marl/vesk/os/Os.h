// The operating-system services the game library is written against, as static
// operations. The platform implementation lives beside this header.
#pragma once

namespace vesk {

struct OsMutex;

class Os {
 public:
  // Clock and sleeping.
  static void Init();
  static int GetTime();  // monotonic milliseconds from an arbitrary origin
  static void Sleep(int ms);

  // Threads and recursive, process-local locks.
  static void StartThread(void (*function)(void*), void* data);
  static OsMutex* NewMutex();
  static void DeleteMutex(OsMutex* mutex);
  static void AcquireMutex(OsMutex* mutex);
  static void ReleaseMutex(OsMutex* mutex);
};

}  // namespace vesk
