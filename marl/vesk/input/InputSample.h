// What the operating-system layer hands the input object: raw input samples and the
// text, pointer and wheel records. Defined beside the input object, which reads them
// through its source (InputSource.h) without knowing the OS layer (os/Os.h) that
// makes them.
#pragma once

#include "marl/vesk/input/Key.h"

namespace vesk {

// One raw input sample. Four kinds exist: a key event (key, amount 1 or 0), an analog
// event (key, signed amount), a mouse-motion event (kNoKey, motion) and a state event
// (kNoKey, no amount, no motion). Every one carries the time, cursor and lock states,
// and the sequence number of the window-system event it came from.
struct OsKeyEvent {
  VeskKey key = kNoKey;
  float press_amount = 0;
  int mouse_dx = 0, mouse_dy = 0;  // device units
  int timestamp = 0;               // system-clock milliseconds
  // Window-system events are numbered from 1 as they are gathered, so that samples and
  // input records can be put back in the order they arrived in; samples taken at a
  // collection carry a number after every event gathered before it.
  unsigned sequence = 0;
  int cursor_x = 0, cursor_y = 0;  // screen coordinates
  bool is_num_lock_set = false;
  bool is_caps_lock_set = false;
};

// One window-system input event that the samples leave out or merge, kept as it came
// for whoever wants each event: typed text, pointer motion and wheel motion.
constexpr int kOsRecordText = 0;    // `text`: UTF-8, as typed (a character or a composed string)
constexpr int kOsRecordMotion = 1;  // x, y: the pointer's new position in client coordinates
constexpr int kOsRecordWheel = 2;   // x, y: notches to the right and away from the user
constexpr int kOsRecordTextSize = 32;

struct OsInputRecord {
  int kind = kOsRecordText;
  unsigned sequence = 0;  // as in OsKeyEvent
  int timestamp = 0;      // system-clock milliseconds
  int x = 0, y = 0;
  char text[kOsRecordTextSize] = {};  // zero-terminated
};

}  // namespace vesk
