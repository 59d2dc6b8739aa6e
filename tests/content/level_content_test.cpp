// The levels as their files build them. A small file's template holds what the file says, and
// every level levels.json lists keeps the rules a race needs: each runner finds its barricade on
// every platform, the runners start apart inside the first holder, slides end where a barricade
// takes over, and every victory run ends. Whatever files the list names are checked.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <set>
#include <string>

#include "content/finish/finish_pieces.h"
#include "content/level_builder.h"
#include "content/level_file.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/actions/elevator_scripted_action.h"
#include "game/actions/finish_unit_kick_scripted_action.h"
#include "game/actions/scripted_mountain_slide.h"
#include "game/actions/throne_scripted_action.h"
#include "game/core/asset_file.h"
#include "game/core/asset_load_error.h"
#include "game/track/barricade.h"
#include "game/track/barricade_providers.h"
#include "game/track/barricades_skip_manager.h"
#include "game/track/finish_grow_items.h"
#include "game/track/key_item.h"
#include "game/track/money_item.h"
#include "game/track/platform_objects_holder.h"
#include "game/units/base_unit.h"
#include "game/units/level.h"
#include "game/units/player.h"
#include "tests/content/built_level.h"

namespace Tolvane::Testing {
namespace {

using Core::BarricadeType;
using Core::UnitColor;
using Engine::Vector3;
using Track::PlatformObjectsHolder;
using Track::Barricade;
using Units::BaseUnit;

// Serves as half the width a runner takes up in its lane: shapes must stay 0.4 clear of the lane's
// middle on both sides, and two starting runners must be at least 0.8 apart.
constexpr float RUNNER_RADIUS = 0.4f;

// A collider's box in the world; the level's pieces are never turned about y.
struct Box {
  Vector3 min, max;
  // The faces count as inside, and a positive margin pushes each face outward by that much. With a
  // margin of 0.2, a box whose max.x is 1.7 still contains a point at x 1.8, as long as y and z
  // fit too.
  bool Contains(Vector3 p, float margin = 0.0f) const {
    return p.x >= min.x - margin && p.x <= max.x + margin && p.y >= min.y - margin && p.y <= max.y + margin &&
           p.z >= min.z - margin && p.z <= max.z + margin;
  }
};
// Adds the collider's centre to the object's position and takes half the size each way, applying
// neither rotation nor scale. A collider 4 wide whose centre lands on x 1 spans -1 to 3. A piece
// that is turned would need more than this.
Box BoxOf(const Engine::BoxCollider& collider) {
  const Vector3 centre = collider.GetTransform().Position() + collider.Center();
  const Vector3 half = collider.Size() * 0.5f;
  return {centre - half, centre + half};
}

// The collider must sit on the barricade's own object, since the pointer is dereferenced without a
// check. The reference belongs to the built level and must not outlive it.
const Engine::BoxCollider& TriggerOf(const Barricade& barricade) {
  return *barricade.GetSceneObject().GetComponent<Engine::BoxCollider>();
}

// Goes through the real parser, so the tests below cover reading as well as building. Their
// expected counts are taken from this text: changing an item count, a barricade kind or the number
// of walls here means changing them too. The second platform has a lane with a count of zero and
// leaves out coins and keys, which keeps those cases covered.
Content::LevelFile SmallLevel() {
  return Content::ParseLevelFile(R"({
    "Config": "level_config_default.json", "Icon": "icon_heart", "Width": 12,
    "Platforms": [
      {"Length": 30, "Shape": "Pillars",
       "Items": {"Red": {"Pattern": "Zigzag", "Count": 8}, "Blue": {"Pattern": "Lane", "Count": 5},
                 "Green": {"Positions": [[1.8, 9], [1.8, 12]]}, "Purple": {"Pattern": "Scatter", "Count": 6}},
       "Coins": {"Count": 4, "Worth": 15}, "Keys": 2,
       "Barricades": {"Red": "Bike", "Blue": "Wall", "Green": {"Kind": "BrokenWall", "Walls": 5}, "Purple": "Mountain"}},
      {"Length": 40, "Shape": "Narrows",
       "Items": {"Red": {"Pattern": "Rows", "Count": 7}, "Blue": {"Pattern": "Lane", "Count": 0},
                 "Green": {"Pattern": "Lane", "Count": 4}, "Purple": {"Pattern": "Lane", "Count": 4}},
       "Barricades": {"Red": "Pool", "Blue": "Carrot", "Green": "Sizif", "Purple": "Bike"}}
    ],
    "Elevator": {"Platform": 0, "Side": "Right", "Item": {"Platform": 0, "Position": [-5, 14]}},
    "Slides": [{"Platform": 1, "Lane": "Blue", "Length": 10}],
    "Finish": {"Kind": "Throne", "Items": 2}
  })",
                                 "small.json");
}

