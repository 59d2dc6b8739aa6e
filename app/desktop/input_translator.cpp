/*
 * Translates one SDL event at a time into engine input events appended to the caller's list.
 * Translate sorts events by type: mouse and finger positions are converted and passed to the
 * single pointer, while keys, buttons and stick axes go to their own methods. Directions from keys
 * and the d-pad meet in Hold, and stick movement ends in SendStick; both remember what was last
 * reported and emit only changes. Cancel clears that memory, so releases arriving after a loss of
 * focus produce nothing. SetSurface must be given the current sizes for positions to come out
 * right.
 */
#include "app/desktop/input_translator.h"

#include <SDL.h>

#include <algorithm>
#include <optional>

#include "engine/input/dead_zone.h"

namespace Tolvane::App {

namespace {

// Control characters never reach a single-line field; a pasted line break becomes a space.
std::string CleanText(const char* text) {
  // Works byte by byte on UTF-8: bytes of multi-byte characters are 0x80 or above and pass through
  // unchanged. A Windows line break, being two characters, becomes two spaces.
  std::string out;
  for (const char* c = text; *c; ++c) {
    // Where char is signed, bytes from 0x80 up would be negative and fail the 0x20 test, losing
    // accented letters.
    const auto byte = static_cast<unsigned char>(*c);
    if (byte == '\n' || byte == '\r' || byte == '\t') {
      out.push_back(' ');
    } else if (byte >= 0x20 && byte != 0x7F) {
      out.push_back(*c);
    }
  }
  return out;
}

}  // namespace

void InputTranslator::SetSurface(PixelSize windowSize, PixelSize drawableSize) {
  // At least 1 each way, so that FromWindow never divides by zero when a size is reported as 0.
  _window = {std::max(windowSize.width, 1), std::max(windowSize.height, 1)};
  _drawable = {std::max(drawableSize.width, 1), std::max(drawableSize.height, 1)};
}

// Scales window units to drawable pixels and flips y. With a 540x960 window on a 1080x1920
// drawable both scales are 2, so the top left unit (0, 0) becomes (1, 1919).
Engine::Vector2 InputTranslator::FromWindow(float x, float y) const {
  const float sx = static_cast<float>(_drawable.width) / static_cast<float>(_window.width);
  const float sy = static_cast<float>(_drawable.height) / static_cast<float>(_window.height);
  // A mouse position names a window unit; its centre is half a unit in.
  return {(x + 0.5f) * sx, (static_cast<float>(_window.height) - y - 0.5f) * sy};
}

// Touches are already fractions of the window, so only the drawable size matters. On a 1080x1920
// drawable, (0.25, 0.25) becomes (270, 1440).
Engine::Vector2 InputTranslator::FromTouch(float x, float y) const {
  return {x * static_cast<float>(_drawable.width), (1.0f - y) * static_cast<float>(_drawable.height)};
}

void InputTranslator::Cancel(std::vector<Engine::InputEvent>& out) {
  _pointer.Forget();
  // The interface lets go of everything on FocusLost; the releases will not come.
  _held = {};
  // Both values are cleared, not just the raw one: if the sent value stayed, a stick returning to
  // that same position would look unchanged to SendStick and be swallowed.
  _stickRaw = Engine::Vector2::Zero();
  _stickSent = Engine::Vector2::Zero();
  out.emplace_back(Engine::FocusLost{});
}

void InputTranslator::Translate(const SDL_Event& event, std::vector<Engine::InputEvent>& out) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
      _pointer.PressMouse(FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y)), out);
      return;
    case SDL_MOUSEMOTION:
      // Motion counts only while the mouse holds the pointer, so plain hovering sends nothing.
      if (event.motion.which == SDL_TOUCH_MOUSEID || !_pointer.IsMouse()) return;
      _pointer.MoveTo(FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)), out);
      return;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
      if (!_pointer.IsMouse()) return;
      _pointer.Release(FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y)), out);
      return;
    case SDL_FINGERDOWN:
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
      _pointer.PressFinger(event.tfinger.fingerId, FromTouch(event.tfinger.x, event.tfinger.y), out);
      return;
    case SDL_FINGERMOTION:
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
      // A second finger has a different id, so it can neither move nor release the pointer the
      // first one holds.
      if (!_pointer.IsFinger(event.tfinger.fingerId)) return;
      _pointer.MoveTo(FromTouch(event.tfinger.x, event.tfinger.y), out);
      return;
    case SDL_FINGERUP:
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
      if (!_pointer.IsFinger(event.tfinger.fingerId)) return;
      _pointer.Release(FromTouch(event.tfinger.x, event.tfinger.y), out);
      return;
    case SDL_TEXTINPUT: {
      std::string text = CleanText(event.text.text);
      // Text made up only of control characters comes out empty and sends no event.
      if (!text.empty()) out.emplace_back(Engine::TextTyped{std::move(text)});
      return;
    }
    case SDL_KEYDOWN:
      TranslateKey(event, out);
      return;
    case SDL_KEYUP:
      TranslateKeyUp(event, out);
      return;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      TranslateButton(event, event.type == SDL_CONTROLLERBUTTONDOWN, out);
      return;
    case SDL_CONTROLLERAXISMOTION:
      TranslateAxis(event, out);
      return;
    case SDL_CONTROLLERDEVICEREMOVED:
      // For a removal, `which` is the controller's instance id, the same kind of id axis events
      // carry, so it can be compared with _stickController.
      ForgetController(event.cdevice.which, out);
      return;
    default:
      return;
  }
}

}  // namespace Tolvane::App

