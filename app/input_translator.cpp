#include "app/input_translator.h"

#include <SDL.h>

#include <algorithm>

namespace Tolvane::App {

namespace {

// Control characters never reach a single-line field; a pasted line break becomes a space.
std::string CleanText(const char* text) {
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
  _window = {std::max(windowSize.width, 1), std::max(windowSize.height, 1)};
  _drawable = {std::max(drawableSize.width, 1), std::max(drawableSize.height, 1)};
}

Engine::Vector2 InputTranslator::FromWindow(float x, float y) const {
  const float sx = static_cast<float>(_drawable.width) / static_cast<float>(_window.width);
  const float sy = static_cast<float>(_drawable.height) / static_cast<float>(_window.height);
  // A mouse position names a window unit; its centre is half a unit in.
  return {(x + 0.5f) * sx, (static_cast<float>(_window.height) - y - 0.5f) * sy};
}

Engine::Vector2 InputTranslator::FromTouch(float x, float y) const {
  return {x * static_cast<float>(_drawable.width), (1.0f - y) * static_cast<float>(_drawable.height)};
}

void InputTranslator::Press(Source source, std::int64_t finger, Engine::Vector2 at, std::vector<AppInput>& out) {
  if (_source != Source::None) return;  // one pointer at a time: the first one down drives
  _source = source;
  _finger = finger;
  _last = at;
  out.push_back({AppInputKind::PointerDown, 0, at, {}});
}

void InputTranslator::MoveTo(Engine::Vector2 at, std::vector<AppInput>& out) {
  if (at == _last) return;
  _last = at;
  out.push_back({AppInputKind::PointerMove, 0, at, {}});
}

void InputTranslator::Release(Engine::Vector2 at, std::vector<AppInput>& out) {
  MoveTo(at, out);
  _source = Source::None;
  out.push_back({AppInputKind::PointerUp, 0, at, {}});
}

void InputTranslator::Cancel(std::vector<AppInput>& out) {
  if (_source == Source::None) return;
  _source = Source::None;
  out.push_back({AppInputKind::PointerUp, 0, _last, {}});
}

void InputTranslator::Translate(const SDL_Event& event, std::vector<AppInput>& out) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
      Press(Source::Mouse, 0, FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y)), out);
      return;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID || _source != Source::Mouse) return;
      MoveTo(FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)), out);
      return;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
      if (_source != Source::Mouse) return;
      Release(FromWindow(static_cast<float>(event.button.x), static_cast<float>(event.button.y)), out);
      return;
    case SDL_FINGERDOWN:
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
      Press(Source::Finger, event.tfinger.fingerId, FromTouch(event.tfinger.x, event.tfinger.y), out);
      return;
    case SDL_FINGERMOTION:
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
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
      if (!text.empty()) out.push_back({AppInputKind::Text, 0, {}, std::move(text)});
      return;
    }
    case SDL_KEYDOWN: {
      const SDL_Keycode key = event.key.keysym.sym;
      const bool command = (event.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
      if (key == SDLK_BACKSPACE) {
        out.push_back({AppInputKind::Backspace, 0, {}, {}});
      } else if ((key == SDLK_ESCAPE || key == SDLK_AC_BACK) && !event.key.repeat) {
        out.push_back({AppInputKind::Back, 0, {}, {}});
      } else if ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && !event.key.repeat) {
        out.push_back({AppInputKind::Submit, 0, {}, {}});
      } else if (key == SDLK_v && command && !event.key.repeat) {
        if (char* clipboard = SDL_GetClipboardText()) {
          std::string text = CleanText(clipboard);
          SDL_free(clipboard);
          if (!text.empty()) out.push_back({AppInputKind::Text, 0, {}, std::move(text)});
        }
      }
      return;
    }
    default:
      return;
  }
}

}  // namespace Tolvane::App
