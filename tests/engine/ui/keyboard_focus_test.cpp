// The keyboard focus: which controls it reaches, in what order, and what its keys press.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/text_input.h"
#include "tests/engine/ui/ui_test_scene.h"

namespace Engine {
namespace {

// Four buttons in a square and one below them, off to the right:
//   TopLeft   TopRight
//   LowLeft   LowRight
//                 Far
struct FocusScene : UiScene {
  // Names of the pressed buttons, in press order. The listeners write here through the scene's
  // address, so a FocusScene must stay where it was built.
  std::vector<std::string> clicks;

  // Adds a panel whose button logs its own name when clicked. The listener holds a copy of the
  // name, because the reference parameter ends with this call while the clicks come later.
  SceneObject& MakeButton(const std::string& name, Rect area, SceneObject* parent = nullptr) {
    SceneObject& o = Panel(name, area, parent);
    o.AddComponent<Button>().Clicked().AddListener([this, name] { clicks.push_back(name); });
    return o;
  }
  // These initialisers run in declaration order, after the base scene and the click list that
  // MakeButton relies on. A larger y is higher on the screen, so the row at 1500 is above the one
  // at 1100.
  SceneObject& topLeft = MakeButton("TopLeft", {100, 1500, 300, 150});
  SceneObject& topRight = MakeButton("TopRight", {600, 1500, 300, 150});
  SceneObject& lowLeft = MakeButton("LowLeft", {100, 1100, 300, 150});
  SceneObject& lowRight = MakeButton("LowRight", {600, 1100, 300, 150});
  SceneObject& far = MakeButton("Far", {700, 300, 300, 150});

