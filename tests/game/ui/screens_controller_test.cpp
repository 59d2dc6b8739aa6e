// The screen stack: init, overlays, ScreenClosed, double pushes, an empty stack; BindButton.
#include "game/ui/screens_controller.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "tests/game/game_scene_fixture.h"

namespace Tolvane::Testing {
namespace {

// Records a type at the moment ScreenClosed reports it, so a test can check both which screens
// closed and in what order. The base SetUp has already shown the main screen without closing one,
// so a test begins with an empty record.
struct ScreensControllerTest : GameSceneFixture {
  std::vector<ScreenType> closed;
  Engine::Connection listening;
  void SetUp() override {
    GameSceneFixture::SetUp();
    // The listener writes through this, so its connection is held beside the vector it fills.
    listening = screens->ScreenClosed.Connect([this](ScreenType t) { closed.push_back(t); });
  }
  std::vector<ScreenType> Shown() const { return screens->ShownScreens(); }
};

TEST_F(ScreensControllerTest, InitHidesEveryScreenAndShowsOnlyTheMainScreen) {
  EXPECT_EQ(screens->Stack(), std::vector<ScreenType>{ScreenType::Main});
  EXPECT_EQ(Shown(), std::vector<ScreenType>{ScreenType::Main});
  for (StubScreen* stub : stubs) {
    EXPECT_EQ(stub->IsShown(), stub->Type() == ScreenType::Main) << ToString(stub->Type());
  }
  // Exactly one show: init must not refresh the main screen by showing it a second time.
  EXPECT_EQ(Screen(ScreenType::Main).shows, 1);
  EXPECT_TRUE(closed.empty());
}

TEST_F(ScreensControllerTest, AnOverlayLeavesTheScreenBelowShownAndUntouched) {
  screens->ShowScreen(ScreenType::Settings);
  EXPECT_EQ(Shown(), (std::vector<ScreenType>{ScreenType::Main, ScreenType::Settings}));
  screens->HideLastScreen();
  EXPECT_EQ(closed, std::vector<ScreenType>{ScreenType::Settings});
  EXPECT_EQ(Shown(), std::vector<ScreenType>{ScreenType::Main});
  EXPECT_EQ(Screen(ScreenType::Main).shows, 1);  // not shown (refreshed) again
}

TEST_F(ScreensControllerTest, AListenerThatShowsAScreenRunsAfterTheClosedOneIsHidden) {
  bool closedWasHidden = false;
  // Shows a screen from inside the close notification, so Settings has to be popped and hidden
  // already; a later pop would take off Victory instead. The early return keeps Main's closing
  // from showing anything.
  Engine::Connection next = screens->ScreenClosed.Connect([this, &closedWasHidden](ScreenType t) {
    if (t != ScreenType::Settings) return;
    closedWasHidden = !Screen(ScreenType::Settings).IsShown();
    screens->ShowScreen(ScreenType::Victory);
  });
  // Main goes first, which leaves Settings as the only entry and makes the final stack Victory
  // alone.
  screens->HideLastScreen();
  screens->ShowScreen(ScreenType::Settings);
  screens->HideLastScreen();
  EXPECT_TRUE(closedWasHidden);
  EXPECT_EQ(screens->Stack(), std::vector<ScreenType>{ScreenType::Victory});
  EXPECT_EQ(closed, (std::vector<ScreenType>{ScreenType::Main, ScreenType::Settings}));
}

// A type has one screen object, so both Main entries share it. With Main, Settings, Main on the
// stack, one pop hides that object, and the entry at the bottom does not keep it visible.
TEST_F(ScreensControllerTest, AScreenShownTwiceIsPushedTwiceAndHiddenByOnePop) {
  screens->ShowScreen(ScreenType::Settings);
  screens->ShowScreen(ScreenType::Main);
  EXPECT_EQ(Screen(ScreenType::Main).shows, 2);
  EXPECT_EQ(screens->Stack(),
            (std::vector<ScreenType>{ScreenType::Main, ScreenType::Settings, ScreenType::Main}));
  screens->HideLastScreen();
  // Still lower in the stack, but hidden.
  EXPECT_FALSE(Screen(ScreenType::Main).IsShown());
  EXPECT_EQ(Shown(), std::vector<ScreenType>{ScreenType::Settings});
}

TEST_F(ScreensControllerTest, HidingOnAnEmptyStackDoesNothing) {
  // This call takes Main off and is reported, so the record is cleared before the two calls that
  // find nothing to pop.
  screens->HideLastScreen();
  closed.clear();
  screens->HideLastScreen();
  screens->HideLastScreen();
  EXPECT_TRUE(closed.empty());
  EXPECT_TRUE(screens->Stack().empty());
  screens->ShowScreen(ScreenType::Failed);
  EXPECT_EQ(screens->Stack(), std::vector<ScreenType>{ScreenType::Failed});
}

TEST_F(ScreensControllerTest, GetScreenFindsTheScreenOfEachType) {
  for (StubScreen* stub : stubs) EXPECT_EQ(screens->GetScreen(stub->Type()), stub);
  // No screen has the value 9, so the lookup ends in null and the show below leaves Main as the
  // single entry.
  EXPECT_EQ(screens->GetScreen(static_cast<ScreenType>(9)), nullptr);
  screens->ShowScreen(static_cast<ScreenType>(9));  // logged, nothing pushed
  EXPECT_EQ(screens->Stack().size(), 1u);
}

// BindButton is protected: a screen that binds a button it is given.
class BindingScreen : public UI::BaseScreen {
 public:
  ScreenType Type() const override { return ScreenType::Main; }
  void Bind(Engine::Button& button, std::function<void()> action) { BindButton(&button, std::move(action)); }
};

// Handlers added directly and a handler bound earlier are both dropped by a new bind. One click
// after two binds records "second" alone, so binding again does not make a click act twice.
TEST(BaseScreen, BindButtonLeavesTheButtonWithOnlyTheNewHandler) {
  Engine::World world;
  Engine::SceneObject& o = world.ActiveScene().CreateObject("Screen");
  auto& button = o.AddComponent<Engine::Button>();
  auto& screen = o.AddComponent<BindingScreen>();
  std::vector<std::string> calls;
  button.Clicked().AddListener([&] { calls.push_back("editor"); });
  button.Clicked().AddListener([&] { calls.push_back("another"); });
  screen.Bind(button, [&] { calls.push_back("first"); });
  screen.Bind(button, [&] { calls.push_back("second"); });
  button.Clicked().Invoke();
  EXPECT_EQ(calls, std::vector<std::string>{"second"});
}

}  // namespace
}  // namespace Tolvane::Testing
