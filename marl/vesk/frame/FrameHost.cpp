// The process-wide window as frames see it.
#include "marl/vesk/frame/FrameHost.h"

namespace vesk {
namespace {
FrameHost* gFrameHost = nullptr;
}  // namespace

FrameHost* CurrentFrameHost() { return gFrameHost; }

void SetCurrentFrameHost(FrameHost* host) { gFrameHost = host; }

}  // namespace vesk
