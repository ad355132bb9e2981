// The script drawables' place in the root tableau, without a window: who deletes them
// and that nobody does it twice.
#include "marl/core/script/Drawables.h"

#include <gtest/gtest.h>

#include "marl/core/HostMain.h"
#include "marl/vesk/frame/TableauFrame.h"

namespace {

int gLive = 0;

class CountedCircle : public marl::Circle {
 public:
  CountedCircle() { ++gLive; }
  ~CountedCircle() override { --gLive; }
};

TEST(Drawables, RootTableauDeletesTheObjectsLeftInItOnce) {
  // A teardown while script objects are alive (a fatal error ends the process with the
  // interpreter still open): the tableau deletes what it holds, and each object must
  // not take itself out of the tableau a second time.
  gLive = 0;
  marl::gRootTableau = new vesk::TableauFrame();
  for (int i = 0; i < 3; ++i) new CountedCircle();
  ASSERT_EQ(marl::gRootTableau->GetNumChildren(), 3);
  delete marl::gRootTableau;
  marl::gRootTableau = nullptr;
  EXPECT_EQ(gLive, 0);
}

TEST(Drawables, ObjectDeletedByItsOwnerLeavesTheTableau) {
  gLive = 0;
  marl::gRootTableau = new vesk::TableauFrame();
  CountedCircle* kept = new CountedCircle();
  delete new CountedCircle();
  EXPECT_EQ(marl::gRootTableau->GetNumChildren(), 1);
  delete kept;
  EXPECT_EQ(marl::gRootTableau->GetNumChildren(), 0);
  delete marl::gRootTableau;
  marl::gRootTableau = nullptr;
  EXPECT_EQ(gLive, 0);
}

}  // namespace
