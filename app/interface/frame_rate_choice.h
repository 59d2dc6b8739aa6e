#pragma once
// The frame rate the player picked in the settings, read by both platforms' frame loops: the
// desktop pacer waits longer between frames, the browser lets every other display frame go by.
#include "engine/core/world.h"

namespace Tolvane::App {

class FrameRateChoice {
 public:
  // The rate to hold to, in frames per second; 60 until the player's preferences exist.
  int Current(Engine::World& world);

  // Whether a display frame `sinceLastMs` after the last one run comes too soon for `framesPerSecond`.
  // A frame a little early still runs, so a 60 Hz display gives an even 30 rather than 20.
  static bool TooSoon(double sinceLastMs, int framesPerSecond);
};

}  // namespace Tolvane::App