  std::string Focused() const { return ui.SelectedControl() ? ui.SelectedControl()->Name() : "none"; }
  // Queues one event and runs the frame that routes it, so the returned name is the focus after
  // the key has taken effect.
  std::string Key(InputEvent key) {
    Push(std::move(key));
    Frame();
    return Focused();
  }
};

TEST(KeyboardFocus, TabWalksInReadingOrderAndWrapsBothWays) {
  FocusScene s;
  s.Frame();
  EXPECT_EQ(s.Focused(), "none");
  const std::vector<std::string> forwards{"TopLeft", "TopRight", "LowLeft", "LowRight", "Far", "TopLeft"};
  for (const std::string& expected : forwards) EXPECT_EQ(s.Key(FocusNext{}), expected);
  EXPECT_EQ(s.Key(FocusPrevious{}), "Far");
  EXPECT_EQ(s.Key(FocusPrevious{}), "LowRight");
  s.ui.Select(nullptr);
  EXPECT_EQ(s.Key(FocusPrevious{}), "Far") << "from nowhere, back goes to the last";
}

// Each of the other four buttons is ruled out in a different way, which leaves TopLeft alone. The
// backdrop spans x 550 to 950 and y 1050 to 1300, so it covers the whole of LowRight.
TEST(KeyboardFocus, HiddenDisabledCoveredAndOffScreenControlsAreSkipped) {
  FocusScene s;
  s.topRight.SetActive(false);
  s.lowLeft.GetComponent<Button>()->SetInteractable(false);
  // A backdrop over the low right one takes its taps, so it takes its focus too.
  s.Panel("Backdrop", {550, 1050, 400, 250});
  s.far.GetComponent<UIRect>()->SetAnchoredPosition({1200, 300});
  s.Frame();
  EXPECT_EQ(s.Key(FocusNext{}), "TopLeft");
  EXPECT_EQ(s.Key(FocusNext{}), "TopLeft") << "the only one left";
  EXPECT_EQ(s.Key(DirectionDown{Direction::Right}), "TopLeft");
  // Enter does not press a control the focus was left on once it is covered.
  s.ui.Select(&s.lowRight);
  s.Key(KeyEnter{});
  EXPECT_TRUE(s.clicks.empty());
  // Earlier keys moved the focus, yet no frame shows once it sits on the covered control.
  EXPECT_FALSE(s.ui.IsFocusShown());
}

TEST(KeyboardFocus, DirectionsMoveToTheNearestControlThatWay) {
  struct Case {
    const char* from;
    Direction direction;
    const char* to;
  };
  // Going down from LowLeft reaches Far although its centre is 600 to the right (850 against 250),
  // as nothing else lies below. Going up from LowRight picks TopRight straight above it, not
  // TopLeft, whose centre is 500 further left.
  const Case cases[] = {
      {"TopLeft", Direction::Right, "TopRight"}, {"TopLeft", Direction::Down, "LowLeft"},
      {"TopRight", Direction::Left, "TopLeft"},  {"LowRight", Direction::Up, "TopRight"},
      {"LowLeft", Direction::Down, "Far"},       {"LowRight", Direction::Down, "Far"},
      {"TopLeft", Direction::Up, "TopLeft"},  // nothing that way: it stays
      {"Far", Direction::Right, "Far"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + " " + std::to_string(static_cast<int>(c.direction)));
    // A fresh scene for each case, so no focus or held key carries over from the one before.
    FocusScene s;
    s.Frame();
    for (SceneObject* o : {&s.topLeft, &s.topRight, &s.lowLeft, &s.lowRight, &s.far}) {
      if (o->Name() == c.from) s.ui.Select(o);
    }
    EXPECT_EQ(s.Key(DirectionDown{c.direction}), c.to);
    s.Key(DirectionUp{c.direction});
  }
}

// With steering on, a direction key sets a held state that lasts until its DirectionUp, and the
// focus stays on TopLeft although TopRight lies that way.
TEST(KeyboardFocus, WhileTheDirectionsSteerTheyAreHeldAndMoveNothing) {
  FocusScene s;
  s.ui.Select(&s.topLeft);
  s.ui.SetDirectionsSteer(true);
  EXPECT_EQ(s.Key(DirectionDown{Direction::Right}), "TopLeft");
  EXPECT_TRUE(s.ui.GetInput().IsHeld(Direction::Right));
  EXPECT_FALSE(s.ui.IsFocusShown());
  s.Key(DirectionUp{Direction::Right});
  EXPECT_FALSE(s.ui.GetInput().IsHeld(Direction::Right));
}

TEST(KeyboardFocus, EnterAndSpacePressTheFocusedControlAndBackItsBackControl) {
  FocusScene s;
  s.ui.Select(&s.topRight);
  s.ui.SetBackControl(&s.far);
  s.Key(KeyEnter{});
  s.Key(KeySpace{});
  s.Key(KeyBack{});
  // Far was not selected here: it is clicked for being the back control, while enter and space
  // both went to TopRight.
  EXPECT_EQ(s.clicks, (UiScene::Strings{"TopRight", "TopRight", "Far"}));
  // Read before the next key, since BackPressed holds for one frame and Key runs another.
  EXPECT_TRUE(s.ui.GetInput().BackPressed());
  // A key's press is a tap: a disabled control ignores it.
  s.topRight.GetComponent<Button>()->SetInteractable(false);
  s.Key(KeyEnter{});
  EXPECT_EQ(s.clicks.size(), 3u);
}

TEST(KeyboardFocus, AFieldBeingEditedKeepsItsKeys) {
  FocusScene s;
  // At y 700 to 820 the field sits between the lower row and Far, which makes Far its successor in
  // reading order.
  SceneObject& field = s.Panel("Field", {100, 700, 500, 120});
  TextInput& input = field.AddComponent<TextInput>();
  s.ui.SetBackControl(&s.far);
  s.Frame();
  // Enter on a focused field starts its edit, as a tap does.
  s.ui.Select(&field);
  s.Key(KeyEnter{});
  ASSERT_EQ(s.ui.FocusedTextInput(), &input);
  s.Key(KeySpace{});
  s.Key(DirectionDown{Direction::Up});
  EXPECT_FALSE(s.ui.GetInput().IsHeld(Direction::Up)) << "W typed into a name does not steer";
  EXPECT_EQ(s.Focused(), "Field");
  s.Key(KeyBack{});
  EXPECT_EQ(s.ui.FocusedTextInput(), nullptr);
  EXPECT_TRUE(s.clicks.empty()) << "back ended the edit and pressed nothing";
  // Tab leaves the field for the next control down.
  s.Key(KeyEnter{});
  ASSERT_EQ(s.ui.FocusedTextInput(), &input);
  EXPECT_EQ(s.Key(FocusNext{}), "Far");
  EXPECT_EQ(s.ui.FocusedTextInput(), nullptr);
}

TEST(KeyboardFocus, TheFrameShowsFromAKeyUntilThePointerGoesDown) {
  FocusScene s;
  s.ui.Select(&s.lowLeft);
  s.Frame();
  std::vector<UIDrawItem> items;
  s.ui.CollectDrawList(items);
  const std::size_t plain = items.size();
  EXPECT_FALSE(s.ui.IsFocusShown()) << "a touch player never sees it";

  s.Key(FocusNext{});
  ASSERT_EQ(s.Focused(), "LowRight");
  EXPECT_TRUE(s.ui.IsFocusShown());
  s.ui.CollectDrawList(items);
  // Fatal on failure, because the loop below indexes both extra items. The count also relies on
  // CollectDrawList refilling the vector: appending would leave the first list in front.
  ASSERT_EQ(items.size(), plain + 2);
  // Drawn last, around the control and outside it: the dark edge, then the bright line.
  const Rect button = s.lowRight.GetComponent<UIRect>()->ScreenRect();
  for (const UIDrawItem& frame : {items[plain], items[plain + 1]}) {
    ASSERT_NE(frame.sprite, nullptr);
    EXPECT_EQ(*frame.sprite, s.ui.GetFocusStyle().frame);
    EXPECT_LT(frame.screenRect.x, button.x);
    EXPECT_GT(frame.screenRect.XMax(), button.XMax());
    EXPECT_EQ(frame.screenRect.Center(), button.Center());
  }
  EXPECT_GT(items[plain].screenRect.width, items[plain + 1].screenRect.width);
  EXPECT_EQ(items[plain + 1].color, s.ui.GetFocusStyle().color);

  // No control lies under this point, so a press on empty space is enough to hide the frame.
  s.Tap({50, 50});
  EXPECT_FALSE(s.ui.IsFocusShown());
  EXPECT_EQ(s.Focused(), "LowRight") << "the focus stays where it was for the next key";
}

TEST(KeyboardFocus, LosingTheWindowLetsGoOfKeysAndTheStick) {
  FocusScene s;
  s.ui.SetDirectionsSteer(true);
  s.Push(DirectionDown{Direction::Left});
  // The vector has length 5, so it is scaled by 1/5 to (0.6, 0.8): the direction is kept and the
  // length is cut to 1.
  s.Push(StickMoved{{3.0f, 4.0f}});
  s.Frame();
  EXPECT_TRUE(s.ui.GetInput().IsHeld(Direction::Left));
  EXPECT_TRUE(NearPoint(s.ui.GetInput().Stick(), {0.6f, 0.8f})) << "held to the unit disc";
  s.Push(FocusLost{});
  s.Frame();
  // No DirectionUp or centred stick event was sent; FocusLost alone has to clear both.
  EXPECT_EQ(s.ui.GetInput().HeldDirections(), Vector2::Zero());
  EXPECT_EQ(s.ui.GetInput().Stick(), Vector2::Zero());
}

}  // namespace
}  // namespace Engine
