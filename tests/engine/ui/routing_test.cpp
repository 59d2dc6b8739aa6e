#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "tests/engine/ui/ui_test_scene.h"

namespace Engine {
namespace {

using Strings = std::vector<std::string>;

Strings TapOf(const std::string& name) { return {name + ":Down", name + ":Up", name + ":Click"}; }

TEST(PointerRouting, TopmostRaycastTargetWins) {
  UiScene s;
  SceneObject& a = s.Target("a", {100, 100, 400, 400});
  s.Target("a.child", {0, 0, 100, 100}, &a);  // over its parent
  s.Target("b", {300, 300, 400, 400});        // a later sibling, over a where they overlap
  s.Target("hidden", {800, 600, 200, 200}).SetActive(false);
  s.Target("under", {600, 900, 200, 200});
  s.Target("glass", {600, 900, 200, 200}).GetComponent<Image>()->SetRaycastTarget(false);
  s.Target("top bar", {0, 1820, 1080, 100});  // y grows upwards: high y is the top of the screen
  // A canvas of higher order wins although created earlier than the element it covers; one of
  // lower order loses although created later.
  SceneObject& above = s.Canvas2("above", 1);
  s.Target("top", {300, 1200, 200, 200}, &above);
  s.Target("low", {300, 1200, 200, 200});
  SceneObject& below = s.Canvas2("below", -1);
  s.Target("beneath", {800, 1200, 200, 200}, &below);
  s.Target("over", {800, 1200, 200, 200});

  struct Case {
    Vector2 point;
    const char* receiver;  // nullptr: nothing is hit
  };
  const Case cases[] = {
      {{150, 150}, "a.child"}, {{250, 250}, "a"},     {{350, 350}, "b"},
      {{850, 650}, nullptr},   {{650, 950}, "under"}, {{540, 1900}, "top bar"},
      {{350, 1250}, "top"},    {{850, 1250}, "over"}, {{50, 50}, nullptr},
  };
  for (const Case& c : cases) {
    s.log.clear();
    s.Tap(c.point);
    EXPECT_EQ(s.Names(), c.receiver ? TapOf(c.receiver) : Strings{}) << c.point.x << ", " << c.point.y;
    SceneObject* hit = s.ui.Raycast(c.point);
    EXPECT_EQ(hit ? hit->Name() : "", c.receiver ? c.receiver : "");
  }
}

TEST(PointerRouting, EventsClimbToTheNearestActiveHandler) {
  UiScene s;
  SceneObject& outer = s.Target("outer", {0, 0, 1000, 1000});
  SceneObject& middle = s.Target("middle", {0, 0, 500, 500}, &outer);
  s.Panel("inner", {0, 0, 100, 100}, &middle);  // an image with no handler of its own

  s.Tap({50, 50});
  EXPECT_EQ(s.Names(), TapOf("middle"));
  s.log.clear();
  middle.GetComponent<PointerLog>()->SetEnabled(false);
  s.Tap({50, 50});
  EXPECT_EQ(s.Names(), TapOf("outer"));
}

TEST(PointerRouting, AFullScreenCoverSwallowsEveryTouch) {
  UiScene s;
  int clicks = 0;
  SceneObject& buttonObject = s.Panel("button", {400, 400, 200, 100});
  buttonObject.AddComponent<Button>().Clicked().AddListener([&] { ++clicks; });
  SceneObject& cover = s.world.ActiveScene().CreateObject("cover", &s.canvasObject);
  cover.AddComponent<UIRect>().FillParent();
  Image& coverImage = cover.AddComponent<Image>();

  s.Tap({500, 450});
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(buttonObject.GetComponent<Button>()->IsPressed());
  coverImage.SetRaycastTarget(false);
  s.Tap({500, 450});
  EXPECT_EQ(clicks, 1);
}

TEST(PointerRouting, DragBeginsPastTheThresholdAndStaysWithItsHandler) {
  UiScene s;
  s.Target("pad", {0, 0, 1080, 1000});
  s.Push(PointerDown{0, {500, 500}});
  s.Push(PointerMove{0, {503, 504}});  // 5 px: still a press
  s.Frame();
  EXPECT_EQ(s.Names(), (Strings{"pad:Down"}));
  EXPECT_FALSE(s.ui.IsDragging());

  s.Push(PointerMove{0, {500, 520}});
  s.Push(PointerMove{0, {500, 1500}});  // far outside the pad
  s.Push(PointerUp{0, {500, 1500}});
  s.Frame();
  EXPECT_EQ(s.Names(),
            (Strings{"pad:Down", "pad:BeginDrag", "pad:Drag", "pad:Drag", "pad:Up", "pad:EndDrag"}));
  const PointerEventData& begin = s.log[1].data;
  EXPECT_EQ(begin.position, (Vector2{500, 520}));  // where the pointer is, not where it went down
  EXPECT_EQ(begin.pressPosition, (Vector2{500, 500}));
  EXPECT_TRUE(begin.dragging);
  EXPECT_EQ(begin.pressObject, s.world.ActiveScene().FindObject("pad"));
  const PointerEventData& up = s.log[3].data;
  EXPECT_EQ(up.delta, (Vector2{0, 980}));  // moving up the screen is a positive y
  EXPECT_EQ(s.log[5].data.position, (Vector2{500, 1500}));
  EXPECT_FALSE(s.ui.IsDragging());
}

TEST(PointerRouting, ClicksNeedPressAndReleaseOnOneHandlerAndNoForeignDrag) {
  UiScene s;
  s.world.ActiveScene().CreateObject("area", &s.canvasObject).AddComponent<DragOnly>(s.log);
  SceneObject& area = *s.world.ActiveScene().FindObject("area");
  area.AddComponent<UIRect>().FillParent();
  area.AddComponent<Image>();
  s.Panel("a", {100, 100, 200, 200}, &area).AddComponent<ClickOnly>(s.log);
  s.Panel("b", {500, 100, 200, 200}, &area).AddComponent<ClickOnly>(s.log);

  struct Case {
    const char* name;
    std::vector<Vector2> path;  // press, moves, release
    Strings expected;
  };
  const Case cases[] = {
      {"still", {{150, 150}, {150, 150}}, TapOf("a")},
      {"jitter under the threshold", {{150, 150}, {155, 153}, {152, 156}}, TapOf("a")},
      {"released over another",
       {{150, 150}, {550, 150}},
       {"a:Down", "area:BeginDrag", "area:Drag", "a:Up", "area:EndDrag"}},
      {"dragged by the parent, released back on a",
       {{150, 150}, {180, 150}, {150, 150}},
       {"a:Down", "area:BeginDrag", "area:Drag", "area:Drag", "a:Up", "area:EndDrag"}},
  };
  for (const Case& c : cases) {
    s.log.clear();
    s.Push(PointerDown{0, c.path.front()});
    for (std::size_t i = 1; i + 1 < c.path.size(); ++i) s.Push(PointerMove{0, c.path[i]});
    s.Push(PointerUp{0, c.path.back()});
    s.Frame();
    EXPECT_EQ(s.Names(), c.expected) << c.name;
  }
}

TEST(PointerRouting, OnlyTheFirstPointerDrives) {
  UiScene s;
  s.Target("pad", {0, 0, 1080, 1000});
  s.Target("button", {0, 1200, 500, 500});
  s.Push(PointerDown{0, {500, 500}});
  s.Push(PointerMove{0, {500, 600}});
  s.Push(PointerDown{1, {100, 1300}});  // a second finger on the button
  s.Push(PointerMove{1, {400, 1600}});
  s.Push(PointerMove{0, {500, 650}});
  s.Push(PointerUp{1, {100, 1300}});
  s.Push(PointerUp{0, {500, 650}});
  s.Frame();
  // Released over the pad that was dragged: a drag on the click handler itself keeps the click.
  EXPECT_EQ(s.Names(), (Strings{"pad:Down", "pad:BeginDrag", "pad:Drag", "pad:Drag", "pad:Up", "pad:Click",
                                "pad:EndDrag"}));
  EXPECT_EQ(s.log[3].data.delta, (Vector2{0, 50}));  // the other finger's moves are not mixed in

  s.log.clear();
  s.Tap({100, 1300}, 1);  // once the first is released, any pointer may press
  EXPECT_EQ(s.Names(), TapOf("button"));
}

TEST(PointerRouting, FocusLossEndsTheDragCleanly) {
  UiScene s;
  s.Target("pad", {0, 0, 1080, 1000});
  s.Push(PointerDown{0, {500, 500}});
  s.Push(PointerMove{0, {500, 600}});
  s.Push(FocusLost{});
  s.Push(PointerMove{0, {500, 700}});  // the app comes back with stale events: nothing follows
  s.Push(PointerUp{0, {500, 500}});
  s.Frame();
  EXPECT_EQ(s.Names(), (Strings{"pad:Down", "pad:BeginDrag", "pad:Drag", "pad:Up", "pad:EndDrag"}));
  EXPECT_FALSE(s.ui.IsDragging());
  EXPECT_FALSE(s.ui.GetInput().IsPointerDown());
}

TEST(PointerRouting, APressWhoseReleaseWasLostIsEndedBeforeTheNext) {
  UiScene s;
  s.Target("pad", {0, 0, 1080, 1000});
  s.Push(PointerDown{0, {500, 500}});
  s.Push(PointerMove{0, {500, 600}});
  s.Push(PointerDown{0, {100, 100}});
  s.Push(PointerUp{0, {100, 100}});
  s.Frame();
  EXPECT_EQ(s.Names(), (Strings{"pad:Down", "pad:BeginDrag", "pad:Drag", "pad:Up", "pad:EndDrag", "pad:Down",
                                "pad:Up", "pad:Click"}));
}

TEST(PointerRouting, LaterEventsSeeWhatEarlierHandlersChanged) {
  UiScene s;
  s.Target("behind", {0, 0, 1080, 1920});
  SceneObject& close = s.Panel("close", {400, 400, 200, 200});
  close.AddComponent<Button>().Clicked().AddListener([&] { close.SetActive(false); });
  // Two taps routed in one frame: the first hides the button, the second reaches what was behind.
  s.Push(PointerDown{0, {500, 500}});
  s.Push(PointerUp{0, {500, 500}});
  s.Push(PointerDown{0, {500, 500}});
  s.Push(PointerUp{0, {500, 500}});
  s.Frame();
  EXPECT_EQ(s.Names(), TapOf("behind"));
}

TEST(PointerRouting, AHandlerDestroyedDuringADragIsLeftAlone) {
  UiScene s;
  SceneObject& pad = s.Target("pad", {0, 0, 1080, 1000});
  s.Push(PointerDown{0, {500, 500}});
  s.Push(PointerMove{0, {500, 600}});
  s.Frame();
  s.world.Destroy(*pad.GetComponent<PointerLog>());
  s.Frame();
  s.log.clear();
  s.Push(PointerMove{0, {500, 700}});
  s.Push(PointerUp{0, {500, 700}});
  s.Push(PointerDown{0, {500, 500}});
  s.Frame();
  EXPECT_TRUE(s.log.empty());
  s.world.Destroy(pad);
  s.Frame();
  s.Push(PointerUp{0, {500, 500}});
  s.Frame();
  EXPECT_TRUE(s.log.empty());
}

TEST(PointerRouting, PolledInputFollowsTheDrivingPointer) {
  UiScene s;
  s.Push(PointerMove{0, {10, 20}});  // hovering
  s.Frame();
  EXPECT_FALSE(s.ui.GetInput().IsPointerDown());
  EXPECT_EQ(s.ui.GetInput().PointerPosition(), (Vector2{10, 20}));
  s.Push(PointerDown{3, {100, 200}});
  s.Push(PointerMove{3, {110, 230}});
  s.Push(PointerMove{4, {900, 900}});
  s.Push(PointerMove{3, {NAN, 5}});  // malformed events are dropped
  s.Frame();
  EXPECT_TRUE(s.ui.GetInput().IsPointerDown());
  EXPECT_EQ(s.ui.GetInput().PointerId(), 3);
  EXPECT_EQ(s.ui.GetInput().PointerPosition(), (Vector2{110, 230}));
  s.Push(PointerUp{3, {110, 230}});
  s.Push(KeyBack{});
  s.Frame();
  EXPECT_FALSE(s.ui.GetInput().IsPointerDown());
  EXPECT_TRUE(s.ui.GetInput().BackPressed());
  s.Frame();
  EXPECT_FALSE(s.ui.GetInput().BackPressed());  // one frame only
}

// The element tree is rebuilt only when it changes, so a handler added to an element that is already
// laid out, or an element moved under a live canvas, must be noticed.
TEST(PointerRouting, HandlersAddedOrMovedAtRunTimeAreReached) {
  UiScene s;
  SceneObject& panel = s.Panel("panel", {400, 400, 200, 100});
  SceneObject& elsewhere = s.world.ActiveScene().CreateObject("elsewhere");
  SceneObject& moved = s.Panel("moved", {100, 100, 200, 100});
  moved.GetTransform().SetParent(&elsewhere.GetTransform(), false);
  s.Frame();
  int clicks = 0;
  panel.AddComponent<Button>().Clicked().AddListener([&] { ++clicks; });
  s.Tap({500, 450});
  EXPECT_EQ(clicks, 1);

  int movedClicks = 0;
  moved.AddComponent<Button>().Clicked().AddListener([&] { ++movedClicks; });
  s.Tap({200, 150});
  EXPECT_EQ(movedClicks, 0);  // not under a canvas
  moved.GetTransform().SetParent(&s.canvasObject.GetTransform(), false);
  s.Tap({200, 150});
  EXPECT_EQ(movedClicks, 1);
}

}  // namespace
}  // namespace Engine
