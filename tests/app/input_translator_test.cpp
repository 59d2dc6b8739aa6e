// SDL's mouse, touch and key events as the engine receives them, without a window.
#include "app/input_translator.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

namespace Tolvane::App {
namespace {

using Engine::InputEvent;
using Engine::Vector2;

SDL_Event Mouse(std::uint32_t type, int x, int y, std::uint32_t which = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion = {};
    e.motion.type = type;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

SDL_Event Finger(std::uint32_t type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = device;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event Key(SDL_Keycode key, std::uint16_t mod = 0, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

struct Translated {
  InputTranslator translator;
  std::vector<InputEvent> out;
  Translated(PixelSize window = {540, 960}, PixelSize drawable = {540, 960}) {
    translator.SetSurface(window, drawable);
  }
  void Feed(std::initializer_list<SDL_Event> events) {
    for (const SDL_Event& e : events) translator.Translate(e, out);
  }
  template <class T>
  const T& At(std::size_t i) const {
    return std::get<T>(out.at(i));
  }
};

TEST(InputTranslator, HighDpiMousePositionsBecomeDrawablePixelsFromTheBottomLeft) {
  // A 2x screen: the window is 540x960 units, the drawable 1080x1920 pixels.
  Translated t({540, 960}, {1080, 1920});
  t.Feed({Mouse(SDL_MOUSEBUTTONDOWN, 0, 0), Mouse(SDL_MOUSEMOTION, 539, 959),
          Mouse(SDL_MOUSEBUTTONUP, 539, 959)});
  ASSERT_EQ(t.out.size(), 3u);
  EXPECT_EQ(t.At<Engine::PointerDown>(0).position, Vector2(1.0f, 1919.0f));
  EXPECT_EQ(t.At<Engine::PointerMove>(1).position, Vector2(1079.0f, 1.0f));
  EXPECT_EQ(t.At<Engine::PointerUp>(2).position, Vector2(1079.0f, 1.0f));
  // Touch comes normalised: the top left corner is (0, height).
  EXPECT_EQ(t.translator.FromTouch(0.0f, 0.0f), Vector2(0.0f, 1920.0f));
  EXPECT_EQ(t.translator.FromTouch(1.0f, 1.0f), Vector2(1080.0f, 0.0f));
}

TEST(InputTranslator, MouseMovesWithoutTheButtonAndOtherButtonsAreIgnored) {
  Translated t;
  SDL_Event right = Mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
  right.button.button = SDL_BUTTON_RIGHT;
  t.Feed({Mouse(SDL_MOUSEMOTION, 5, 5), right});
  EXPECT_TRUE(t.out.empty());
}

TEST(InputTranslator, TheFirstFingerDrivesAndLaterFingersAreIgnored) {
  Translated t;
  t.Feed({Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f),
          Finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f), Finger(SDL_FINGERMOTION, 7, 0.5f, 0.25f),
          Finger(SDL_FINGERUP, 8, 0.2f, 0.2f), Finger(SDL_FINGERUP, 7, 0.5f, 0.25f)});
  ASSERT_EQ(t.out.size(), 3u);
  EXPECT_EQ(t.At<Engine::PointerDown>(0).position, Vector2(270.0f, 480.0f));
  EXPECT_EQ(t.At<Engine::PointerMove>(1).position, Vector2(270.0f, 720.0f));
  EXPECT_EQ(t.At<Engine::PointerUp>(2).pointerId, InputTranslator::TouchPointer);
  // Lifted: the next finger down drives.
  t.Feed({Finger(SDL_FINGERDOWN, 8, 0.0f, 1.0f)});
  EXPECT_EQ(t.At<Engine::PointerDown>(3).position, Vector2(0.0f, 0.0f));
}

TEST(InputTranslator, EventsSdlMadeFromTheOtherDeviceArriveOnce) {
  Translated t;
  t.Feed({Mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID),
          Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID),
          Mouse(SDL_MOUSEMOTION, 20, 20, SDL_TOUCH_MOUSEID)});
  EXPECT_TRUE(t.out.empty());
  // While the mouse holds the pointer a finger cannot take it.
  t.Feed({Mouse(SDL_MOUSEBUTTONDOWN, 10, 10), Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f)});
  EXPECT_EQ(t.out.size(), 1u);
}

TEST(InputTranslator, CancellingForgetsThePointerAndTellsTheInterface) {
  Translated t;
  t.Feed({Mouse(SDL_MOUSEBUTTONDOWN, 10, 10)});
  t.translator.Cancel(t.out);
  EXPECT_FALSE(t.translator.PointerActive());
  EXPECT_TRUE(std::holds_alternative<Engine::FocusLost>(t.out.back()));
  t.Feed({Mouse(SDL_MOUSEMOTION, 30, 30), Mouse(SDL_MOUSEBUTTONUP, 30, 30)});
  EXPECT_EQ(t.out.size(), 2u) << "the release of a cancelled press is not a release";
}

TEST(InputTranslator, KeysAndTextBecomeEditingEvents) {
  Translated t;
  SDL_Event typed{};
  typed.type = SDL_TEXTINPUT;
  std::snprintf(typed.text.text, sizeof typed.text.text, "%s", "a\nb\x7f");
  t.Feed({typed, Key(SDLK_BACKSPACE), Key(SDLK_BACKSPACE, 0, true), Key(SDLK_ESCAPE),
          Key(SDLK_ESCAPE, 0, true), Key(SDLK_AC_BACK), Key(SDLK_RETURN), Key(SDLK_DELETE), Key(SDLK_LEFT),
          Key(SDLK_RIGHT), Key(SDLK_HOME), Key(SDLK_END), Key(SDLK_a)});
  ASSERT_EQ(t.out.size(), 11u);
  EXPECT_EQ(t.At<Engine::TextTyped>(0).text, "a b") << "control characters never reach a field";
  EXPECT_TRUE(std::holds_alternative<Engine::KeyBackspace>(t.out[1]));
  EXPECT_TRUE(std::holds_alternative<Engine::KeyBackspace>(t.out[2])) << "backspace repeats while held";
  EXPECT_TRUE(std::holds_alternative<Engine::KeyBack>(t.out[3]));
  EXPECT_TRUE(std::holds_alternative<Engine::KeyBack>(t.out[4])) << "a held Escape goes back once";
  EXPECT_TRUE(std::holds_alternative<Engine::KeyEnter>(t.out[5]));
  EXPECT_TRUE(std::holds_alternative<Engine::KeyEnd>(t.out[10]));
}

}  // namespace
}  // namespace Tolvane::App
