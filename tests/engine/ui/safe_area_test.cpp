#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/engine/ui/ui_test_scene.h"

namespace Engine {
namespace {

// A phone of 1170x2532 drawable pixels with a notch covering the top 141 px and a home bar the
// bottom 102 px: what is pinned to an edge comes clear of them, what is stretched does not.
struct NotchedPhone : UiScene {
  static constexpr float Width = 1170.0f, Height = 2532.0f, Top = 141.0f, Bottom = 102.0f;
  float scale = 0.0f;
  NotchedPhone() {
    ui.SetScreenSize(Width, Height);
    ui.SetSafeInsets({0.0f, 0.0f, Bottom, Top});
    scale = Canvas::FitScaleFactor({Width, Height}, Canvas::DefaultReferenceResolution);
  }
  UIRect& Element(const char* name, SceneObject* parent = nullptr) {
    return world.ActiveScene().CreateObject(name, parent ? parent : &canvasObject).AddComponent<UIRect>();
  }
};

TEST(SafeInsets, PinnedElementsKeepClearAndStretchedOnesCoverTheScreen) {
  NotchedPhone phone;
  UIRect& background = phone.Element("background");
  background.FillParent();
  // A full-screen layer holding the counters, as the race's interface is built.
  UIRect& layer = phone.Element("layer");
  layer.FillParent();
  UIRect& counter = phone.Element("counter", &layer.GetSceneObject());
  counter.SetPivot({0.0f, 1.0f});
  counter.PinTo({0.0f, 1.0f}, {300, 100});
  UIRect& topBar = phone.Element("top bar");
  topBar.SetPivot({0.5f, 1.0f});
  topBar.SetAnchors({0, 1}, {1, 1});
  topBar.SetSizeDelta({0, 200});
  UIRect& start = phone.Element("start");
  start.SetPivot({0.5f, 0.0f});
  start.PinTo({0.5f, 0.0f}, {760, 200}, {0, 40});

  const float s = phone.scale;
  EXPECT_PRED2(NearRect, background.ScreenRect(), (Rect{0, 0, phone.Width, phone.Height}));
  EXPECT_PRED2(NearRect, layer.ScreenRect(), (Rect{0, 0, phone.Width, phone.Height}));
  EXPECT_NEAR(counter.ScreenRect().YMax(), phone.Height - phone.Top, 0.01f);
  EXPECT_NEAR(topBar.ScreenRect().YMax(), phone.Height - phone.Top, 0.01f);
  EXPECT_NEAR(topBar.ScreenRect().width, phone.Width, 0.01f);  // stretched across, pinned from the top
  EXPECT_NEAR(start.ScreenRect().y, phone.Bottom + 40 * s, 0.01f);
  EXPECT_NEAR(start.ScreenRect().Center().x, phone.Width / 2, 0.01f);
}

// Placing an element by its screen position (a dragged marker) and reading it back agree with
// the insets in place.
TEST(SafeInsets, ScreenPositionRoundTripsUnderTheInsets) {
  NotchedPhone phone;
  UIRect& marker = phone.Element("marker");
  marker.PinTo({0.5f, 1.0f}, {50, 50});
  marker.SetScreenPosition({400.0f, 2000.0f});
  EXPECT_PRED2(NearPoint, marker.ScreenRect().Center(), (Vector2{400.0f, 2000.0f}));
}

TEST(SafeInsets, NoOrBadInsetsLeaveTheLayoutAsItWas) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const UISystem::Insets cases[] = {{0, 0, 0, 0}, {-20, -1, -5, -47}, {nan, nan, nan, nan}};
  for (const UISystem::Insets& insets : cases) {
    UiScene scene;
    scene.ui.SetScreenSize(1080, 1920);
    scene.ui.SetSafeInsets(insets);
    // Larger than its parent: an element that reaches past its parent keeps its place.
    UIRect& holder = scene.world.ActiveScene().CreateObject("holder", &scene.canvasObject).AddComponent<UIRect>();
    holder.PinTo({0.5f, 0.5f}, {200, 200});
    UIRect& child =
        scene.world.ActiveScene().CreateObject("child", &holder.GetSceneObject()).AddComponent<UIRect>();
    child.PinTo({0.5f, 1.0f}, {100, 100}, {0, 300});
    EXPECT_EQ(scene.ui.SafeInsets(), UISystem::Insets{});
    EXPECT_PRED2(NearPoint, child.ScreenRect().Center(), (Vector2{540.0f, 960.0f + 100.0f + 300.0f}));
  }
}

}  // namespace
}  // namespace Engine
