/*
 * Drives FeedbackService against fake devices and checks which sound and vibration requests reach
 * them and which are merely counted. Settings changed through the repository's observable values,
 * or through the player preferences, act on the service at once, without a further call. The
 * fixture chains an in-memory store, the repository, the service and both fakes; tests that need
 * saved settings or a separate music switch build the same chain by hand. Loops are remembered as
 * wanted, so they can start later, when a device is attached or a switch is turned on, whereas a
 * one-shot that could not sound is gone.
 */
#include "game/core/feedback_service.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/storage/memory_preference_store.h"
#include "game/core/game_data_repository.h"
#include "game/core/player_preferences.h"
#include "game/core/vibration_device.h"

namespace Tolvane::Core {
namespace {

using Engine::Audio::Group;
using Engine::Audio::PlayParams;
using Engine::Audio::VoiceId;

// Records what reaches the device, and which voices are playing.
struct FakeAudio : Engine::Audio::AudioOutput {
  struct Played {
    int sound;
    PlayParams params;
    VoiceId voice;
  };
  std::vector<Played> played;
  std::vector<VoiceId> stopped;
  int stopAlls = 0;
  // Empty until the first SetPaused call, so a comparison with false also fails when the call
  // never came.
  std::optional<bool> paused;

  VoiceId Play(int sound, const PlayParams& params) override {
    // Voices are numbered from 1: the first play finds an empty list and gets 1, the third gets 3.
    // Nothing removes entries from the list, so a number in `stopped` points to exactly one play.
    const auto voice = static_cast<VoiceId>(played.size() + 1);
    played.push_back({sound, params, voice});
    return voice;
  }
  void Stop(VoiceId voice) override { stopped.push_back(voice); }
  void StopAll() override { ++stopAlls; }
  void SetGroupVolume(Group, float) override {}
  void SetPaused(bool p) override { paused = p; }
};

struct FakeMotor : VibrationDevice {
  std::vector<std::pair<float, int>> pulses;
  void Pulse(float strength, int milliseconds) override { pulses.emplace_back(strength, milliseconds); }
};

struct FeedbackServiceTest : ::testing::Test {
  // The order of these members matters: the store is passed to the repository's constructor and
  // the repository to the service's, so each must exist before the next.
  Engine::MemoryPreferenceStore store;
  GameDataRepository data{store};
  FeedbackService feedback{data};
  FakeAudio audio;
  FakeMotor motor;

