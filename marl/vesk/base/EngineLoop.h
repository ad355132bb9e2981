// The engine's update loop as code below the system object sees it: modal waits (a
// dialog, waiting for a key) run engine updates through it and the frame-rate display
// reads the measured rate. The system object (app/System.h) implements it, and
// SystemInit installs it for as long as system() answers it.
#pragma once

namespace vesk {

class EngineLoop {
 public:
  virtual ~EngineLoop() = default;
  // One engine update; returns the frame time in milliseconds.
  virtual int Think() = 0;
  virtual float GetFps() const = 0;
};

// Null while there is no system object.
EngineLoop* CurrentEngineLoop();
void SetCurrentEngineLoop(EngineLoop* loop);

}  // namespace vesk
