// The race around the game controller: which template a level number plays, what a win or a loss
// leads to, the loot box at three keys, the two saves, boost, and unloading.
#include "game/flow/game_controller.h"

#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>

#include "engine/ui/pointer_handlers.h"
#include "game/core/scenes_loader.h"
#include "tests/game/game_scene_fixture.h"

namespace Tolvane::Testing {
namespace {

using Core::ScenesLoader;

struct GameControllerTest : GameSceneFixture {
  std::vector<ScreenType> Stack() const { return screens->Stack(); }
  // Start from an empty stack, as the main screen's start button leaves it.
  void StartRace() {
    // `StartRace` hides one screen, so it expects the main screen, or what the last pass left, on
    // top of the stack. `RunLevel` then creates the level and starts it, and one frame passes
    // before a test completes it.
    screens->HideLastScreen();
    controller->RunLevel();
    Frames(1);
  }
  // Reads the level number out of one recorded save, counted from 0 in the order written. A
  // missing save or a record without `Level` makes `at` throw, which fails the test.
  int SavedLevel(std::size_t save) const { return nlohmann::json::parse(store.saves.at(save)).at("Level"); }
};

// The expected names follow (level - 1) mod 3: level 4 gives index 0 and plays L1, level 6 gives
// index 2 and plays L3. `CurrentLevelNumber` still reports 6, not the wrapped number.
TEST_F(GameControllerTest, LevelNumbersPastTheLastTemplateLoopFromTheFirst) {
  struct Case {
    int level;
    const char* templateName;
  };
  // The first element has to name `Case`, because the type of the braced list is deduced from it;
  // the rest are then converted.
  for (const Case c : {Case{1, "L1"}, {2, "L2"}, {3, "L3"}, {4, "L1"}, {6, "L3"}, {7, "L1"}}) {
    data->Level = c.level;
    controller->CreateNewLevel();
    EXPECT_EQ(CurrentLevel().GetSceneObject().Name(), c.templateName) << "level " << c.level;
    EXPECT_EQ(controller->CurrentLevelNumber(), c.level);
    // Unloading destroys the level at the end of a frame, so one frame runs before the next
    // template is tried.
    controller->DeloadCurrentLevel();
    Frames(1);
  }
}

TEST_F(GameControllerTest, APlayerWinAdvancesTheLevelAndABotWinOrNoWinnerFails) {
  struct Case {
    const char* winner;
    int levelAfter;
    ScreenType result;
  };
  for (const Case c : {Case{"player", 6, ScreenType::Victory},
                       {"bot", 5, ScreenType::Failed},
                       {"nobody", 5, ScreenType::Failed}}) {
    // Set again in each pass, because the player's win moves the number on to 6.
    data->Level = 5;
    StartRace();
    const std::string winner = c.winner;
    // A null unit completes the level without a winner, which has to end like a bot's win: the
    // number stays at 5 and the failed screen opens.
    Units::BaseUnit* unit = winner == "player" ? &Player()
                                                 : winner == "bot"  ? &Bot()
                                                                    : nullptr;
    CurrentLevel().CompleteBy(unit);
    EXPECT_EQ(data->Level, c.levelAfter) << c.winner;
    EXPECT_EQ(Stack(), std::vector<ScreenType>{c.result}) << c.winner;
    EXPECT_FALSE(names->IsUpdating());
    screens->HideLastScreen();
    controller->DeloadCurrentLevel();
    Frames(1);
  }
}

TEST_F(GameControllerTest, TheFirstSaveHasTheOldLevelNumberAndTheSecondTheNewOne) {
  data->Level = 3;
  StartRace();
  // Drops whatever was written up to here, so that indexes 0 and 1 are the two saves made by the
  // completion itself.
  store.saves.clear();
  CurrentLevel().CompleteBy(&Player());
  // An assertion that stops the test, as the two reads below need both records.
  ASSERT_EQ(store.saves.size(), 2u);
  EXPECT_EQ(SavedLevel(0), 3);
  EXPECT_EQ(SavedLevel(1), 4);
}

TEST_F(GameControllerTest, OnlyTheFirstCompletionOfALevelCounts) {
  // Two units in the finish in one step, or a throne touched twice.
  StartRace();
  store.saves.clear();
  CurrentLevel().CompleteBy(&Player());
  CurrentLevel().CompleteBy(&Bot());
  CurrentLevel().CompleteBy(&Player());
  // One step up from level 1. Had the third call counted as well, this would be 3 and there would
  // be more than two saves.
  EXPECT_EQ(data->Level, 2);
  EXPECT_EQ(Stack(), std::vector<ScreenType>{ScreenType::Victory});
  EXPECT_EQ(store.saves.size(), 2u);
  // The winner is kept from the first call too, though the bot came after it.
  EXPECT_EQ(CurrentLevel().CompletedUnit(), &Player());
}

TEST_F(GameControllerTest, ThreeKeysOpenTheLootBoxFirstAndTheResultWhenItCloses) {
  for (const bool playerWins : {true, false}) {
    // Set in each pass so that the win and the loss both start from three keys.
    data->Keys.SetValue(3);
    StartRace();
    CurrentLevel().CompleteBy(playerWins ? static_cast<Units::BaseUnit*>(&Player())
                                         : &Bot());
    EXPECT_EQ(Stack(), std::vector<ScreenType>{ScreenType::LootBox});
    // Closing the loot box is what brings up the result. The controller has to remember who won
    // until then, since the outcome was settled before the box opened.
    screens->HideLastScreen();
    EXPECT_EQ(Stack(), std::vector<ScreenType>{playerWins ? ScreenType::Victory : ScreenType::Failed});
    screens->HideLastScreen();
    controller->DeloadCurrentLevel();
    Frames(1);
  }
  // Fewer keys: the result at once.
  data->Keys.SetValue(2);
  StartRace();
  CurrentLevel().CompleteBy(&Bot());
  EXPECT_EQ(Stack(), std::vector<ScreenType>{ScreenType::Failed});
}

// The other side of the loot box rule: a result follows that one type of screen. Closing the
// victory screen must not open another result either, so the stack falls back to the main screen
// it began with.
TEST_F(GameControllerTest, ClosingAnyScreenButTheLootBoxOpensNoResult) {
  for (const ScreenType type : {ScreenType::Settings, ScreenType::SkinGift, ScreenType::Victory}) {
    screens->ShowScreen(type);
    screens->HideLastScreen();
    EXPECT_EQ(Stack(), std::vector<ScreenType>{ScreenType::Main}) << ToString(type);
  }
}

TEST_F(GameControllerTest, BoostSetsThePlayersWeightBeforeTheRaceStarts) {
  screens->HideLastScreen();
  controller->RunLevelWithBoost();
  // The watcher reads the weight inside the level's start signal. A boost applied after the signal
  // would leave 0 here, even if the player ended up at 0.5.
  auto& watcher = *CurrentLevel().GetSceneObject().GetComponentInChildren<StartWatcher>();
  EXPECT_FLOAT_EQ(watcher.weightAtStart, 0.5f);
  EXPECT_TRUE(Player().IsActive());
  EXPECT_TRUE(names->IsUpdating());
  controller->DeloadCurrentLevel();
  Frames(1);
  controller->RunLevel();
  // The boost belongs to one run and isn't carried into the next level. As the watcher begins at
  // -1, a reading of 0 also proves that the signal was sent.
  EXPECT_FLOAT_EQ(CurrentLevel().GetSceneObject().GetComponentInChildren<StartWatcher>()->weightAtStart,
                  0.0f);
}

TEST_F(GameControllerTest, ANewRaceResetsTheCountersAndTheUnitsJoinItOnStart) {
  // Leftovers of an earlier race, planted so that the resets below have something to clear.
  LevelData().EarnedMoney = 70;
  LevelData().CompletedPlatformsCount = 4;
  controller->CreateNewLevel();
  EXPECT_EQ(LevelData().EarnedMoney, 0);
  EXPECT_EQ(LevelData().CompletedPlatformsCount, 0);
  EXPECT_EQ(LevelData().Multiplier, 1);
  // Creating a level doesn't start it: the units stay inactive until `Run`.
  EXPECT_FALSE(Player().IsActive());
  EXPECT_FALSE(CurrentLevel().IsRunning());
  CurrentLevel().Run();
  EXPECT_TRUE(Player().IsActive());
  EXPECT_TRUE(Bot().IsActive());
  // The first to finish stays in the race; everybody else stops.
  CurrentLevel().OnSomeUnitFinished(&Bot());
  EXPECT_FALSE(Player().IsActive());
  EXPECT_TRUE(Bot().IsActive());
}

TEST_F(GameControllerTest, UnloadingDeactivatesAtOnceAndDestroysAtTheFrameEnd) {
  controller->DeloadCurrentLevel();  // no level yet: nothing happens
  controller->CreateNewLevel();
  // A `Ref` turns false when its object is destroyed, so it can still be tested after the frame
  // below. A plain reference would dangle there.
  Engine::Ref<Units::Level> level = &CurrentLevel();
  controller->DeloadCurrentLevel();
  // Still readable here, because the destruction waits for the end of the frame.
  EXPECT_FALSE(level->GetSceneObject().ActiveSelf());
  controller->DeloadCurrentLevel();  // already on its way: nothing more
  Frames(1);
  EXPECT_FALSE(level);
  EXPECT_EQ(controller->CurrentLevel(), nullptr);
  controller->DeloadCurrentLevel();
}

TEST_F(GameControllerTest, TwoLevelsAliveAtOnceKeepTheirOwnScopes) {
  controller->CreateNewLevel();
  // Taken before the second level exists. From then on `CurrentLevel` and `Player` lead to the new
  // level, so the old one can be reached through these references alone.
  Units::Level& first = CurrentLevel();
  auto& firstPlayer = Player();
  data->Level = 2;
  controller->CreateNewLevel();
  Units::Level& second = CurrentLevel();
  ASSERT_NE(&first, &second);
  second.RunWithBoost();
  EXPECT_TRUE(Player().IsActive());
  EXPECT_FLOAT_EQ(Player().Weight(), 0.5f);
  // The other level's units heard nothing, and its player kept its weight.
  EXPECT_FALSE(firstPlayer.IsActive());
  EXPECT_FLOAT_EQ(firstPlayer.Weight(), 0.0f);
}

TEST_F(GameControllerTest, ALevelNumberBelowOnePlaysTheFirstTemplate) {
  // Zero can't go through the plain wrap: (0 - 1) % 3 is -1 in C++, an index before the first
  // template.
  data->Level = 0;
  controller->CreateNewLevel();
  EXPECT_EQ(CurrentLevel().GetSceneObject().Name(), "L1");
}

struct NoLevelsTest : GameControllerTest {
  void SetUp() override {
    // The base `SetUp` loads the scene, and `Build` hands `levels` to the controller on the way,
    // so the list has to be emptied first.
    levels.clear();
    GameControllerTest::SetUp();
  }
};

TEST_F(NoLevelsTest, WithoutTemplatesNoRaceStarts) {
  screens->HideLastScreen();
  controller->RunLevel();
  controller->RunLevelWithBoost();
  // Asks the controller directly, since the fixture's `CurrentLevel` dereferences the pointer and
  // must not be called without a level.
  EXPECT_EQ(controller->CurrentLevel(), nullptr);
  EXPECT_FALSE(names->IsUpdating());
}

TEST_F(GameControllerTest, TheLevelNumberStopsAtTheLargestInt) {
  data->Level = std::numeric_limits<int>::max();
  // One more than the largest int would be signed overflow, which is undefined, so the number has
  // to stay where it is.
  controller->IncreaseLevelNumber();
  EXPECT_EQ(data->Level, std::numeric_limits<int>::max());
}

TEST_F(GameControllerTest, TheSceneScopeHandsOutItsServices) {
  Engine::Container& scope = *world.ActiveScene().GetContainer();
  auto& input = scope.Resolve<Core::PlayerInput>();
  // Compared as interface pointers: a base inside the input object may lie at another address than
  // the object itself. All three handlers have to be the one `PlayerInput`.
  EXPECT_EQ(&scope.Resolve<Engine::IBeginDragHandler>(), static_cast<Engine::IBeginDragHandler*>(&input));
  EXPECT_EQ(&scope.Resolve<Engine::IDragHandler>(), static_cast<Engine::IDragHandler*>(&input));
  EXPECT_EQ(&scope.Resolve<Engine::IEndDragHandler>(), static_cast<Engine::IEndDragHandler*>(&input));
  EXPECT_EQ(&scope.Resolve<Flow::GameController>(), controller);
  EXPECT_EQ(&scope.Resolve<Core::GameDataRepository>(), data);
  // A fresh race-counter holder for every load of the scene.
  EXPECT_EQ(LevelData().Multiplier, 0);
}

TEST(ScenesLoader, GameIsBuildIndexZeroAndEveryOtherValueTheShop) {
  EXPECT_EQ(ScenesLoader::BuildIndex(ScenesLoader::Scene::Game), 0);
  EXPECT_EQ(ScenesLoader::BuildIndex(ScenesLoader::Scene::Shop), 1);
  EXPECT_EQ(ScenesLoader::BuildIndex(static_cast<ScenesLoader::Scene>(7)), 1);
}

// Restart makes the level again from its start the way it was started; home unloads it. Neither
// pays, advances the level or saves, and once the level is completed neither does anything.
TEST_F(GameControllerTest, RestartAndLeaveDropTheRaceWithoutPayingOrAdvancing) {
  for (const bool boosted : {false, true}) {
    data->Level = 2;
    screens->HideLastScreen();
    if (boosted) {
      controller->RunLevelWithBoost();
    } else {
      controller->RunLevel();
    }
    Frames(1);
    // Neither 0 nor 0.5, so a weight carried over the restart would show in both passes.
    Player().SetWeight(0.9f);
    LevelData().EarnedMoney = 40;
    LevelData().CompletedPlatformsCount = 1;
    // The old level lives until the frame ends, so the new one can't have been given the same
    // address and comparing the pointers is meaningful.
    const Units::Level* before = controller->CurrentLevel();
    const std::size_t saves = store.saves.size();

    controller->RestartLevel();
    ASSERT_NE(controller->CurrentLevel(), before);
    EXPECT_EQ(CurrentLevel().GetSceneObject().Name(), "L2");
    EXPECT_TRUE(controller->IsRaceRunning());
    EXPECT_FLOAT_EQ(Player().Weight(), boosted ? 0.5f : 0.0f) << "started as before";
    EXPECT_EQ(LevelData().EarnedMoney, 0);
    EXPECT_EQ(LevelData().CompletedPlatformsCount, 0);
    Frames(1);
    EXPECT_EQ(world.FindAll<Units::Level>().size(), 1u) << "the old level is gone";

    // Earned again after the restart, so that leaving has its own amount to drop: the counter
    // returns to 0 and `Money` gets nothing.
    LevelData().EarnedMoney = 30;
    controller->LeaveLevel();
    Frames(1);
    EXPECT_EQ(controller->CurrentLevel(), nullptr);
    EXPECT_EQ(LevelData().EarnedMoney, 0);
    EXPECT_EQ(data->Money.Value(), 0);
    EXPECT_EQ(data->Level, 2);
    EXPECT_EQ(store.saves.size(), saves);
  }

  StartRace();
  CurrentLevel().CompleteBy(&Player());
  // With the level completed, both calls must leave it alone: it stays the current level and isn't
  // queued for destruction.
  const Units::Level* completed = controller->CurrentLevel();
  controller->RestartLevel();
  controller->LeaveLevel();
  EXPECT_EQ(controller->CurrentLevel(), completed);
  EXPECT_FALSE(CurrentLevel().GetSceneObject().IsDestroyPending());
}

}  // namespace
}  // namespace Tolvane::Testing
