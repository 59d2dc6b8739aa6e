#pragma once
// Input as the front end hands it to the game: one pointer (a finger or the left mouse button),
// text and the keys the interface cares about. Positions are drawable pixels, origin bottom left,
// y up.
#include <string>

#include "engine/math/vector2.h"

namespace Tolvane::App {

enum class AppInputKind { PointerDown, PointerMove, PointerUp, Text, Backspace, Submit, Back };

struct AppInput {
  AppInputKind kind = AppInputKind::PointerMove;
  int pointerId = 0;
  Engine::Vector2 position;
  std::string text;  // UTF-8, for Text
};

}  // namespace Tolvane::App
