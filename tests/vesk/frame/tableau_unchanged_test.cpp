// A tableau lays a child out again when its position or justification changes, and
// not when it is given the values it already has.
#include <gtest/gtest.h>

#include "TestFrames.h"
#include "marl/vesk/frame/TableauFrame.h"

namespace {

using frametest::ProbeFrame;

class TableauUnchangedTest : public ::testing::Test {
 protected:
  TableauUnchangedTest() {
    probe_ = new ProbeFrame("p");
    id_ = tableau_.AddChild(probe_, 0.25f, 0.5f, 0.5f, 0.5f, 0);
    LayOut();
  }
  void LayOut() {
    tableau_.UpdateSize(640, 480);
    tableau_.SetPosition(0, 0, 0, 0, 639, 479);
  }
  // Recomputations of the probe caused by `change` and the next layout.
  template <typename Change>
  int RecomputesAfter(Change change) {
    int before = probe_->recompute_count;
    change();
    LayOut();
    return probe_->recompute_count - before;
  }

  vesk::TableauFrame tableau_;
  ProbeFrame* probe_;
  vesk::ListId id_;
};

TEST_F(TableauUnchangedTest, SameValuesKeepTheLayout) {
  EXPECT_EQ(RecomputesAfter([&] { tableau_.SetChildPosition(id_, 0.25f, 0.5f); }), 0);
  EXPECT_EQ(RecomputesAfter([&] { tableau_.SetChildJustify(id_, 0.5f, 0.5f); }), 0);
  EXPECT_EQ(RecomputesAfter([&] { tableau_.MoveChild(id_, 0.25f, 0.5f, 3); }), 0);
}

TEST_F(TableauUnchangedTest, NewValuesLayOutAgain) {
  struct Case {
    float rel_x, rel_y, horz, vert;
    int offered_width;  // the widest box around the point that stays inside
  };
  const Case cases[] = {
      {0.75f, 0.5f, 0.5f, 0.5f, 320},   // x moved
      {0.75f, 0.25f, 0.5f, 0.5f, 320},  // y moved
      {0.75f, 0.25f, 0.0f, 0.5f, 160},  // justified left of its point
      {0.75f, 0.25f, 0.0f, 1.0f, 160},  // and above it
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RecomputesAfter([&] {
                tableau_.SetChildPosition(id_, c.rel_x, c.rel_y);
                tableau_.SetChildJustify(id_, c.horz, c.vert);
              }),
              1);
    EXPECT_EQ(probe_->offered.back().first, c.offered_width);
  }
}

}  // namespace
