#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/ui/ui_test_scene.h"

namespace Engine {
namespace {

struct Screen {
  const char* name;
  float width;
  float height;
};
// The reference size, the same shape at half the pixels, and a taller phone where the match
// between width and height matters.
constexpr Screen Reference{"1080x1920", 1080.0f, 1920.0f};
constexpr Screen Half{"540x960", 540.0f, 960.0f};
constexpr Screen Tall{"1080x2400", 1080.0f, 2400.0f};

TEST(CanvasScale, MatchesWidthAndHeightLogarithmically) {
  struct Case {
    Vector2 screen;
    float match;
    float scale;
  };
  const Case cases[] = {
      {{1080, 1920}, 0.5f, 1.0f},     {{540, 960}, 0.5f, 0.5f},      {{2160, 3840}, 0.0f, 2.0f},
      {{1080, 2400}, 0.0f, 1.0f},     {{1080, 2400}, 1.0f, 1.25f},   {{1080, 2400}, 0.5f, std::sqrt(1.25f)},
      {{1536, 2048}, 0.5f, std::sqrt((1536.0f / 1080.0f) * (2048.0f / 1920.0f))},
      {{0, 0}, 0.5f, 1.0f},  // no screen yet (minimised): a neutral scale rather than a division by zero
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Canvas::ScaleFactorFor(c.screen, Canvas::DefaultReferenceResolution, c.match), c.scale, 1e-4f)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
  }
}

// One element per anchor style, laid out at each screen size.
TEST(UIRectLayout, AnchorsPlaceElementsOnEveryScreen) {
  struct Placement {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, position, size;
  };
  const Placement stretch{"stretch", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
  const Placement corner{"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100}};
  const Placement centre{"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 100}, {300, 200}};
  const Placement bottomBar{"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 150}};
  const float s = std::sqrt(1.25f);  // the tall screen's scale factor
  struct Case {
    const Placement& placement;
    Screen screen;
    Rect expected;
  };
  const Case cases[] = {
      {stretch, Reference, {0, 0, 1080, 1920}},
      {stretch, Half, {0, 0, 540, 960}},
      {stretch, Tall, {0, 0, 1080, 2400}},
      {corner, Reference, {860, 1790, 200, 100}},
      {corner, Half, {430, 895, 100, 50}},
      {corner, Tall, {1080 - 220 * s, 2400 - 130 * s, 200 * s, 100 * s}},
      {centre, Reference, {390, 960, 300, 200}},
      {centre, Half, {195, 480, 150, 100}},
      {centre, Tall, {540 - 150 * s, 1200, 300 * s, 200 * s}},
      {bottomBar, Reference, {0, 0, 1080, 150}},
      {bottomBar, Half, {0, 0, 540, 75}},
      {bottomBar, Tall, {0, 0, 1080, 150 * s}},
  };
  for (const Case& c : cases) {
    UiScene scene;
    scene.ui.SetScreenSize(c.screen.width, c.screen.height);
    UIRect& rect = scene.world.ActiveScene().CreateObject("e", &scene.canvasObject).AddComponent<UIRect>();
    rect.SetAnchors(c.placement.anchorMin, c.placement.anchorMax);
    rect.SetPivot(c.placement.pivot);
    rect.SetAnchoredPosition(c.placement.position);
    rect.SetSizeDelta(c.placement.size);
    EXPECT_PRED2(NearRect, rect.ScreenRect(), c.expected) << c.placement.name << " on " << c.screen.name;
  }
}

TEST(UIRectLayout, NestedElementsFollowTheirParentAndTheScreen) {
  UiScene scene;
  SceneObject& panel = scene.world.ActiveScene().CreateObject("panel", &scene.canvasObject);
  panel.AddComponent<UIRect>().FillParent(10, 20, 30, 40);
  // An object without a rectangle passes its parent's through.
  SceneObject& group = scene.world.ActiveScene().CreateObject("group", &panel);
  UIRect& child = scene.world.ActiveScene().CreateObject("child", &group).AddComponent<UIRect>();
  child.SetAnchors({0.5f, 0.0f}, {1.0f, 0.5f});
  child.SetSizeDelta({0, 0});

  EXPECT_PRED2(NearRect, panel.GetComponent<UIRect>()->ScreenRect(), (Rect{10, 20, 1040, 1860}));
  EXPECT_PRED2(NearRect, child.ScreenRect(), (Rect{530, 20, 520, 930}));
  // Read on demand: the new screen size shows without waiting for a frame.
  scene.ui.SetScreenSize(540, 960);
  EXPECT_PRED2(NearRect, child.ScreenRect(), (Rect{265, 10, 260, 465}));
  EXPECT_PRED2(NearRect, child.CanvasRect(), (Rect{530, 20, 520, 930}));
  EXPECT_EQ(child.GetCanvas(), &scene.canvas);
}

TEST(UIRectLayout, TransformScaleScalesTheSubtreeAboutThePivot) {
  UiScene scene;
  SceneObject& parent = scene.world.ActiveScene().CreateObject("parent", &scene.canvasObject);
  UIRect& parentRect = parent.AddComponent<UIRect>();
  parentRect.PinTo({0.5f, 0.5f}, {200, 100});
  parent.GetTransform().SetLocalScale({2, 2, 1});
  UIRect& corner = scene.world.ActiveScene().CreateObject("corner", &parent).AddComponent<UIRect>();
  corner.SetPivot({0, 0});
  corner.PinTo({0, 0}, {10, 10});
  scene.Frame();  // transform scale is read by the frame's layout pass

  EXPECT_PRED2(NearRect, parentRect.ScreenRect(), (Rect{340, 860, 400, 200}));
  EXPECT_PRED2(NearRect, corner.ScreenRect(), (Rect{340, 860, 20, 20}));
}

TEST(UIRectLayout, SetScreenPositionPutsThePivotOnThePoint) {
  UiScene scene;
  scene.ui.SetScreenSize(Tall.width, Tall.height);
  SceneObject& parent = scene.world.ActiveScene().CreateObject("parent", &scene.canvasObject);
  parent.AddComponent<UIRect>().FillParent(100, 100, 0, 0);
  UIRect& tag = scene.world.ActiveScene().CreateObject("tag", &parent).AddComponent<UIRect>();
  tag.PinTo({0.25f, 0.75f}, {80, 40});
  tag.SetPivot({0.5f, 0.0f});
  for (const Vector2 p : {Vector2{100, 200}, Vector2{1000, 2300}, Vector2{-50, 3000}}) {
    tag.SetScreenPosition(p);
    const Rect r = tag.ScreenRect();
    EXPECT_PRED2(NearPoint, (Vector2{r.Center().x, r.y}), p);
  }
}

TEST(UIRectLayout, OddValuesStayHarmless) {
  UiScene scene;
  UIRect& rect = scene.world.ActiveScene().CreateObject("e", &scene.canvasObject).AddComponent<UIRect>();
  rect.PinTo({0.5f, 0.5f}, {100, 100});
  rect.SetSizeDelta({-300, 50});  // shrinks past zero: an empty rectangle, not a flipped one
  rect.SetAnchoredPosition({NAN, 5});
  scene.ui.SetScreenSize(0, 0);
  scene.ui.SetScreenSize(-5, NAN);
  EXPECT_PRED2(NearRect, rect.ScreenRect(), (Rect{540, 935, 0, 50}));
}

}  // namespace
}  // namespace Engine