// The round parts of a barricade are cut coarser for drawing from afar; close up they keep every
// segment.
TEST(LevelTemplate, BarricadesFarAwayAreDrawnFromCoarserParts) {
  UnbornLevel built(Content::LevelTemplate(SmallLevel()));
  int coarse = 0;
  for (const Engine::MeshRenderer* renderer : built.All<Engine::MeshRenderer>()) {
    const std::string& name = renderer->GetSceneObject().Name();
    // Parts are picked by object name, so renaming one in the builder drops it from the loop
    // without an error here; the total after the loop is what catches that.
    if (name != "Ball" && name != "Stripe" && name != "Stripe2" && name != "Tyre") continue;
    const auto& near = renderer->MeshSeenFrom(1.0f);
    const auto& far = renderer->MeshSeenFrom(100.0f);
    ASSERT_TRUE(near && far) << name;
    EXPECT_EQ(near, renderer->GetMesh()) << name;
    // Far must have strictly fewer than half the indices of near: with 200 near, 99 far passes and
    // 100 fails.
    EXPECT_LT(far->Indices().size() * 2, near->Indices().size()) << name;
    ++coarse;
  }
  EXPECT_EQ(coarse, 3 + 2 * 2) << "the ball and its two stripes, two wheels of each of the two bikes";
}

