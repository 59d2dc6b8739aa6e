#pragma once
// Turns SDL's mouse, touch, keyboard and game controller events into the engine's input events,
// the same values tests push onto the UI system's queue. The left mouse button and the first
// finger down each act as the one pointer; further fingers are ignored until it lifts. Events SDL
// synthesises (mouse from touch, touch from mouse) are dropped so nothing arrives twice. Positions
// become drawable pixels with the origin at the bottom left and y up.
//
// The arrow keys, WASD and the d-pad each hold a direction; a direction goes down with the first
// of them and up with the last, so holding an arrow and its letter together and letting one go
// still holds it. The left stick of the controller moved last steers, its dead zone taken out.
#include <array>
#include <cstdint>
#include <vector>

#include "app/interface/pixel_size.h"
#include "app/interface/single_pointer.h"
#include "engine/input/input_event.h"

union SDL_Event;

namespace Tolvane::App {

class InputTranslator {
 public:
  static constexpr int MousePointer = SinglePointer::MousePointer;
  static constexpr int TouchPointer = SinglePointer::TouchPointer;
  // The share of the stick's travel that reads as still.
  static constexpr float StickDeadZone = 0.2f;

  // Window units and drawable pixels, for converting positions (they differ on high-DPI screens).
  void SetSurface(PixelSize windowSize, PixelSize drawableSize);
  // Appends what the event means to `out`; events of no interest append nothing.
  void Translate(const SDL_Event& event, std::vector<Engine::InputEvent>& out);
  // The app lost focus or went to the background: forgets the pointer, the held keys and the
  // stick and tells the interface, which ends a press or a drag in progress where it stands.
  void Cancel(std::vector<Engine::InputEvent>& out);

  bool PointerActive() const { return _pointer.Active(); }
  // Window units (origin top left) to drawable pixels (origin bottom left, y up).
  Engine::Vector2 FromWindow(float x, float y) const;
  // Normalised touch coordinates (0..1 from the top left) to drawable pixels.
  Engine::Vector2 FromTouch(float x, float y) const;

 private:
  void TranslateKey(const SDL_Event& event, std::vector<Engine::InputEvent>& out);
  void TranslateKeyUp(const SDL_Event& event, std::vector<Engine::InputEvent>& out);
  void TranslateButton(const SDL_Event& event, bool down, std::vector<Engine::InputEvent>& out);
  void TranslateAxis(const SDL_Event& event, std::vector<Engine::InputEvent>& out);
  void ForgetController(std::int32_t controller, std::vector<Engine::InputEvent>& out);

  // What holds a direction, as bits.
  enum HoldSource : std::uint8_t { ArrowKey = 1, LetterKey = 2, DPad = 4 };
  void Hold(Engine::Direction direction, HoldSource source, bool down, std::vector<Engine::InputEvent>& out);
  void SendStick(std::vector<Engine::InputEvent>& out);

  PixelSize _window{1, 1};
  PixelSize _drawable{1, 1};
  SinglePointer _pointer;

  std::array<std::uint8_t, 4> _held{};
  std::int32_t _stickController = -1;
  Engine::Vector2 _stickRaw;
  Engine::Vector2 _stickSent;
};

}  // namespace Tolvane::App
