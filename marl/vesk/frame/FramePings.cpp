// Pings: requests that a rectangle of a frame be brought into view, climbing the
// ancestors during the window's ping phase.
#include <algorithm>
#include <list>

#include "marl/vesk/frame/FrameHost.h"
#include "marl/vesk/frame/FrameMath.h"
#include "marl/vesk/frame/VeskFrame.h"

namespace vesk {

namespace {

// Pings raised outside a ping phase, in the order they were raised. Never destroyed, so
// that frames deleted by exit-time clean-ups can still look through it.
std::list<VeskFrame::Ping*>& PendingPings() {
  static std::list<VeskFrame::Ping*>* pings = new std::list<VeskFrame::Ping*>();
  return *pings;
}

}  // namespace

void VeskFrame::AbsolutePing::GetCoords(int* x1, int* y1, int* x2, int* y2) const {
  *x1 = x1_;
  *y1 = y1_;
  *x2 = x2_;
  *y2 = y2_;
}

void VeskFrame::RelativePing::GetCoords(int* x1, int* y1, int* x2, int* y2) const {
  double width = frame_->GetWidth();
  double height = frame_->GetHeight();
  *x1 = Trunc(width * x1_);
  *y1 = Trunc(height * y1_);
  *x2 = Trunc((width - 1) * x2_);
  *y2 = Trunc((height - 1) * y2_);
}

void VeskFrame::NewAbsolutePing(int x1, int y1, int x2, int y2, bool center) {
  NewPing(new AbsolutePing(this, x1, y1, x2, y2, center));
}

void VeskFrame::NewRelativePing(float x1, float y1, float x2, float y2, bool center) {
  NewPing(new RelativePing(this, x1, y1, x2, y2, center));
}

void VeskFrame::NewPing(Ping* ping) {
  FrameHost* window = ping->GetFrame()->GetWindow();
  if (window != nullptr && window->IsInPingPhase()) {
    HandlePing(ping);
  } else {
    PendingPings().push_back(ping);
  }
}

void VeskFrame::HandlePing(Ping* ping) {
  VeskFrame* frame = ping->GetFrame();
  VeskFrame* parent = frame->GetParent();
  if (parent != nullptr) {
    int x1, y1, x2, y2;
    ping->GetCoords(&x1, &y1, &x2, &y2);
    int dx = frame->GetX() - parent->GetX();
    int dy = frame->GetY() - parent->GetY();
    // The frame may be gone once the parent has reacted; only the ping is used after.
    parent->OnChildPing(frame, x1 + dx, y1 + dy, x2 + dx, y2 + dy, ping->IsCentered());
  }
  delete ping;
}

void VeskFrame::HandlePendingPings(FrameHost* window) {
  std::list<Ping*>& pings = PendingPings();
  // Handlers may raise pings or delete frames (and with them their pings), so each
  // ping is taken out of the list before it is handled and the scan starts over.
  for (;;) {
    auto it = std::find_if(pings.begin(), pings.end(), [window](const Ping* ping) {
      FrameHost* owner = ping->GetFrame()->GetWindow();
      return owner == window || owner == nullptr;
    });
    if (it == pings.end()) return;
    Ping* ping = *it;
    pings.erase(it);
    if (ping->GetFrame()->GetWindow() == window) {
      HandlePing(ping);
    } else {
      delete ping;
    }
  }
}

void VeskFrame::DeletePendingPingsOf(const VeskFrame* frame) {
  std::list<Ping*>& pings = PendingPings();
  for (auto it = pings.begin(); it != pings.end();) {
    if ((*it)->GetFrame() == frame) {
      delete *it;
      it = pings.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace vesk
