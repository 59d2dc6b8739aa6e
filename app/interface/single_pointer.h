#pragma once
// The one pointer the game is steered with, on every platform: the left mouse button or the first
// finger down. Further fingers are ignored until it lifts. Presses, moves and releases become the
// engine's pointer events; positions are already drawable pixels.
#include <cstdint>
#include <vector>

#include "engine/input/input_event.h"

namespace Tolvane::App {

class SinglePointer {
 public:
  // Pointer ids handed to the engine: the mouse is one pointer, a finger another.
  static constexpr int MousePointer = 0;
  static constexpr int TouchPointer = 1;

  bool Active() const { return _source != Source::None; }
  bool IsMouse() const { return _source == Source::Mouse; }
  bool IsFinger(std::int64_t finger) const { return _source == Source::Finger && _finger == finger; }

  void PressMouse(Engine::Vector2 at, std::vector<Engine::InputEvent>& out) { Press(Source::Mouse, 0, at, out); }
  void PressFinger(std::int64_t finger, Engine::Vector2 at, std::vector<Engine::InputEvent>& out) {
    Press(Source::Finger, finger, at, out);
  }
  void MoveTo(Engine::Vector2 at, std::vector<Engine::InputEvent>& out) {
    if (at == _last) return;
    _last = at;
    out.emplace_back(Engine::PointerMove{Id(), at});
  }
  void Release(Engine::Vector2 at, std::vector<Engine::InputEvent>& out) {
    MoveTo(at, out);
    out.emplace_back(Engine::PointerUp{Id(), at});
    _source = Source::None;
  }
  // The press ends without a release (focus lost, page hidden): the interface is told otherwise.
  void Forget() { _source = Source::None; }

 private:
  enum class Source { None, Mouse, Finger };
  int Id() const { return _source == Source::Finger ? TouchPointer : MousePointer; }
  void Press(Source source, std::int64_t finger, Engine::Vector2 at, std::vector<Engine::InputEvent>& out) {
    if (_source != Source::None) return;  // the first one down drives
    _source = source;
    _finger = finger;
    _last = at;
    out.emplace_back(Engine::PointerDown{Id(), at});
  }

  Source _source = Source::None;
  std::int64_t _finger = 0;
  Engine::Vector2 _last;
};

}  // namespace Tolvane::App
