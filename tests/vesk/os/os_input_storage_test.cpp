// Collecting a window's samples into a list that is kept from frame to frame.
#include <gtest/gtest.h>

#include "marl/vesk/os/OsSdl.h"

namespace {

using vesk::OsKeyEvent;

OsKeyEvent KeySample(int index, float amount) {
  OsKeyEvent sample;
  sample.key = vesk::VeskKey(static_cast<short>(index), -1);
  sample.press_amount = amount;
  return sample;
}

TEST(OsInputEventsInto, ReplacesTheListAndKeepsBothStorages) {
  vesk::OsWindowData window;
  std::vector<OsKeyEvent> events(5, KeySample('z', 1));  // an earlier frame's samples
  window.events.push_back(KeySample('a', 1));
  window.events.push_back(KeySample('b', 0));
  const OsKeyEvent* window_storage = window.events.data();

  vesk::Os::GetInputEvents(&window, &events);
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].key, vesk::VeskKey('a', -1));
  EXPECT_EQ(events[1].key, vesk::VeskKey('b', -1));
  EXPECT_EQ(events[2].key, vesk::kNoKey) << "closed by the state event";
  EXPECT_TRUE(window.events.empty());

  // The next frames reuse both lists: nothing is allocated for them.
  const OsKeyEvent* list_storage = events.data();
  window.events.push_back(KeySample('c', 1));
  EXPECT_EQ(window.events.data(), window_storage);
  vesk::Os::GetInputEvents(&window, &events);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].key, vesk::VeskKey('c', -1));
  EXPECT_EQ(events.data(), list_storage);
  vesk::Os::GetInputEvents(&window, &events);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].key, vesk::kNoKey);
  EXPECT_EQ(events.data(), list_storage);
}

}  // namespace
