// The game's sound through a real SDL device (SDL's dummy driver, which every machine has).
#include "app/desktop/sdl_audio.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "content/game_content.h"
#include "engine/di/container.h"
#include "engine/di/injection_setup.h"
#include "engine/storage/memory_preference_store.h"
#include "game/core/game_data_repository.h"
#include "tests/app/offscreen_fixture.h"

namespace Tolvane::App::Testing {
namespace {

struct SdlAudioTest : OffscreenTest {
  Engine::MemoryPreferenceStore store;

  // Set before the game opens, since SDL reads the variable when its audio starts.
  void SetUp() override { ::setenv("SDL_AUDIODRIVER", "dummy", 1); }
  // The order matters: the saved setting is written and the store bound before the game loads, so
  // the game finds its sound setting there, and the front end opens last.
  void OpenGame(bool sound) {
    store.SetString(Core::GameDataRepository::PP_SAVE_DATA_KEY,
                    sound ? R"({"SettingsSound":true})" : R"({"SettingsSound":false})");
    Engine::SetUpInjection(world).BindInstance<Engine::PreferenceStore>(store);
    Content::LoadGame(world);
    Open();
  }
  // Steps until the device is open, for a few seconds at most: the sounds are made meanwhile.
  bool StepUntilOpen() {
    // The steady clock keeps the ten-second limit independent of changes to the system time.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!runner->Audio().DeviceOpen() && std::chrono::steady_clock::now() < end) {
      runner->Step();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Asks again after the loop, so a device opened by the very last step still counts and a
    // timeout gives false.
    return runner->Audio().DeviceOpen();
  }
};

TEST_F(SdlAudioTest, TheMusicIsHeardOnceTheFirstFrameIsShownAndPausesWithTheApplication) {
  OpenGame(true);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "nothing opens before the first frame";
  // Fatal, because the pause checks mean nothing without an open device.
  ASSERT_TRUE(StepUntilOpen());
  EXPECT_GT(runner->Audio().SynthesisMilliseconds(), 0.0);
  EXPECT_TRUE(runner->Audio().DevicePlaying());
  world.NotifyApplicationPause(true);
  EXPECT_FALSE(runner->Audio().DevicePlaying());
  world.NotifyApplicationPause(false);
  EXPECT_TRUE(runner->Audio().DevicePlaying());
}

TEST_F(SdlAudioTest, WithSoundOffNoDeviceIsOpened) {
  OpenGame(false);
  // Goes well past the first frame, after which the device may open.
  Draw(20);
  EXPECT_FALSE(runner->Audio().DeviceOpen());
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

}  // namespace
}  // namespace Tolvane::App::Testing
