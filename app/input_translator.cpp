/*
 * Turns SDL events into engine input events appended to the caller's list. Mouse and touch
 * positions are converted to drawable pixels with y counted from the bottom, then pass through
 * Press, MoveTo and Release, which share the state of a single active pointer: the left mouse
 * button or one finger. Keys and text do not touch that state. SetSurface has to follow each size
 * change, or positions are scaled by the old sizes.
 */
#include "app/input_translator.h"

#include <SDL.h>

#include <algorithm>

namespace Tolvane::App {

namespace {

// Control characters never reach a single-line field; a pasted line break becomes a space.
std::string CleanText(const char* text) {
  // Bytes from 0x80 up are kept, so UTF-8 text passes unharmed. A pasted "\r\n" becomes two
  // spaces.
  std::string out;
  for (const char* c = text; *c; ++c) {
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
  // At least 1 each way, since FromWindow divides by the window size.
  _window = {std::max(windowSize.width, 1), std::max(windowSize.height, 1)};
  _drawable = {std::max(drawableSize.width, 1), std::max(drawableSize.height, 1)};
}

Engine::Vector2 InputTranslator::FromWindow(float x, float y) const {
  // The two sizes differ on high-density displays. With a window of 800x600 and a drawable of
  // 1600x1200, mouse position (0, 0) becomes (1, 1199).
  const float sx = static_cast<float>(_drawable.width) / static_cast<float>(_window.width);
  const float sy = static_cast<float>(_drawable.height) / static_cast<float>(_window.height);
  // A mouse position names a window unit; its centre is half a unit in.
  return {(x + 0.5f) * sx, (static_cast<float>(_window.height) - y - 0.5f) * sy};
}

// SDL gives finger positions as fractions from 0 to 1 with y downwards, so no window size is
// needed and y = 0 maps to the full height.
Engine::Vector2 InputTranslator::FromTouch(float x, float y) const {
  return {x * static_cast<float>(_drawable.width), (1.0f - y) * static_cast<float>(_drawable.height)};
}

// A press that is ignored here stays ignored: Translate also drops its moves and its release, even
// once the first pointer is up.
void InputTranslator::Press(Source source, std::int64_t finger, Engine::Vector2 at,
                            std::vector<Engine::InputEvent>& out) {
  if (_source != Source::None) return;  // one pointer at a time: the first one down drives
  _source = source;
  _finger = finger;
  _last = at;
  out.emplace_back(Engine::PointerDown{PointerId(), at});
}

void InputTranslator::MoveTo(Engine::Vector2 at, std::vector<Engine::InputEvent>& out) {
  if (at == _last) return;
  _last = at;
  out.emplace_back(Engine::PointerMove{PointerId(), at});
}

void InputTranslator::Release(Engine::Vector2 at, std::vector<Engine::InputEvent>& out) {
  // A release at a new position sends a move first, so the pointer has already arrived there when
  // it goes up.
  MoveTo(at, out);
  out.emplace_back(Engine::PointerUp{PointerId(), at});
  _source = Source::None;
}

// No PointerUp is sent. The source is cleared, so a release arriving later for the cancelled
// pointer is dropped.
void InputTranslator::Cancel(std::vector<Engine::InputEvent>& out) {
  _source = Source::None;
  out.emplace_back(Engine::FocusLost{});
}

void InputTranslator::Translate(const SDL_Event& event, std::vector<Engine::InputEvent>& out) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      // SDL can also report touches as mouse events; skipping those keeps one touch from counting
      // twice.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
      Press(Source::Mouse, 0,
            FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y)), out);
      return;
    case SDL_MOUSEMOTION:
      // Motion counts only while the mouse holds the pointer, so hovering produces no events.
      if (event.motion.which == SDL_TOUCH_MOUSEID || _source != Source::Mouse) return;
      MoveTo(FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)), out);
      return;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
      if (_source != Source::Mouse) return;
      Release(FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y)), out);
      return;
    case SDL_FINGERDOWN:
      // The reverse case: touch events that SDL makes from the mouse are already handled as mouse
      // events.
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
      Press(Source::Finger, event.tfinger.fingerId, FromTouch(event.tfinger.x, event.tfinger.y), out);
      return;
    case SDL_FINGERMOTION:
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
      // Other fingers may be on the screen; only the one that started the press may move or
      // release it.
      if (_source != Source::Finger || event.tfinger.fingerId != _finger) return;
      MoveTo(FromTouch(event.tfinger.x, event.tfinger.y), out);
      return;
    case SDL_FINGERUP:
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
      if (_source != Source::Finger || event.tfinger.fingerId != _finger) return;
      Release(FromTouch(event.tfinger.x, event.tfinger.y), out);
      return;
    case SDL_TEXTINPUT: {
      std::string text = CleanText(event.text.text);
      // Input made up only of removed control characters leaves nothing to send.
      if (!text.empty()) out.emplace_back(Engine::TextTyped{std::move(text)});
      return;
    }
    case SDL_KEYDOWN:
      TranslateKey(event, out);
      return;
    default:
      return;
  }
}

}  // namespace Tolvane::App

namespace Tolvane::App {

void InputTranslator::TranslateKey(const SDL_Event& event, std::vector<Engine::InputEvent>& out) {
  const SDL_Keycode key = event.key.keysym.sym;
  const bool repeat = event.key.repeat != 0;
  // Either Ctrl or the GUI key counts, the latter being Command on a Mac.
  const bool command = (event.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
  switch (key) {
    // Editing keys repeat while held, as in any text field.
    case SDLK_BACKSPACE:
      out.emplace_back(Engine::KeyBackspace{});
      return;
    case SDLK_DELETE:
      out.emplace_back(Engine::KeyDelete{});
      return;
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
    default:
      break;
  }
  // The keys below act once per press, so holding Escape or pasting does not fire again and again.
  if (repeat) return;
  // SDLK_AC_BACK is what Android's back button sends.
  if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) {
    out.emplace_back(Engine::KeyBack{});
  } else if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
    out.emplace_back(Engine::KeyEnter{});
  } else if (key == SDLK_v && command) {
    // Pasting arrives as typed text; the field keeps what fits its rules.
    if (char* clipboard = SDL_GetClipboardText()) {
      std::string text = CleanText(clipboard);
      // SDL allocated the clipboard text, so SDL must free it; CleanText has already made its own
      // copy.
      SDL_free(clipboard);
      if (!text.empty()) out.emplace_back(Engine::TextTyped{std::move(text)});
    }
  }
}

}  // namespace Tolvane::App
