#include "app/web/page_input.h"

#include <algorithm>
#include <string>

#include "app/interface/utf8.h"

namespace Tolvane::App::Web {

void PageInput::SetSurface(float cssWidth, float cssHeight, PixelSize drawable) {
  // A canvas laid out at no size yet (or a bad reading) must not divide by zero.
  _cssWidth = cssWidth > 0.0f ? cssWidth : 1.0f;
  _cssHeight = cssHeight > 0.0f ? cssHeight : 1.0f;
  _drawable = {std::max(drawable.width, 1), std::max(drawable.height, 1)};
}

Engine::Vector2 PageInput::FromPage(float x, float y) const {
  const float sx = static_cast<float>(_drawable.width) / _cssWidth;
  const float sy = static_cast<float>(_drawable.height) / _cssHeight;
  return {x * sx, (_cssHeight - y) * sy};
}

void PageInput::MouseDown(int button, float x, float y, std::vector<Engine::InputEvent>& out) {
  if (button == 0) _pointer.PressMouse(FromPage(x, y), out);
}

void PageInput::MouseMove(float x, float y, std::vector<Engine::InputEvent>& out) {
  if (_pointer.IsMouse()) _pointer.MoveTo(FromPage(x, y), out);
}

void PageInput::MouseUp(int button, float x, float y, std::vector<Engine::InputEvent>& out) {
  if (button == 0 && _pointer.IsMouse()) _pointer.Release(FromPage(x, y), out);
}

void PageInput::TouchStart(std::int64_t finger, float x, float y, std::vector<Engine::InputEvent>& out) {
  _pointer.PressFinger(finger, FromPage(x, y), out);
}

void PageInput::TouchMove(std::int64_t finger, float x, float y, std::vector<Engine::InputEvent>& out) {
  if (_pointer.IsFinger(finger)) _pointer.MoveTo(FromPage(x, y), out);
}

void PageInput::TouchEnd(std::int64_t finger, float x, float y, std::vector<Engine::InputEvent>& out) {
  if (_pointer.IsFinger(finger)) _pointer.Release(FromPage(x, y), out);
}

void PageInput::Cancel(std::vector<Engine::InputEvent>& out) {
  _pointer.Forget();
  out.emplace_back(Engine::FocusLost{});
}

bool PageInput::KeyDown(std::string_view key, bool command, bool repeat, bool typing,
                        std::vector<Engine::InputEvent>& out) {
  // Editing keys repeat while held, as in any text field.
  if (key == "Backspace") return out.emplace_back(Engine::KeyBackspace{}), true;
  if (key == "Delete") return out.emplace_back(Engine::KeyDelete{}), true;
  if (key == "ArrowLeft") return out.emplace_back(Engine::KeyLeft{}), true;
  if (key == "ArrowRight") return out.emplace_back(Engine::KeyRight{}), true;
  if (key == "Home") return out.emplace_back(Engine::KeyHome{}), true;
  if (key == "End") return out.emplace_back(Engine::KeyEnd{}), true;
  if (key == "Escape" || key == "GoBack") {
    if (!repeat) out.emplace_back(Engine::KeyBack{});
    return true;
  }
  if (key == "Enter") {
    if (!repeat) out.emplace_back(Engine::KeyEnter{});
    return true;
  }
  // A printable key's name is the one character it types; longer names ("Shift", "F5") are
  // keys of no meaning here. With Ctrl or Cmd held it is the browser's shortcut, not typing.
  if (!typing || command || key.empty()) return false;
  std::size_t offset = 0;
  const char32_t c = Utf8::Next(key, offset);
  if (offset != key.size() || c < 0x20 || c == 0x7F || c == Utf8::Replacement) return false;
  out.emplace_back(Engine::TextTyped{std::string(key)});
  return true;
}

}  // namespace Tolvane::App::Web
