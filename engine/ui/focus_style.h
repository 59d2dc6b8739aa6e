#pragma once
// How the interface marks the control the keyboard focus is on: a frame drawn around it, over
// everything, with a dark edge behind a bright one so that it reads on light and dark screens.
#include "engine/math/color.h"
#include "engine/ui/sprite.h"

namespace Engine {

struct FocusStyle {
  // A nine-sliced frame; its border scales with the canvas, so the line is as thick at any size.
  Sprite frame{"focus_ring"};
  Color color{1.0f, 0.84f, 0.1f, 1.0f};
  Color edge{0.08f, 0.08f, 0.2f, 0.85f};
  // Canvas units between the control's rectangle and the frame, and the edge's width past it.
  float padding = 16.0f;
  float edgeWidth = 7.0f;
};

}  // namespace Engine
