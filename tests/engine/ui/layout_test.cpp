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
// The reference size, the same shape at half the pixels, a taller phone (20:9) and a wider tablet
// (3:4).
constexpr Screen Reference{"1080x1920", 1080.0f, 1920.0f};
constexpr Screen Half{"540x960", 540.0f, 960.0f};
constexpr Screen Tall{"1080x2400", 1080.0f, 2400.0f};
constexpr Screen Tablet{"1536x2048", 1536.0f, 2048.0f};

TEST(CanvasScale, MatchesWidthAndHeightLogarithmically) {
  struct Case {
    Vector2 screen;
    float match;
    float scale;
  };
  const Case cases[] = {
      {{1080, 1920}, 0.5f, 1.0f},
      {{540, 960}, 0.5f, 0.5f},
      {{2160, 3840}, 0.0f, 2.0f},
      {{1080, 2400}, 0.0f, 1.0f},
      {{1080, 2400}, 1.0f, 1.25f},
      {{1080, 2400}, 0.5f, std::sqrt(1.25f)},
      {{1536, 2048}, 0.5f, std::sqrt((1536.0f / 1080.0f) * (2048.0f / 1920.0f))},
      {{0, 0}, 0.5f, 1.0f},  // no screen yet (minimised): a neutral scale rather than a division by zero
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Canvas::MatchScaleFactor(c.screen, Canvas::DefaultReferenceResolution, c.match), c.scale,
                1e-4f)
        << c.screen.x << "x" << c.screen.y << " match " << c.match;
  }
}

// The default rule on the shapes phones and tablets come in: the whole 1080x1920 reference is on
// screen, and the canvas grows along the longer side.
TEST(CanvasScale, FitsTheWholeReferenceOnEveryShape) {
  struct Case {
    const char* name;
    Vector2 screen;
    float scale;
    Vector2 canvas;
  };
  const Case cases[] = {
      {"9:16", {1080, 1920}, 1.0f, {1080, 1920}},
      {"9:16 half", {540, 960}, 0.5f, {1080, 1920}},
      {"19.5:9 portrait", {1080, 2340}, 1.0f, {1080, 2340}},
      {"20:9 portrait in a 960-high window", {443, 960}, 443.0f / 1080.0f, {1080, 960 * 1080.0f / 443.0f}},
      {"3:4", {1536, 2048}, 2048.0f / 1920.0f, {1536 * 1920.0f / 2048.0f, 1920}},
      {"landscape", {1920, 1080}, 1080.0f / 1920.0f, {1920 * 1920.0f / 1080.0f, 1920}},
      {"no screen yet", {0, 0}, 1.0f, {1080, 1920}},
  };
  for (const Case& c : cases) {
    UiScene scene;
    scene.ui.SetScreenSize(c.screen.x, c.screen.y);
    EXPECT_NEAR(Canvas::FitScaleFactor(c.screen, Canvas::DefaultReferenceResolution), c.scale, 1e-5f)
        << c.name;
    if (c.screen.x > 0) {
      EXPECT_NEAR(scene.canvas.ScaleFactor(), c.scale, 1e-5f) << c.name;
      EXPECT_PRED2(NearPoint, scene.canvas.Size(), c.canvas) << c.name;
    }
  }
}

// What a screen laid out for 1080x1920 needs on every shape: a full-width bar and a centred
// 1080-wide panel stay whole, the top and bottom bars sit on the screen's edges, and a stretched
// background covers the whole window.
TEST(UIRectLayout, ReferenceLayoutStaysWholeOnEveryShape) {
  const Screen screens[] = {Reference, Half,   {"19.5:9", 1080, 2340},  {"20:9", 443, 960},
                            Tall,      Tablet, {"3:4 small", 768, 1024}};
  for (const Screen& screen : screens) {
    UiScene scene;
    scene.ui.SetScreenSize(screen.width, screen.height);
    auto element = [&](const char* name) -> UIRect& {
      return scene.world.ActiveScene().CreateObject(name, &scene.canvasObject).AddComponent<UIRect>();
    };
    UIRect& background = element("background");
    background.FillParent();
    UIRect& panel = element("panel");
    panel.PinTo({0.5f, 0.5f}, {1080, 1920});
    UIRect& top = element("top bar");
    top.SetPivot({0.5f, 1.0f});
    top.SetAnchors({0, 1}, {1, 1});
    top.SetSizeDelta({0, 200});
    UIRect& bottom = element("bottom button");
    bottom.SetPivot({0.5f, 0.0f});
    bottom.PinTo({0.5f, 0.0f}, {1000, 150}, {0, 40});

    const float s = Canvas::FitScaleFactor({screen.width, screen.height}, Canvas::DefaultReferenceResolution);
    const Rect whole{0, 0, screen.width, screen.height};
    auto inside = [&](const Rect& r) {
      const float eps = 0.01f;
      return r.x >= -eps && r.y >= -eps && r.XMax() <= screen.width + eps && r.YMax() <= screen.height + eps;
    };
    EXPECT_PRED2(NearRect, background.ScreenRect(), whole) << screen.name;
    EXPECT_TRUE(inside(panel.ScreenRect()))
        << screen.name << ": " << testing::PrintToString(panel.ScreenRect());
    EXPECT_NEAR(panel.ScreenRect().width, 1080 * s, 0.01f) << screen.name;
    EXPECT_NEAR(panel.ScreenRect().Center().x, screen.width / 2, 0.01f) << screen.name;
    EXPECT_PRED2(NearRect, top.ScreenRect(), (Rect{0, screen.height - 200 * s, screen.width, 200 * s}))
        << screen.name;
    EXPECT_PRED2(NearRect, bottom.ScreenRect(), (Rect{screen.width / 2 - 500 * s, 40 * s, 1000 * s, 150 * s}))
        << screen.name;
  }
}

