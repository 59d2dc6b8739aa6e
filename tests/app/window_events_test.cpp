// SDL events pushed into the real window's queue, as the desktop or a phone would send them, and
// what the game hears of them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/time/sequence.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/text.h"
#include "engine/ui/text_input.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"
#include "tests/app/offscreen_fixture.h"

namespace Tolvane::App::Testing {
namespace {

// Writes down the application notifications and the drags it receives.
class Recorder : public Engine::Component,
                 public Engine::IBeginDragHandler,
                 public Engine::IDragHandler,
                 public Engine::IEndDragHandler {
 public:
  std::vector<bool> pauses;
  int quits = 0;
  std::vector<Engine::PointerEventData> drags;
  int began = 0;
  int ended = 0;

  void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
  void OnApplicationQuit() override { ++quits; }
  void OnBeginDrag(const Engine::PointerEventData&) override { ++began; }
  void OnDrag(const Engine::PointerEventData& data) override { drags.push_back(data); }
  void OnEndDrag(const Engine::PointerEventData&) override { ++ended; }
};

// Everything that advances with the game: frame hooks, physics steps, a timed sequence, a tween.
class Clockwork : public Engine::Component {
 public:
  int frames = 0;
  int steps = 0;
  int sequenceTicks = 0;
  float tweened = 0.0f;
  float lastFrameTime = 0.0f;

  void OnCreate() override {
    StartSequence(Tick());
    Engine::Tween::Float(GetSceneObject(), 0.0f, 100.0f, 10.0f, [this](float v) {
      tweened = v;
    }).SetEase(Engine::Ease::Linear);
  }
  void OnFrame() override {
    ++frames;
    lastFrameTime = GetWorld().GetTime().FrameDeltaTime();
  }
  void OnPhysicsStep() override { ++steps; }
  Engine::Sequence Tick() {
    while (true) {
      co_await Engine::Wait::Seconds(0.01f);
      ++sequenceTicks;
    }
  }
  auto Snapshot() const { return std::tuple(frames, steps, sequenceTicks, tweened); }
};

struct WindowEvents : OffscreenTest {
  Recorder* recorder = nullptr;

  WindowEvents() {
    Open();
    Engine::SceneObject& canvas = world.ActiveScene().CreateObject("Canvas");
    canvas.AddComponent<Engine::Canvas>();
    Engine::SceneObject& area = world.ActiveScene().CreateObject("TouchArea", &canvas);
    area.AddComponent<Engine::UIRect>().FillParent();
    area.AddComponent<Engine::Image>().SetColor(Engine::Color::Clear());
    recorder = &area.AddComponent<Recorder>();
    Draw(2);  // let the window's own start-up events pass
    recorder->pauses.clear();
  }
  std::uint32_t WindowId() { return runner->Window().Id(); }
  void PushWindowEvent(std::uint8_t what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = WindowId();
    e.window.event = what;
    SDL_PushEvent(&e);
  }
  void PushType(std::uint32_t type) {
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
  }
  void PushMouse(std::uint32_t type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.windowID = WindowId();
      e.motion.x = x;
      e.motion.y = y;
      e.motion.state = SDL_BUTTON_LMASK;
    } else {
      e.button.windowID = WindowId();
      e.button.button = SDL_BUTTON_LEFT;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.clicks = 1;
      e.button.x = x;
      e.button.y = y;
    }
    SDL_PushEvent(&e);
  }
};

TEST_F(WindowEvents, AMouseDragReachesTheDragHandlerWithYGrowingUpwards) {
  // Window y grows downwards: moving from 800 to 600 is moving up the screen.
  PushMouse(SDL_MOUSEBUTTONDOWN, 100, 800);
  PushMouse(SDL_MOUSEMOTION, 100, 750);
  PushMouse(SDL_MOUSEMOTION, 110, 600);
  ASSERT_TRUE(runner->Step());
  PushMouse(SDL_MOUSEBUTTONUP, 110, 600);
  ASSERT_TRUE(runner->Step());
  EXPECT_EQ(recorder->began, 1);
  EXPECT_EQ(recorder->ended, 1);
  ASSERT_EQ(recorder->drags.size(), 2u);
  const Engine::PointerEventData& last = recorder->drags.back();
  EXPECT_GT(last.delta.y, 0.0f);
  EXPECT_GT(last.position.y, last.pressPosition.y);
  // Drawable pixels from the bottom left, at the centre of the window unit.
  EXPECT_FLOAT_EQ(last.pressPosition.x, 100.5f);
  EXPECT_FLOAT_EQ(last.pressPosition.y, 960.0f - 800.0f - 0.5f);
  EXPECT_FLOAT_EQ(last.position.y, 960.0f - 600.0f - 0.5f);
}

// Closing by either path, asked twice, then the run ending: one quit notification in all.
class Closing : public WindowEvents, public ::testing::WithParamInterface<bool> {};

TEST_P(Closing, RaisesQuitExactlyOnce) {
  SDL_Event e{};
  if (GetParam()) {
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = WindowId();
    e.window.event = SDL_WINDOWEVENT_CLOSE;
  } else {
    e.type = SDL_QUIT;
  }
  SDL_PushEvent(&e);
  SDL_PushEvent(&e);
  EXPECT_FALSE(runner->Step());
  EXPECT_FALSE(runner->Step());
  runner->Run({});
  EXPECT_EQ(recorder->quits, 1);
  EXPECT_TRUE(world.QuitNotified());
}

INSTANTIATE_TEST_SUITE_P(Ways, Closing, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "WindowClose" : "SdlQuit"; });