TEST(LevelTemplate, ASmallFileBuildsItsHoldersBarricadesRunnersAndPieces) {
  const Content::LevelFile file = SmallLevel();
  UnbornLevel built(Content::LevelTemplate(file));
  // The root takes the file name given to the parser, less its extension: small.json becomes
  // small.
  EXPECT_EQ(built.root->Name(), "small");
  ASSERT_EQ(built.All<Units::Level>().size(), 1u);
  EXPECT_EQ(built.All<Units::Level>()[0]->GetContent().platformsCount, 2);
  EXPECT_EQ(built.All<Units::Level>()[0]->GetContent().icon.texture, "icon_heart");

  // The index into this list is used below as the platform number, so the holders have to come
  // back in the order the file lists its platforms.
  const auto holders = built.All<PlatformObjectsHolder>();
  ASSERT_EQ(holders.size(), 2u);
  // Items per holder, colour by colour, as the file lays them out.
  const std::array<std::array<std::size_t, 4>, 2> items{{{8, 5, 2, 6}, {7, 0, 4, 4}}};
  for (std::size_t p = 0; p < 2; ++p) {
    std::array<std::size_t, 4> counted{};
    for (const auto& item : holders[p]->GetContent().growItemsOnPlatform) {
      // The colour's numeric value is the index, so the expected rows read Red, Blue, Green,
      // Purple. On the first platform Green's two explicit positions give the 2 in 8, 5, 2, 6.
      ++counted[static_cast<std::size_t>(item->Color())];
      // Measured from the platform's own start, so the same two bounds serve both platforms. The
      // upper one keeps items out of the last stretch, which is left to the barricades.
      const float z = item->GetTransform().Position().z - Content::PlatformStart(file, static_cast<int>(p));
      EXPECT_GT(z, 0.0f);
      EXPECT_LT(z, file.platforms[p].length - Content::BARRICADE_STRETCH);
    }
    EXPECT_EQ(counted, items[p]) << "platform " << p;
    // The five-wall row counts as one entry here, one per colour, although it holds five
    // barricades.
    EXPECT_EQ(holders[p]->GetContent().barricadesOnPlatform.size(), 4u);
  }
  // The five-wall row hands out five walls, one after the other, and ends where the platform ends.
  const auto rows = built.All<Track::MultiBarricadeProvider>();
  ASSERT_EQ(rows.size(), 1u);
  ASSERT_EQ(rows[0]->GetContent().barricades.size(), 5u);
  EXPECT_LT(rows[0]->GetContent().barricades.back()->Position().z, Content::PlatformStart(file, 1));

  const auto units = built.All<BaseUnit>();
  ASSERT_EQ(units.size(), 4u);
  EXPECT_EQ(built.All<Units::Player>().size(), 1u);
  for (const BaseUnit* unit : units) {
    EXPECT_FLOAT_EQ(unit->GetTransform().Position().x, file.lanes[static_cast<std::size_t>(unit->Color())]);
  }
  // Money, keys and the lift: the lift skips the four barricades of the first platform, five walls
  // counted for the row.
  const auto coins = built.All<Track::MoneyItem>();
  ASSERT_EQ(coins.size(), 4u);
  EXPECT_EQ(coins[0]->GetContent().additiveMoneyCount, 15);
  EXPECT_EQ(built.All<Track::KeyItem>().size(), 2u);
  std::size_t pillars = 0, pinches = 0;
  for (const auto* collider : built.All<Engine::BoxCollider>()) {
    const std::string& name = collider->GetSceneObject().Name();
    // Searching backwards from position 0 can match only at the start of the name, so this is a
    // prefix test; its result adds 0 or 1.
    pillars += name.rfind("Pillar", 0) == 0;
    pinches += name.rfind("Narrows", 0) == 0;
  }
  EXPECT_GT(pillars, 0u);
  EXPECT_EQ(pinches, 2u);
  const auto elevators = built.All<Actions::ElevatorScriptedAction>();
  ASSERT_EQ(elevators.size(), 1u);
  EXPECT_GT(elevators[0]->GetTransform().Position().x, 0.0f);
  // Three single barricades and the five walls of Green's row: 3 + 5 = 8.
  EXPECT_EQ(elevators[0]->GetContent().barricadesSkipManager->GetContent().barricads.size(), 8u);
  EXPECT_EQ(built.All<Actions::ElevatorItemScriptedAction>().size(), 1u);
  EXPECT_EQ(built.All<Actions::ScriptedMountainSlide>().size(), 1u);
  EXPECT_EQ(built.All<Actions::ThroneScriptedAction>().size(), 1u);
  EXPECT_TRUE(built.All<Actions::FinishUnitKickScriptedAction>().empty());
}

// --- every listed level ------------------------------------------------------------------------

std::vector<std::string> ListedLevels() {
  const auto path = Content::LevelsFolder() / "levels.json";
  try {
    return Content::ParseLevelList(Core::ReadAssetFile(path), "levels.json");
  } catch (const Core::AssetLoadError& error) {
    // The list is read to make the test parameters, outside any test body, where an escaping
    // exception would not be reported as a test failure. The error text is returned as the single
    // parameter instead, so the listed-level tests still exist and try to load a file of that
    // name.
    return {std::string("levels.json unreadable: ") + error.what()};
  }
}

// Until the real levels land, two stand-ins mirror the test levels, two platforms each.
bool IsStandIn(const Content::LevelFile& level) {
  return level.name == "TestLevel" || level.name == "ThroneLevel";
}

class ListedLevel : public ::testing::TestWithParam<std::string> {
 protected:
  // Each test loads its file anew inside its own body, where GetParam is valid, so a file that
  // fails to load fails under its own test name and leaves the other levels' tests running.
  Content::LevelFile Load() { return Content::LoadLevelFile(Content::LevelsFolder() / GetParam()); }
};