  void SetUp() override { feedback.AttachDevices(&audio, &motor); }
};

TEST_F(FeedbackServiceTest, AOneShotIsCountedAndPlayedInItsGroup) {
  feedback.Play(SoundType::GrowItemEaten, 1.3f);
  feedback.Play(SoundType::Coin);
  ASSERT_EQ(audio.played.size(), 2u);
  EXPECT_EQ(audio.played[0].sound, static_cast<int>(SoundType::GrowItemEaten));
  EXPECT_FLOAT_EQ(audio.played[0].params.pitch, 1.3f);
  EXPECT_FALSE(audio.played[0].params.loop);
  EXPECT_EQ(audio.played[1].params.group, Group::Effects);
  EXPECT_EQ(feedback.TimesPlayed(SoundType::Coin), 1);
  EXPECT_EQ(feedback.TimesPlayed(SoundType::Key), 0);
}

TEST_F(FeedbackServiceTest, ALoopStartsOnceAndStopsItsOwnVoice) {
  // The second request finds the loop already wanted and neither plays nor counts again. The same
  // holds for the second switch-off below, which must not stop the voice twice.
  feedback.SetLoop(SoundType::MainMusic, true);
  feedback.SetLoop(SoundType::MainMusic, true);
  ASSERT_EQ(audio.played.size(), 1u);
  EXPECT_TRUE(audio.played[0].params.loop);
  EXPECT_EQ(audio.played[0].params.group, Group::Music);
  EXPECT_EQ(feedback.TimesPlayed(SoundType::MainMusic), 1);
  feedback.SetLoop(SoundType::MainMusic, false);
  feedback.SetLoop(SoundType::MainMusic, false);
  EXPECT_EQ(audio.stopped, std::vector<VoiceId>{audio.played[0].voice});
  EXPECT_FALSE(feedback.LoopWanted(SoundType::MainMusic));
}

TEST_F(FeedbackServiceTest, SoundOffSilencesAtOnceRefusesAndComesBackWithTheLoopsStillWanted) {
  feedback.SetLoop(SoundType::MainMusic, true);
  data.SettingsSound.SetValue(false);
  EXPECT_EQ(audio.stopAlls, 1);
  feedback.Play(SoundType::ButtonTap);
  // A loop asked for and given up while sound is off leaves nothing wanted, so it must not start
  // when sound returns; that is why two plays are expected below, not three.
  feedback.SetLoop(SoundType::BarricadeEffort, true);
  feedback.SetLoop(SoundType::BarricadeEffort, false);
  data.SettingsSound.SetValue(false);  // written again unchanged: nothing more happens
  EXPECT_EQ(audio.played.size(), 1u) << "nothing reaches the device while sound is off";
  EXPECT_EQ(feedback.TimesPlayed(SoundType::ButtonTap), 0) << "a refused request is not counted";
  EXPECT_EQ(feedback.TimesPlayed(SoundType::BarricadeEffort), 0);
  EXPECT_EQ(audio.stopAlls, 1);

  data.SettingsSound.SetValue(true);
  ASSERT_EQ(audio.played.size(), 2u);
  EXPECT_EQ(audio.played[1].sound, static_cast<int>(SoundType::MainMusic));
  // The restart counts as a play of its own: one for the first start, one for the return of sound.
  EXPECT_EQ(feedback.TimesPlayed(SoundType::MainMusic), 2);
  feedback.SetLoop(SoundType::MainMusic, false);
  // Only voice 2 is listed, since voice 1 was silenced through StopAll, which the fake counts
  // separately.
  EXPECT_EQ(audio.stopped, std::vector<VoiceId>{audio.played[1].voice}) << "the new voice, not the old";
}

TEST_F(FeedbackServiceTest, AttachingLateStartsWhatIsWantedAndDetachingSilences) {
  // Taking the devices away silences the outgoing one first; nothing is playing yet, and StopAll
  // is still expected.
  feedback.AttachDevices(nullptr, nullptr);
  EXPECT_EQ(audio.stopAlls, 1);
  feedback.SetLoop(SoundType::MainMusic, true);
  feedback.Play(SoundType::Coin);
  EXPECT_EQ(feedback.TimesPlayed(SoundType::Coin), 1) << "counted without a device too";
  EXPECT_TRUE(audio.played.empty());
  feedback.AttachDevices(&audio, &motor);
  // The coin was counted while no device was there but is not played afterwards, so the single
  // entry is the loop.
  ASSERT_EQ(audio.played.size(), 1u);
  EXPECT_TRUE(audio.played[0].params.loop);
  EXPECT_EQ(feedback.TimesPlayed(SoundType::MainMusic), 1) << "the same request, not a new one";
}

TEST_F(FeedbackServiceTest, VibrationIsGivenOnlyWhileItsSettingIsOn) {
  // The refusals below mean something only if the setting starts out off.
  ASSERT_FALSE(data.SettingsVibration.Value()) << "off for a new game";
  feedback.Vibrate(VibrationType::Kick);
  EXPECT_TRUE(motor.pulses.empty());
  EXPECT_EQ(feedback.TimesVibrated(VibrationType::Kick), 0);

  data.SettingsVibration.SetValue(true);
  feedback.Vibrate(VibrationType::Kick);
  feedback.Vibrate(VibrationType::KnockDown);
  ASSERT_EQ(motor.pulses.size(), 2u);
  EXPECT_LT(motor.pulses[0].first, motor.pulses[1].first) << "a knock-down is felt more than a kick";
  for (const auto& [strength, ms] : motor.pulses) {
    EXPECT_GT(strength, 0.0f);
    EXPECT_LE(strength, 1.0f);
    EXPECT_GT(ms, 0);
    EXPECT_LE(ms, 200) << "pulses are short";
  }
  EXPECT_EQ(feedback.TimesVibrated(VibrationType::KnockDown), 1);

  // Sound goes off while vibration stays on, so this pulse must still reach the motor as the third
  // one.
  data.SettingsSound.SetValue(false);
  feedback.Vibrate(VibrationType::WheelStop);
  EXPECT_EQ(motor.pulses.size(), 3u) << "sound and vibration are set apart";
  feedback.AttachDevices(&audio, nullptr);
  feedback.Vibrate(VibrationType::WheelStop);
  // One of the two was felt and the other was requested after the motor was taken away; both count
  // because the setting is on.
  EXPECT_EQ(feedback.TimesVibrated(VibrationType::WheelStop), 2) << "counted where no motor exists";
}

TEST_F(FeedbackServiceTest, PausingTheApplicationPausesTheDevice) {
  feedback.SetPaused(true);
  EXPECT_EQ(audio.paused, true);
  feedback.SetPaused(false);
  EXPECT_EQ(audio.paused, false);
}

TEST(FeedbackServiceRestart, SoundSwitchedOffStaysOffThroughTheSavedRecord) {
  Engine::MemoryPreferenceStore store;
  {
    // This repository ends with its block, so the settings can reach the next one only through the
    // store.
    GameDataRepository data(store);
    data.SettingsSound.SetValue(false);
    data.SettingsVibration.SetValue(true);
    data.SaveToPlayerPrefs();
  }
  GameDataRepository data(store);
  data.LoadFromPlayerPrefs();
  // The service is built after the settings were loaded, so it has to read their current values
  // rather than wait for a change.
  FeedbackService feedback(data);
  FakeAudio audio;
  FakeMotor motor;
  feedback.AttachDevices(&audio, &motor);
  feedback.SetLoop(SoundType::MainMusic, true);
  feedback.Play(SoundType::Victory);
  feedback.Vibrate(VibrationType::FullWeight);
  EXPECT_TRUE(audio.played.empty());
  EXPECT_EQ(motor.pulses.size(), 1u);
  data.SettingsSound.SetValue(true);
  // Only the loop begins. The Victory request made while sound was off was refused and is not
  // played late.
  EXPECT_EQ(audio.played.size(), 1u) << "switched on, the music the screen wants begins";
}

// The music switch kept beside the record: off silences the music only, on brings it back while
// it is wanted, and the record's sound switch then governs the effects alone.
TEST(FeedbackServiceMusicTest, TheMusicSwitchSilencesOnlyTheMusic) {
  Engine::MemoryPreferenceStore store;
  GameDataRepository data{store};
  PlayerPreferences preferences{store};
  // Given the preferences as well, the service splits its switches: the music follows
  // `preferences.Music` and is stopped by its own voice, where the one-argument form silences
  // everything with StopAll.
  FeedbackService feedback{data, preferences};
  FakeAudio audio;
  feedback.AttachDevices(&audio, nullptr);
  feedback.SetLoop(SoundType::MainMusic, true);
  ASSERT_EQ(audio.played.size(), 1u);

  preferences.Music.SetValue(false);
  EXPECT_EQ(audio.stopped, std::vector<VoiceId>{audio.played[0].voice});
  feedback.Play(SoundType::ButtonTap);
  EXPECT_EQ(feedback.TimesPlayed(SoundType::ButtonTap), 1) << "effects still play";
  preferences.Music.SetValue(false);  // written again unchanged
  // Dropping and renewing the wish while the music is off plays nothing, but leaves the loop
  // wanted for the moment the switch comes back on.
  feedback.SetLoop(SoundType::MainMusic, false);
  feedback.SetLoop(SoundType::MainMusic, true);
  EXPECT_EQ(feedback.TimesPlayed(SoundType::MainMusic), 1) << "asked for while off, not played";

  data.SettingsSound.SetValue(false);
  preferences.Music.SetValue(true);
  EXPECT_EQ(feedback.TimesPlayed(SoundType::MainMusic), 2) << "the effects' switch leaves the music alone";
  EXPECT_EQ(audio.played.back().sound, static_cast<int>(SoundType::MainMusic));
  feedback.Play(SoundType::ButtonTap);
  EXPECT_EQ(feedback.TimesPlayed(SoundType::ButtonTap), 1) << "effects off";
  EXPECT_EQ(audio.stopAlls, 0) << "switching the effects off does not cut the music";

  // No device is attached to this second service, so the result shows in its play count alone.
  FeedbackService afterRestart{data, preferences};
  preferences.Music.SetValue(false);
  afterRestart.SetLoop(SoundType::MainMusic, true);
  EXPECT_EQ(afterRestart.TimesPlayed(SoundType::MainMusic), 0) << "the stored switch holds from the start";
}

}  // namespace
}  // namespace Tolvane::Core