TEST_F(WindowEvents, FocusMinimisingAndTheBackgroundPauseAndResumeOnce) {
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  PushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);  // a second reason while paused: no new call
  runner->Step();
  EXPECT_EQ(recorder->pauses, std::vector<bool>{true});
  PushWindowEvent(SDL_WINDOWEVENT_RESTORED);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  runner->Step();
  EXPECT_EQ(recorder->pauses, (std::vector<bool>{true, false}));

  PushType(SDL_APP_WILLENTERBACKGROUND);
  PushType(SDL_APP_DIDENTERBACKGROUND);
  runner->Step();
  PushType(SDL_APP_WILLENTERFOREGROUND);
  PushType(SDL_APP_DIDENTERFOREGROUND);
  runner->Step();
  EXPECT_EQ(recorder->pauses, (std::vector<bool>{true, false, true, false}));
  EXPECT_EQ(recorder->quits, 0);
}

// Every way of pausing, one at a time: the world stands still until the reason goes, and then
// goes on where it was, the pause not counted as game time.
TEST_F(WindowEvents, NothingAdvancesWhilePausedAndTheFirstFrameAfterIsAnOrdinaryOne) {
  struct Way {
    const char* name;
    std::uint32_t pauseType;
    std::uint8_t pauseEvent;
    std::uint32_t resumeType;
    std::uint8_t resumeEvent;
  };
  const Way ways[] = {
      {"focus", SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED},
      {"minimise", SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED},
      {"hide", SDL_WINDOWEVENT, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT, SDL_WINDOWEVENT_SHOWN},
      {"background", SDL_APP_DIDENTERBACKGROUND, 0, SDL_APP_DIDENTERFOREGROUND, 0},
  };
  auto& clock = world.ActiveScene().CreateObject("Clockwork").AddComponent<Clockwork>();
  Draw(3);
  auto push = [&](std::uint32_t type, std::uint8_t what) {
    if (type == SDL_WINDOWEVENT) {
      PushWindowEvent(what);
    } else {
      PushType(type);
    }
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    Draw(2);
    push(way.pauseType, way.pauseEvent);
    ASSERT_TRUE(runner->Step());
    ASSERT_TRUE(runner->Lifecycle().Paused());
    const double gameTime = world.GetTime().GameTime();
    const auto before = clock.Snapshot();
    const std::uint64_t drawn = runner->FramesDrawn();
    PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);  // a visible window shows its picture again, no more
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(runner->Step());  // each waits for an event a while
    EXPECT_EQ(clock.Snapshot(), before);
    EXPECT_EQ(world.GetTime().GameTime(), gameTime);
    EXPECT_EQ(runner->FramesDrawn(), drawn);

    push(way.resumeType, way.resumeEvent);
    ASSERT_TRUE(runner->Step());
    ASSERT_FALSE(runner->Lifecycle().Paused());
    EXPECT_EQ(clock.frames, std::get<0>(before) + 1);
    EXPECT_LE(clock.lastFrameTime, 1.0f / 50.0f) << "the time spent paused came back as one frame";
    EXPECT_LT(clock.tweened, std::get<3>(before) + 1.0f);
  }
}

TEST_F(WindowEvents, LosingFocusEndsADragInProgress) {
  PushMouse(SDL_MOUSEBUTTONDOWN, 100, 800);
  PushMouse(SDL_MOUSEMOTION, 100, 700);
  runner->Step();
  ASSERT_EQ(recorder->began, 1);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  runner->Step();
  EXPECT_EQ(recorder->ended, 1);
  // The button comes up after the focus went: nothing more arrives.
  PushMouse(SDL_MOUSEMOTION, 100, 600);
  PushMouse(SDL_MOUSEBUTTONUP, 100, 600);
  runner->Step();
  EXPECT_EQ(recorder->drags.size(), 1u);
  EXPECT_EQ(recorder->ended, 1);
}

TEST_F(WindowEvents, TypingReachesTheFocusedField) {
  Engine::SceneObject& canvas = *world.ActiveScene().FindObject("Canvas");
  Engine::SceneObject& fieldObject = world.ActiveScene().CreateObject("Field", &canvas);
  fieldObject.AddComponent<Engine::UIRect>().PinTo({0.5f, 0.5f}, {600.0f, 120.0f});
  fieldObject.AddComponent<Engine::Image>();
  Engine::SceneObject& textObject = world.ActiveScene().CreateObject("Text", &fieldObject);
  textObject.AddComponent<Engine::UIRect>().FillParent();
  auto& text = textObject.AddComponent<Engine::Text>();
  auto& field = fieldObject.AddComponent<Engine::TextInput>();
  field.SetTextComponent(&text);
  // A click on the field focuses it; then the window takes text.
  PushMouse(SDL_MOUSEBUTTONDOWN, 270, 480);
  PushMouse(SDL_MOUSEBUTTONUP, 270, 480);
  runner->Step();
  ASSERT_TRUE(field.IsFocused());
  EXPECT_TRUE(SDL_IsTextInputActive());
  SDL_Event typed{};
  typed.type = SDL_TEXTINPUT;
  std::snprintf(typed.text.text, sizeof typed.text.text, "%s", "Åsa\tK");
  SDL_PushEvent(&typed);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_BACKSPACE;
  SDL_PushEvent(&key);
  runner->Step();
  EXPECT_EQ(field.GetText(), "Åsa ");
  // Escape is "back": it ends the edit, and typing no longer reaches the field.
  key.key.keysym.sym = SDLK_ESCAPE;
  SDL_PushEvent(&key);
  runner->Step();
  EXPECT_FALSE(field.IsFocused());
  EXPECT_FALSE(SDL_IsTextInputActive());
}

}  // namespace
}  // namespace Tolvane::App::Testing