TEST_P(ListedLevel, EachRunnerFindsItsBarricadeAheadOnEveryPlatform) {
  const Content::LevelFile file = Load();
  if (!IsStandIn(file)) {
    EXPECT_GE(file.platforms.size(), 4u);
    EXPECT_LE(file.platforms.size(), 7u);
  }
  UnbornLevel built(Content::LevelTemplate(file));
  const auto holders = built.All<PlatformObjectsHolder>();
  ASSERT_EQ(holders.size(), file.platforms.size());
  const auto units = built.All<BaseUnit>();
  ASSERT_EQ(units.size(), 4u);
  for (std::size_t p = 0; p < holders.size(); ++p) {
    SCOPED_TRACE("platform " + std::to_string(p));
    for (const BaseUnit* unit : units) {
      const Barricade* barricade = holders[p]->GetBarricadeFor(*unit);
      ASSERT_NE(barricade, nullptr) << Core::ToString(unit->Color());
      EXPECT_EQ(barricade->TargetUnitColor(), unit->Color());
      // Straight down the runner's lane, on this platform, before the next holder.
      EXPECT_NEAR(barricade->Position().x, unit->GetTransform().Position().x, 1e-4f);
      EXPECT_GT(barricade->Position().z, Content::PlatformStart(file, static_cast<int>(p)));
      // For the last platform this asks for the start of platform p + 1, one past the last index,
      // so PlatformStart must accept the platform count and give the end of the last platform.
      EXPECT_LT(barricade->Position().z, Content::PlatformStart(file, static_cast<int>(p) + 1));
    }
  }
}

TEST_P(ListedLevel, TheRunnersStartApartInsideTheFirstHolderAndNoShapeStandsInALane) {
  UnbornLevel built(Content::LevelTemplate(Load()));
  const auto units = built.All<BaseUnit>();
  const Box first =
      BoxOf(*built.All<PlatformObjectsHolder>().at(0)->GetSceneObject().GetComponent<Engine::BoxCollider>());
  for (std::size_t i = 0; i < units.size(); ++i) {
    const Vector3 at = units[i]->GetTransform().Position();
    EXPECT_TRUE(first.Contains(at)) << Core::ToString(units[i]->Color());
    // Stopping at j < i compares each pair once and never a runner with itself: four runners make
    // six pairs.
    for (std::size_t j = 0; j < i; ++j) {
      EXPECT_GE((at - units[j]->GetTransform().Position()).Magnitude(), 2.0f * RUNNER_RADIUS);
    }
  }
  for (const auto* collider : built.All<Engine::BoxCollider>()) {
    const std::string& name = collider->GetSceneObject().Name();
    if (name.rfind("Pillar", 0) != 0 && name.rfind("Narrows", 0) != 0) continue;
    const Box box = BoxOf(*collider);
    for (const BaseUnit* unit : units) {
      const float lane = unit->GetTransform().Position().x;
      // Only x matters, because a runner travels the lane lengthwise. A lane at x 1.8 takes up 1.4
      // to 2.2, so a shape must end before 1.4 or begin after 2.2; touching either edge fails.
      EXPECT_TRUE(lane + RUNNER_RADIUS < box.min.x || lane - RUNNER_RADIUS > box.max.x)
          << name << " in a lane";
    }
    for (const auto* item : built.All<Track::GrowItem>()) {
      EXPECT_FALSE(box.Contains(item->GetTransform().Position(), 0.2f)) << name << " covers an item";
    }
  }
}