namespace Tolvane::App {

namespace {

// The direction a key holds, if any.
std::optional<Engine::Direction> ArrowDirection(SDL_Keycode key) {
  switch (key) {
    case SDLK_LEFT:
      return Engine::Direction::Left;
    case SDLK_RIGHT:
      return Engine::Direction::Right;
    case SDLK_UP:
      return Engine::Direction::Up;
    case SDLK_DOWN:
      return Engine::Direction::Down;
    default:
      return std::nullopt;
  }
}

// By where the key lies, so WASD steers on any keyboard layout.
std::optional<Engine::Direction> LetterDirection(SDL_Scancode code) {
  switch (code) {
    case SDL_SCANCODE_A:
      return Engine::Direction::Left;
    case SDL_SCANCODE_D:
      return Engine::Direction::Right;
    case SDL_SCANCODE_W:
      return Engine::Direction::Up;
    case SDL_SCANCODE_S:
      return Engine::Direction::Down;
    default:
      return std::nullopt;
  }
}

// An empty result tells TranslateButton that the button is not a direction and should be read as a
// command.
std::optional<Engine::Direction> DPadDirection(std::uint8_t button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
      return Engine::Direction::Left;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
      return Engine::Direction::Right;
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
      return Engine::Direction::Up;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
      return Engine::Direction::Down;
    default:
      return std::nullopt;
  }
}

}  // namespace

// Keeps one bit per source for each direction and reports only the change between no bits and
// some. Pressing Left sets 1 and sends DirectionDown; adding A makes 3 and sends nothing;
// releasing Left leaves 2, still nothing; releasing A gives 0 and sends DirectionUp. The
// direction's value is the index into _held, so it must stay below 4.
void InputTranslator::Hold(Engine::Direction direction, HoldSource source, bool down,
                           std::vector<Engine::InputEvent>& out) {
  std::uint8_t& held = _held[static_cast<std::size_t>(direction)];
  const bool was = held != 0;
  held = down ? (held | source) : (held & ~source);
  // Also drops a release whose press was forgotten by Cancel, or a second press from the same
  // source.
  if (was == (held != 0)) return;
  if (down) {
    out.emplace_back(Engine::DirectionDown{direction});
  } else {
    out.emplace_back(Engine::DirectionUp{direction});
  }
}

// One press can mean several things: a direction to hold, an editing or focus key, or a command.
// The directions are handled first because the switch below returns early for Left and Right.
void InputTranslator::TranslateKey(const SDL_Event& event, std::vector<Engine::InputEvent>& out) {
  const SDL_Keycode key = event.key.keysym.sym;
  const bool repeat = event.key.repeat != 0;
  const bool command = (event.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
  // Auto-repeats add nothing to a hold, and after Cancel they must not take a direction up again
  // without a new press.
  if (!repeat) {
    if (const auto direction = ArrowDirection(key)) Hold(*direction, ArrowKey, true, out);
    // With Ctrl or the GUI key down a letter is part of a shortcut, so Ctrl+A does not steer left.
    // The arrows have no such exception.
    if (const auto direction = LetterDirection(event.key.keysym.scancode); direction && !command)
      Hold(*direction, LetterKey, true, out);
  }
  switch (key) {
    // Editing keys repeat while held, as in any text field.
    case SDLK_BACKSPACE:
      out.emplace_back(Engine::KeyBackspace{});
      return;
    case SDLK_DELETE:
      out.emplace_back(Engine::KeyDelete{});
      return;
    // A first press of Left or Right can give two events, the direction from Hold and this key;
    // repeats give the key alone.
    case SDLK_LEFT:
      out.emplace_back(Engine::KeyLeft{});
      return;
    case SDLK_RIGHT:
      out.emplace_back(Engine::KeyRight{});
      return;
    case SDLK_HOME:
      out.emplace_back(Engine::KeyHome{});
      return;
    case SDLK_END:
      out.emplace_back(Engine::KeyEnd{});
      return;
    case SDLK_TAB:
      // Held, Tab walks on through the controls.
      if ((event.key.keysym.mod & KMOD_SHIFT) != 0) {
        out.emplace_back(Engine::FocusPrevious{});
      } else {
        out.emplace_back(Engine::FocusNext{});
      }
      return;
    default:
      break;
  }
  // From here on each press acts once: holding Escape, Enter, Space or the paste shortcut does not
  // fire again.
  if (repeat) return;
  if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
    out.emplace_back(Engine::KeyBack{});
  } else if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
    out.emplace_back(Engine::KeyEnter{});
  } else if (key == SDLK_SPACE) {
    out.emplace_back(Engine::KeySpace{});
  } else if (key == SDLK_v && command) {
    // Pasting arrives as typed text; the field keeps what fits its rules.
    if (char* clipboard = SDL_GetClipboardText()) {
      std::string text = CleanText(clipboard);
      // SDL allocates the clipboard string for the caller, who must free it with SDL_free;
      // CleanText has already made its own copy.
      SDL_free(clipboard);
      if (!text.empty()) out.emplace_back(Engine::TextTyped{std::move(text)});
    }
  }
}

