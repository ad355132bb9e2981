// The list of bound objects still alive, and its emptying without the interpreter.
#include "marl/core/binding/Objects.h"

namespace marl {
namespace binding {

LiveObject gLiveObjects = {&gLiveObjects, &gLiveObjects, nullptr};

void DeleteLiveObjects() {
  while (gLiveObjects.next != &gLiveObjects) {
    LiveObject* live = gLiveObjects.next;
    UnlinkLiveObject(live);
    live->destroy(live);
  }
}

}  // namespace binding
}  // namespace marl
