// The process-wide engine loop.
#include "marl/vesk/base/EngineLoop.h"

namespace vesk {
namespace {
EngineLoop* gEngineLoop = nullptr;
}  // namespace

EngineLoop* CurrentEngineLoop() { return gEngineLoop; }

void SetCurrentEngineLoop(EngineLoop* loop) { gEngineLoop = loop; }

}  // namespace vesk
