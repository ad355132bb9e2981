// The input callbacks: optional globals the game may define, each called once per
// event, in the order the events arrived, before the `loop` of the frame in which
// they arrived, through the wrapper like `loop`:
//   keypressed(name, is_repeat)  a keyboard or joystick key (library key names);
//                                is_repeat for the library's own repeats of a held key
//   keyreleased(name)
//   textinput(text)              UTF-8 text as typed
//   mousepressed(x, y, button)   x, y in script units; button 1 left, 2 right, 3 middle,
//   mousereleased(x, y, button)  4 on as the library's "Mouse button #4" ...
//   mousemoved(x, y)             the pointer's new position in script units
//   wheelmoved(dx, dy)           notches to the right and away from the user
// Key events come from a listener on the window's input object, which hears every
// press and release however many fall in one frame; text, motion and wheel come from
// the input object's records of the frame.
#pragma once

namespace marl {
namespace pebble {

// Starts hearing the window's key events; again does nothing.
void StartInputEvents();
// After the frame's input update: calls the game's handlers for the frame's events.
// A script error ends the program as one in `loop` does. A frame whose input an open
// dialog took calls none of the key, mouse-button and text handlers.
void CallInputHandlers();
// Whether an open dialog took this frame's keys (pebble.WasKeyPressed then says no).
bool WereKeysTakenByDialog();

}  // namespace pebble
}  // namespace marl