namespace Tolvane::Core {
namespace {

// With both switches, an effect loop follows the effects' switch and the music runs on through it.
TEST(FeedbackServiceMusicTest, TheEffectsSwitchStopsAndRestartsOnlyEffectLoops) {
  Engine::MemoryPreferenceStore store;
  GameDataRepository data{store};
  PlayerPreferences preferences{store};
  FeedbackService feedback{data, preferences};
  FakeAudio audio;
  feedback.AttachDevices(&audio, nullptr);
  feedback.SetLoop(SoundType::MainMusic, true);
  feedback.SetLoop(SoundType::BarricadeEffort, true);
  // Entry 0 is the music with voice 1 and entry 1 the effort loop with voice 2. Switching effects
  // off must stop voice 2 alone, and switching them on adds the effort loop as a third play.
  ASSERT_EQ(audio.played.size(), 2u);
  data.SettingsSound.SetValue(false);
  EXPECT_EQ(audio.stopped, std::vector<VoiceId>{audio.played[1].voice});
  data.SettingsSound.SetValue(true);
  ASSERT_EQ(audio.played.size(), 3u);
  EXPECT_EQ(audio.played[2].sound, static_cast<int>(SoundType::BarricadeEffort));
  EXPECT_EQ(feedback.TimesPlayed(SoundType::MainMusic), 1) << "the music never stopped";
}

}  // namespace
}  // namespace Tolvane::Core
