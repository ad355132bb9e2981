// Start-up callbacks declared anywhere as static objects and run once, in priority
// order, by the host's main routine.
#pragma once

namespace marl {

using InitializerCallback = void (*)(int* argc, char*** argv);

class Initializer {
 public:
  // Lower priorities run first; equal priorities run in registration order.
  Initializer(InitializerCallback callback, int priority);
};

void RunInitializers(int* argc, char*** argv);

}  // namespace marl
