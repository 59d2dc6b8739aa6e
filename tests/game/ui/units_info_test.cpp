/*
 * Checks the name tags over runners, from their data to their place on the screen. JSON text
 * becomes pools of names and flags; at StartUpdate the display draws from these pools for the
 * bots, gives the player the name set earlier, and pairs tags with units by index. While it runs,
 * frames move, scale, show or hide the tags according to the main camera, and StopUpdate hides
 * them. The tests on tags share NameTagFixture, where index i means the same runner in units, tags
 * and names, and they compare a tag's box with the screen point of its runner.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/camera/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "engine/util/random.h"
#include "game/core/asset_load_error.h"
#include "game/ui/units_info_ui_display.h"
#include "tests/game/race_fixture.h"

namespace Tolvane::Testing {
namespace {

using UI::FlagPicture;
using UI::UnitsInfoData;

// The shade tells one flag from another, since the other two stripes are the same for all of them.
FlagPicture Flag(float shade) {
  return {{Engine::Color(shade, 0, 0), Engine::Color::White(), Engine::Color::Black()}, true};
}

// The parser has to throw AssetLoadError with a message that leads to the bad entry, down to its
// index. Just a part of the message is compared, so the wording around that part may change.
TEST(UnitsInfoData, APoolOfFewerThanThreeIsRefusedNamingTheFileAndTheMember) {
  // Three valid flags, the fewest a pool may hold, so a case that reuses them can fail only on its
  // names.
  const char* flags = R"("Flags": [{"Stripes": ["#ff0000", "#ffffff", "#000000"]},
                                    {"Stripes": ["#00ff00", "#ffffff", "#000000"], "Vertical": false},
                                    {"Stripes": ["#0000ff", "#ffffff", "#000000"]}])";
  struct Case {
    std::string text;
    std::string message;
  };
  const Case cases[] = {
      {std::string(R"({"Names": ["A", "B"], )") + flags + "}", "names.json: member 'Names': holds 2 entries"},
      {R"({"Names": ["A", "B", "C"], "Flags": [{"Stripes": ["#ff0000", "#ffffff", "#000000"]}]})",
       "names.json: member 'Flags': holds 1 entries"},
      {std::string(R"({"Names": ["A", "B", 3], )") + flags + "}", "member 'Names[2]'"},
      {R"({"Names": ["A", "B", "C"], "Flags": [{"Stripes": ["red", "#ffffff", "#000000"]}]})",
       "member 'Flags[0].Stripes[0]'"},
      {R"({"Names": ["A", "B", "C"]})", "member 'Flags': missing"},
  };
  for (const Case& c : cases) {
    try {
      (void)UnitsInfoData::FromJson(c.text, "names.json");
      // Reached only when nothing was thrown. ADD_FAILURE does not end the test, so the remaining
      // cases still run.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const Core::AssetLoadError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  const UnitsInfoData ok =
      UnitsInfoData::FromJson(std::string(R"({"Names": ["A", "B", "C"], )") + flags + "}", "x");
  // The pool keeps the order of the JSON array, so index 1 is the flag written with Vertical
  // false. Colour channels are scaled from 0-255 to 0-1, which turns #ff0000 into (1, 0, 0).
  EXPECT_EQ(ok.Flags()[1].vertical, false);
  EXPECT_EQ(ok.Flags()[0].stripes[0], Engine::Color(1, 0, 0));
}

TEST(UnitsInfoData, DrawsShuffleCopiesAndLeaveThePoolsAlone) {
  const UnitsInfoData data({"A", "B", "C", "D", "E"}, {Flag(0.1f), Flag(0.2f), Flag(0.3f)});
  // A fixed seed makes the sequence of draws the same on each run.
  Engine::Random random(3);
  std::set<std::vector<std::string>> seen;
  for (int i = 0; i < 20; ++i) {
    const auto names = data.GetNames(3, random);
    ASSERT_EQ(names.size(), 3u);
    // A set drops duplicates, so a size of 3 means that no name was drawn twice.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 3u);
    seen.insert(names);
    const auto flags = data.GetFlags(3, random);
    EXPECT_TRUE(std::is_permutation(flags.begin(), flags.end(), data.Flags().begin()))
        << "all three, in some order";
  }
  // The vectors keep their order, so A, B, C and C, B, A count as two. More than one result in
  // twenty draws shows that the pool is shuffled and not read from the front.
  EXPECT_GT(seen.size(), 1u);
  EXPECT_EQ(data.Names(), (std::vector<std::string>{"A", "B", "C", "D", "E"}));
  // A request for more than the pool holds is met with the whole pool, five names for nine,
  // without repeats.
  EXPECT_EQ(data.GetNames(9, random).size(), 5u);
}

// Four runners in a row ahead of a camera at the origin looking along +Z, and five tags: one more
// than a race has.
struct NameTagFixture : RaceFixture {
  static constexpr float Distance = 20.0f;
  std::vector<Units::BaseUnit*> units;
  std::vector<UI::UnitInfoUIElement*> tags;
  std::vector<Engine::Text*> names;
  UI::UnitsInfoUIDisplay* display = nullptr;
  Engine::Camera* camera = nullptr;

  void SetUp() override {
    Engine::SceneObject& eye = world.ActiveScene().CreateObject("Camera");
    camera = &eye.AddComponent<Engine::Camera>();
    camera->SetMain(true);
    Build(
        [this](SceneObject& r) {
          units.push_back(&AddUnit<Units::Bot>(r, UnitColor::Blue, {-3.0f, 0.0f, 10.0f}, "Blue"));
          units.push_back(&AddUnit<Units::Player>(r, UnitColor::Red, {-1.0f, 0.0f, 10.0f}, "Player"));
          units.push_back(&AddUnit<Units::Bot>(r, UnitColor::Green, {1.0f, 0.0f, 10.0f}, "Green"));
          units.push_back(&AddUnit<Units::Bot>(r, UnitColor::Purple, {3.0f, 0.0f, 10.0f}, "Purple"));
        },
        false);
    // Gravity and contacts do not move a kinematic body, so a runner stays where a test puts it
    // and the expected screen points hold.
    for (auto* unit : units) unit->GetSceneObject().GetComponent<Engine::RigidBody>()->SetIsKinematic(true);
    // The canvas stays unborn while its tree is put together, so the display and the tags have
    // their content before Birth.
    Engine::SceneObject& canvas = world.ActiveScene().CreateUnbornObject("Canvas");
    canvas.AddComponent<Engine::Canvas>();
    UI::UnitsInfoUIDisplay::Content content;
    // Three names and three flags for three bots: whatever the shuffle, the bots use up the pool,
    // so a test can compare the set of names without knowing who got which.
    content.data =
        std::make_shared<const UnitsInfoData>(std::vector<std::string>{"Ann", "Bo", "Cy"},
                                              std::vector<FlagPicture>{Flag(0.1f), Flag(0.2f), Flag(0.3f)});
    for (int i = 0; i < 5; ++i) {
      Engine::SceneObject& tag = canvas.CreateChild("Tag" + std::to_string(i));
      tag.AddComponent<Engine::UIRect>();
      Engine::SceneObject& name = tag.CreateChild("Name");
      name.AddComponent<Engine::UIRect>();
      names.push_back(&name.AddComponent<Engine::Text>());
      Engine::SceneObject& flag = tag.CreateChild("Flag");
      flag.AddComponent<Engine::UIRect>();
      auto& element = tag.AddComponent<UI::UnitInfoUIElement>();
      UI::UnitInfoUIElement::Content parts;
      parts.usernameText = names.back();
      parts.flagImage = &flag.AddComponent<Engine::Image>();
      element.SetContent(std::move(parts));
      tags.push_back(&element);
      content.elements.emplace_back(&element);
    }
    content.distance = Distance;
    // This scale applies at the distance limit and toScale at the camera, so a tag grows as its
    // runner comes nearer. The offset lifts the tag two units above the runner, and the tests add
    // the same two units to find the expected screen point.
    content.fromScale = {0.5f, 0.5f, 1.0f};
    content.toScale = {1.5f, 1.5f, 1.0f};
    content.offset = {0.0f, 2.0f, 0.0f};
    display = &canvas.AddComponent<UI::UnitsInfoUIDisplay>();
    display->SetContent(std::move(content));
    world.Birth(canvas);
    display->SetPlayerName("Ada");
    Frames(1);
  }
  bool Shown(std::size_t i) const { return tags[i]->GetSceneObject().ActiveSelf(); }
};

// Tag 1 belongs to the player, so it takes the name from SetPlayerName and has no flag. Tags 0, 2
// and 3 belong to bots and draw from the pools. Tag 4 has no unit to follow.
TEST_F(NameTagFixture, TheStartFillsTheTagsAndTheFifthNeverShows) {
  for (std::size_t i = 0; i < tags.size(); ++i) EXPECT_FALSE(Shown(i)) << "hidden until the start";
  display->StartUpdate();
  Frames(1);
  EXPECT_EQ(names[1]->GetText(), "Ada");
  EXPECT_FALSE(tags[1]->ShowsFlag());
  std::set<std::string> bots;
  for (std::size_t i : {0u, 2u, 3u}) {
    bots.insert(names[i]->GetText());
    EXPECT_TRUE(tags[i]->ShowsFlag());
  }
  EXPECT_EQ(bots, (std::set<std::string>{"Ann", "Bo", "Cy"}));
  for (std::size_t i = 0; i < 4; ++i) EXPECT_TRUE(Shown(i)) << i;
  EXPECT_FALSE(Shown(4));
  // Over its unit.
  const Vector3 p =
      camera->WorldToScreenPoint(units[1]->GetTransform().Position() + Vector3{0.0f, 2.0f, 0.0f});
  const auto centre = tags[1]->GetSceneObject().GetComponent<Engine::UIRect>()->ScreenRect().Center();
  EXPECT_NEAR(centre.x, p.x, 0.5f);
  EXPECT_NEAR(centre.y, p.y, 0.5f);

  // Stopping hides the tags at once, with no frame needed.
  display->StopUpdate();
  for (std::size_t i = 0; i < tags.size(); ++i) EXPECT_FALSE(Shown(i));
  // The runner is now in front of the camera and well within the distance, so a display still at
  // work would go on placing its tag.
  units[0]->GetTransform().SetPosition({0.0f, 0.0f, 2.0f});
  Frames(2);
  EXPECT_FALSE(Shown(0)) << "no placement after the stop";
}

// A new race's tags are never drawn where the last race left them: they are placed at the start.
TEST_F(NameTagFixture, ARestartedTagIsPlacedOverItsUnitAtOnce) {
  display->StartUpdate();
  Frames(1);
  ASSERT_TRUE(Shown(1));
  display->StopUpdate();
  // From (-1, 0, 10) to (0.5, 0, 13), about 13 from the camera and still inside the limit of 20.
  // The move is made while the display is stopped, so a tag left at its old place would miss the
  // point worked out below.
  units[1]->GetTransform().SetPosition(units[1]->GetTransform().Position() + Vector3{1.5f, 0.0f, 3.0f});
  display->StartUpdate();  // no frame between: what the next picture shows
  ASSERT_TRUE(Shown(1));
  const Vector3 p =
      camera->WorldToScreenPoint(units[1]->GetTransform().Position() + Vector3{0.0f, 2.0f, 0.0f});
  const auto centre = tags[1]->GetSceneObject().GetComponent<Engine::UIRect>()->ScreenRect().Center();
  EXPECT_NEAR(centre.x, p.x, 0.5f);
  EXPECT_NEAR(centre.y, p.y, 0.5f);
}

// The camera a scene's tags follow can go (a scene torn down, a camera swapped out): the tags
// hide until another is main, and nothing reads the camera that went.
TEST_F(NameTagFixture, TagsHideWhileNoCameraIsLeftAndFollowTheNextOne) {
  display->StartUpdate();
  Frames(1);
  ASSERT_TRUE(Shown(1));
  // From here the camera member points at a destroyed component, and it must not be used until it
  // is set to the second camera.
  world.Destroy(camera->GetSceneObject());
  Frames(2);
  for (std::size_t i = 0; i < tags.size(); ++i) EXPECT_FALSE(Shown(i)) << i;

  Engine::SceneObject& eye = world.ActiveScene().CreateObject("Second camera");
  camera = &eye.AddComponent<Engine::Camera>();
  // The display is neither restarted nor handed this camera, so its tags can return only if it
  // looks up the main camera again.
  camera->SetMain(true);
  Frames(1);
  EXPECT_TRUE(Shown(1));
  const Vector3 p =
      camera->WorldToScreenPoint(units[1]->GetTransform().Position() + Vector3{0.0f, 2.0f, 0.0f});
  const auto centre = tags[1]->GetSceneObject().GetComponent<Engine::UIRect>()->ScreenRect().Center();
  EXPECT_NEAR(centre.x, p.x, 0.5f);
  EXPECT_NEAR(centre.y, p.y, 0.5f);
}

TEST_F(NameTagFixture, TagsHideBehindTheCameraAndAtTheDistanceLimitAndGrowNearIt) {
  display->StartUpdate();
  units[0]->GetTransform().SetPosition({0.0f, 0.0f, -2.0f});  // behind, near
  // The limit itself is out of range: at exactly 20 the tag hides, and at 19.9, set further down,
  // it shows. Hiding does not stop the scaling, so the hidden tag still gets fromScale.
  units[2]->GetTransform().SetPosition(camera->GetTransform().Position() +
                                       Vector3{0, 0, Distance});            // at the limit
  units[3]->GetTransform().SetPosition(camera->GetTransform().Position());  // at the camera
  Frames(1);
  EXPECT_FALSE(Shown(0));
  EXPECT_FALSE(Shown(2));
  EXPECT_EQ(tags[2]->GetTransform().LocalScale(), Vector3(0.5f, 0.5f, 1.0f))
      << "placed and scaled all the same";
  EXPECT_TRUE(Shown(3)) << "at the camera the angle counts as 0";
  EXPECT_EQ(tags[3]->GetTransform().LocalScale(), Vector3(1.5f, 1.5f, 1.0f));
  units[2]->GetTransform().SetPosition(camera->GetTransform().Position() + Vector3{0, 0, Distance - 0.1f});
  Frames(1);
  EXPECT_TRUE(Shown(2)) << "back in range";
}

TEST_F(NameTagFixture, ARaceWithFewerUnitsLeavesTheSpareTagsHidden) {
  // These units go before the start, so the display has runners for tags 0 and 1 only. The vector
  // keeps its pointers to the destroyed units, and they must not be used afterwards.
  world.Destroy(units[3]->GetSceneObject());
  world.Destroy(units[2]->GetSceneObject());
  Frames(1);
  display->StartUpdate();
  Frames(1);
  EXPECT_TRUE(Shown(0));
  EXPECT_TRUE(Shown(1));
  EXPECT_FALSE(Shown(2));
  EXPECT_FALSE(Shown(3));
  // This unit goes while its tag is following it, which is a different case from a unit that was
  // absent at the start.
  world.Destroy(units[0]->GetSceneObject());
  Frames(2);
  EXPECT_FALSE(Shown(0)) << "its unit is gone";
}

// Tags of runners seen at one spot are moved apart and kept inside the screen, and the tag of a
// runner seen far off the screen is not dragged onto it; each tag carries its runner's weight and the cue of
// a knock-down it made.
TEST_F(NameTagFixture, TagsStayApartOnTheScreenAndShowWeightAndKnockDowns) {
  // With boxes this wide, the tags of runners 0 and 1, who stand 0.2 apart sideways, would cover
  // each other if both stayed at their runner's point.
  for (auto* tag : tags) tag->GetSceneObject().GetComponent<Engine::UIRect>()->SetSizeDelta({300.0f, 80.0f});
  units[0]->GetTransform().SetPosition({0.0f, 0.0f, 8.0f});
  units[1]->GetTransform().SetPosition({0.2f, 0.0f, 8.5f});
  // Its distance is about 17.2, the root of 14² + 10², so it is inside the limit of 20 and its tag
  // is shown although it lies past the edge.
  units[3]->GetTransform().SetPosition({14.0f, 0.0f, 10.0f});  // near, but far off to the right
  units[2]->SetWeight(0.6f);
  display->StartUpdate();
  Frames(3);
  std::vector<Engine::Rect> boxes;
  for (std::size_t i = 0; i < 4; ++i) {
    if (Shown(i)) boxes.push_back(tags[i]->GetSceneObject().GetComponent<Engine::UIRect>()->ScreenRect());
  }
  // A hidden tag is skipped above and would shift those after it, so the count is asserted before
  // index 3 is read as tag 3.
  ASSERT_EQ(boxes.size(), 4u);
  EXPECT_GT(boxes[3].x, static_cast<float>(camera->PixelWidth())) << "left off the screen";
  // The tag left off the screen is taken out, because the bounds check below holds only for the
  // other three.
  boxes.pop_back();
  for (std::size_t a = 0; a < boxes.size(); ++a) {
    const Engine::Rect& r = boxes[a];
    EXPECT_GE(r.x, -0.5f);
    EXPECT_LE(r.x + r.width, static_cast<float>(camera->PixelWidth()) + 0.5f) << "on the screen";
    for (std::size_t b = a + 1; b < boxes.size(); ++b) {
      const Engine::Rect& q = boxes[b];
      // Boxes overlap when they cross by more than half a pixel on both axes. With r from 0 to
      // 300, a q that starts at 299 gives 299.5 < 300 and crosses on x; one that starts at 299.6
      // gives 300.1 and does not.
      const bool overlap = r.x + 0.5f < q.x + q.width && q.x + 0.5f < r.x + r.width &&
                           r.y + 0.5f < q.y + q.height && q.y + 0.5f < r.y + r.height;
      EXPECT_FALSE(overlap) << a << " covers " << b;
    }
  }
  EXPECT_FLOAT_EQ(tags[2]->ShownWeight(), 0.6f);
  EXPECT_FLOAT_EQ(tags[0]->ShownWeight(), 0.0f);

  // Raised by hand on the unit that made the knock-down, with the fallen one as the argument, so
  // no collision has to be staged.
  units[1]->KnockedDownOther.Raise(*units[0]);
  EXPECT_TRUE(tags[1]->ShowsKnockCue());
  EXPECT_FALSE(tags[0]->ShowsKnockCue()) << "over the one that did it";
  // The division gives the steps the cue lasts and the cast drops a fraction, so two more frames
  // carry the test past its end.
  Frames(static_cast<int>(UI::UnitInfoUIElement::KNOCK_CUE_SECONDS / Step) + 2);
  EXPECT_FALSE(tags[1]->ShowsKnockCue());
}

// The size is the width divided by the characters times their advance, held between a least size
// and nameFontSize. Twelve letters give 240 / (12 * CHARACTER_ADVANCE); three letters stay at 46,
// and 26 letters stop at 23. An empty name gets the full size, so its zero length must not reach
// the division. The last name is two emoji in eight bytes and keeps the full size too.
TEST(NameTagFit, ALongNameIsDrawnSmallerDownToItsLeast) {
  UI::UnitInfoUIElement tag;
  UI::UnitInfoUIElement::Content content;
  content.nameWidth = 240.0f;
  content.nameFontSize = 46.0f;
  tag.SetContent(std::move(content));
  struct Case {
    const char* name;
    float size;
  };
  const float advance = UI::UnitInfoUIElement::CHARACTER_ADVANCE;
  for (const Case c : {Case{"Ada", 46.0f},
                       {"", 46.0f},
                       {"Maximilianus", 240.0f / (12 * advance)},
                       {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", 23.0f},
                       {"\xF0\x9F\x91\x8D\xF0\x9F\x91\x8D", 46.0f}}) {
    EXPECT_NEAR(tag.NameFontSizeFor(c.name), c.size, 0.01f) << c.name;
  }
}

}  // namespace
}  // namespace Tolvane::Testing