void InputTranslator::TranslateKeyUp(const SDL_Event& event, std::vector<Engine::InputEvent>& out) {
  if (const auto direction = ArrowDirection(event.key.keysym.sym)) Hold(*direction, ArrowKey, false, out);
  // Released whatever the modifiers are now: a letter let go with Ctrl held must not stay held.
  if (const auto direction = LetterDirection(event.key.keysym.scancode))
    Hold(*direction, LetterKey, false, out);
}

// The d-pad needs both press and release to track a hold, so it is handled before releases are
// dropped. The other buttons act on the press alone.
void InputTranslator::TranslateButton(const SDL_Event& event, bool down,
                                      std::vector<Engine::InputEvent>& out) {
  const std::uint8_t button = event.cbutton.button;
  if (const auto direction = DPadDirection(button)) {
    Hold(*direction, DPad, down, out);
    return;
  }
  if (!down) return;
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
      out.emplace_back(Engine::KeyEnter{});
      return;
    case SDL_CONTROLLER_BUTTON_B:
      out.emplace_back(Engine::KeyBack{});
      return;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
      out.emplace_back(Engine::FocusPrevious{});
      return;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
      out.emplace_back(Engine::FocusNext{});
      return;
    default:
      return;
  }
}

// Each event carries one axis, so the raw pair is kept between events and the new value replaces
// only its own half before the whole stick is sent.
void InputTranslator::TranslateAxis(const SDL_Event& event, std::vector<Engine::InputEvent>& out) {
  const std::uint8_t axis = event.caxis.axis;
  if (axis != SDL_CONTROLLER_AXIS_LEFTX && axis != SDL_CONTROLLER_AXIS_LEFTY) return;
  if (event.caxis.which != _stickController) {
    // Another controller takes over; the old one's stick is forgotten.
    _stickController = event.caxis.which;
    _stickRaw = Engine::Vector2::Zero();
  }
  // SDL's axes run -32768..32767 with y growing downwards.
  const float value = std::clamp(static_cast<float>(event.caxis.value) / 32767.0f, -1.0f, 1.0f);
  if (axis == SDL_CONTROLLER_AXIS_LEFTX) {
    _stickRaw.x = value;
  } else {
    // Negated because the engine's y grows upwards: a stick pushed fully up reads -32768, which is
    // clamped to -1 and stored as 1.
    _stickRaw.y = -value;
  }
  SendStick(out);
}

// An unplugged controller sends no final releases, so whatever it held is let go here.
void InputTranslator::ForgetController(std::int32_t controller, std::vector<Engine::InputEvent>& out) {
  if (controller == _stickController) {
    _stickController = -1;
    // If the stick was off centre, SendStick now reports the move back to zero; otherwise a
    // direction would stay steered with nothing left to end it.
    _stickRaw = Engine::Vector2::Zero();
    SendStick(out);
  }
  // The d-pads are not told apart: a held one comes up with any controller unplugged.
  for (const Engine::Direction direction :
       {Engine::Direction::Left, Engine::Direction::Right, Engine::Direction::Up, Engine::Direction::Down})
    Hold(direction, DPad, false, out);
}

// The dead zone is radial and depends on both axes together, so it is applied to the raw pair each
// time. Small movements inside it all give the same result and send nothing after the first.
void InputTranslator::SendStick(std::vector<Engine::InputEvent>& out) {
  const Engine::Vector2 shaped = Engine::ApplyRadialDeadZone(_stickRaw, StickDeadZone);
  if (shaped == _stickSent) return;
  _stickSent = shaped;
  out.emplace_back(Engine::StickMoved{shaped});
}

}  // namespace Tolvane::App