TEST_P(ListedLevel, SlidesEndInABarricadesTriggerAndEveryVictoryRunEnds) {
  UnbornLevel built(Content::LevelTemplate(Load()));
  const auto barricades = built.All<Barricade>();
  for (const auto* slide : built.All<Actions::ScriptedMountainSlide>()) {
    const Vector3 end = slide->GetContent().to->GetTransform().Position();
    const auto landing = std::find_if(barricades.begin(), barricades.end(),
                                      [&](const Barricade* b) { return BoxOf(TriggerOf(*b)).Contains(end); });
    // Has to stop the test here, because the landing barricade is dereferenced below. The end
    // point must lie inside the trigger box itself, with no margin.
    ASSERT_NE(landing, barricades.end()) << "a slide ends at " << end.x << ", " << end.z << " outside every barricade";
    // It carries the runner of that barricade and nobody else.
    ASSERT_TRUE(slide->GetContent().rider.has_value());
    EXPECT_EQ(*slide->GetContent().rider, (*landing)->TargetUnitColor());
  }
  auto blocks = built.All<Actions::FinishUnitKickScriptedAction>();
  const bool throne = !built.All<Actions::ThroneScriptedAction>().empty();
  // Comparing the two flags for inequality works as an exclusive or: a level with both endings
  // fails, and so does one with neither.
  EXPECT_NE(throne, !blocks.empty()) << "a victory run ends at a throne or a row of blocks, one of them";
  // Adds up all the finish items, the case of a player who misses none, since that is the heaviest
  // one the row of blocks has to stop.
  float itemsWeight = 0.0f;
  for (const auto* item : built.All<Track::FinishGrowItems>())
    itemsWeight += item->AdditiveWeight();
  // A throne level has no blocks, and max_element would then return the end iterator, which must
  // not be dereferenced.
  if (!blocks.empty()) {
    const auto farthest = std::max_element(blocks.begin(), blocks.end(), [](auto* a, auto* b) {
      return a->GetTransform().Position().z < b->GetTransform().Position().z;
    });
    // The block with the greatest z is the last one met. Its weight must be strictly above what
    // the full sum of items can reach; an equal value fails.
    EXPECT_GT((*farthest)->GetContent().specialWeight, Content::ReachableSpecialWeight(itemsWeight));
  }
}

INSTANTIATE_TEST_SUITE_P(LevelsJson, ListedLevel, ::testing::ValuesIn(ListedLevels()), [](const auto& info) {
  // Cuts at the first dot; with no dot, find returns npos and the whole text is kept. A file
  // my-level.json at index 2 becomes my_level_2.
  std::string name = info.param.substr(0, info.param.find('.'));
  // GoogleTest names allow only letters, digits and underscores. The cast is needed because
  // isalnum is undefined for negative char values, which bytes outside ASCII can be.
  for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  // The index keeps names unique when two files come out the same after the replacement, as
  // a-b.json and a_b.json would.
  return name + "_" + std::to_string(info.index);
});

// Across the whole set: the game shows every barricade kind, a broken-wall row, the lift, a slide
// and a throne somewhere.
TEST(LevelSet, TheListedLevelsTogetherHoldEveryKindOfPiece) {
  const std::vector<Content::LevelFile> levels =
      Content::LoadLevelList(Content::LevelsFolder() / "levels.json");
  std::set<BarricadeType> kinds;
  bool elevator = false, slide = false, throne = false;
  for (const Content::LevelFile& level : levels) {
    for (const auto& platform : level.platforms) {
      for (const auto& barricade : platform.barricades) kinds.insert(barricade.kind);
    }
    elevator |= level.elevator.has_value();
    slide |= !level.slides.empty();
    // A finish without blocks is counted as a throne.
    throne |= level.finish.blocks.empty();
  }
  // The set drops repeats, so its size equals the number of named kinds only when each kind
  // appears at least once across the levels.
  EXPECT_EQ(kinds.size(), Core::BARRICADE_TYPE_NAMES.size());
  EXPECT_TRUE(kinds.contains(BarricadeType::BrokenWall));
  EXPECT_TRUE(elevator);
  EXPECT_TRUE(slide);
  EXPECT_TRUE(throne);
  // The game plays them as listed, each under its own name.
  const auto& templates = Content::ListedLevelTemplates();
  // Must stop on a mismatch, since the loop below indexes both lists with the same i. The order
  // has to agree as well as the names.
  ASSERT_EQ(templates.size(), levels.size());
  for (std::size_t i = 0; i < levels.size(); ++i) EXPECT_EQ(templates[i].name, levels[i].name);
}

}  // namespace
}  // namespace Tolvane::Testing
