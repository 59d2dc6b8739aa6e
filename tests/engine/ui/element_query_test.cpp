#include <gtest/gtest.h>

#include "tests/engine/ui/ui_test_scene.h"

namespace Engine {
namespace {

TEST(VisibleElementRect, FindsTheTopmostShownElementOfAName) {
  UiScene s;
  s.Panel("Button", {100, 100, 200, 100});
  SceneObject& above = s.Canvas2("above", 1);
  s.Box("Button", {500, 600, 300, 120}, &above);  // no graphic of its own: a rectangle is enough
  s.Panel("Hidden", {0, 0, 100, 100}).SetActive(false);
  s.Panel("Offscreen", {-400, 0, 100, 100});
  s.Panel("Empty", {10, 10, 0, 100});
  s.Panel("Edge", {-50, -50, 100, 100});  // partly on screen
  s.Frame();

  const auto button = s.ui.VisibleElementRect("Button");
  ASSERT_TRUE(button);
  EXPECT_PRED2(NearRect, *button, Rect(500, 600, 300, 120)) << "the one on the higher canvas";
  above.SetActive(false);
  s.Frame();
  EXPECT_PRED2(NearRect, *s.ui.VisibleElementRect("Button"), Rect(100, 100, 200, 100));

  for (const char* name : {"Hidden", "Offscreen", "Empty", "Nothing"})
    EXPECT_FALSE(s.ui.VisibleElementRect(name)) << name;
  EXPECT_TRUE(s.ui.VisibleElementRect("Edge"));
  // Screen pixels: a window of half the reference size halves the rectangle.
  s.ui.SetScreenSize(540, 960);
  EXPECT_PRED2(NearRect, *s.ui.VisibleElementRect("Edge"), Rect(-25, -25, 50, 50));
}

}  // namespace
}  // namespace Engine