// Matching width and height halfway is still there for a canvas that asks for it; on a tall
// phone it crops the sides.
TEST(UIRectLayout, MatchingWidthAndHeightIsAnOptIn) {
  UiScene scene;
  scene.canvas.SetScaling(CanvasScaling::MatchWidthOrHeight);
  scene.ui.SetScreenSize(443, 960);
  UIRect& panel = scene.world.ActiveScene().CreateObject("panel", &scene.canvasObject).AddComponent<UIRect>();
  panel.PinTo({0.5f, 0.5f}, {1080, 100});
  const float s = Canvas::MatchScaleFactor({443, 960}, Canvas::DefaultReferenceResolution, 0.5f);
  EXPECT_NEAR(scene.canvas.ScaleFactor(), s, 1e-5f);
  EXPECT_LT(panel.ScreenRect().x, 0.0f);
  scene.canvas.SetScaling(CanvasScaling::Fit);
  EXPECT_NEAR(panel.ScreenRect().x, 0.0f, 0.01f);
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
  const float t = 2048.0f / 1920.0f;  // the tablet's scale factor: its height decides
  struct Case {
    const Placement& placement;
    Screen screen;
    Rect expected;
  };
  const Case cases[] = {
      {stretch, Reference, {0, 0, 1080, 1920}},
      {stretch, Half, {0, 0, 540, 960}},
      {stretch, Tall, {0, 0, 1080, 2400}},
      {stretch, Tablet, {0, 0, 1536, 2048}},
      {corner, Reference, {860, 1790, 200, 100}},
      {corner, Half, {430, 895, 100, 50}},
      {corner, Tall, {860, 2270, 200, 100}},
      {corner, Tablet, {1536 - 220 * t, 2048 - 130 * t, 200 * t, 100 * t}},
      {centre, Reference, {390, 960, 300, 200}},
      {centre, Half, {195, 480, 150, 100}},
      {centre, Tall, {390, 1200, 300, 200}},
      {centre, Tablet, {768 - 150 * t, 1024, 300 * t, 200 * t}},
      {bottomBar, Reference, {0, 0, 1080, 150}},
      {bottomBar, Half, {0, 0, 540, 75}},
      {bottomBar, Tall, {0, 0, 1080, 150}},
      {bottomBar, Tablet, {0, 0, 1536, 150 * t}},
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

// Several tags placed in one frame, some inside others, some after another change: each lands on
// its point, however little of the layout is redone between placements.
TEST(UIRectLayout, PlacementsInARowEachLandOnTheirPoint) {
  UiScene scene;
  scene.ui.SetScreenSize(Tall.width, Tall.height);
  auto make = [&](const char* name, SceneObject& parent) -> UIRect& {
    UIRect& r = scene.world.ActiveScene().CreateObject(name, &parent).AddComponent<UIRect>();
    r.PinTo({0.5f, 0.5f}, {80, 40});
    return r;
  };
  UIRect& first = make("first", scene.canvasObject);
  UIRect& second = make("second", scene.canvasObject);
  UIRect& inner = make("inner", first.GetSceneObject());
  UIRect& panel = make("panel", scene.canvasObject);
  UIRect& inPanel = make("inPanel", panel.GetSceneObject());
  scene.Frame();
  for (int frame = 0; frame < 3; ++frame) {
    const Vector2 shift{37.0f * static_cast<float>(frame), -21.0f * static_cast<float>(frame)};
    first.SetScreenPosition(Vector2{100, 200} + shift);
    second.SetScreenPosition(Vector2{700, 900} + shift);
    inner.SetScreenPosition(Vector2{300, 1500} + shift);  // inside a rect placed just before
    panel.SetAnchoredPosition(Vector2{50, 60} + shift);   // an ordinary change, then a placement under it
    inPanel.SetScreenPosition(Vector2{900, 300} + shift);
    EXPECT_PRED2(NearPoint, first.ScreenRect().Center(), (Vector2{100, 200} + shift));
    EXPECT_PRED2(NearPoint, second.ScreenRect().Center(), (Vector2{700, 900} + shift));
    EXPECT_PRED2(NearPoint, inner.ScreenRect().Center(), (Vector2{300, 1500} + shift));
    EXPECT_PRED2(NearPoint, inPanel.ScreenRect().Center(), (Vector2{900, 300} + shift));
    scene.Frame();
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
