/*
 * Turns requests for sounds and pulses into device calls. A request is checked against the
 * player's settings, then counted, and only then sent to a device if one is attached. A loop is
 * held as a wish and a voice: the wish outlasts a muted setting or a change of device, and
 * AttachDevices and the two setting handlers use it to start the sound again.
 */
#include "game/core/feedback_service.h"

#include "engine/audio/audio_output.h"
#include "game/core/game_data_repository.h"
#include "game/core/player_preferences.h"
#include "game/core/vibration_device.h"

namespace Tolvane::Core {
namespace {

struct PulseShape {
  float strength;
  int milliseconds;
};

// Short and light: a knock-down is felt most, a kick of one's own a little.
constexpr std::array<PulseShape, VIBRATION_TYPE_COUNT> PULSES{{
    {0.5f, 40},   // Kick
    {0.8f, 120},  // KnockDown
    {0.4f, 60},   // FullWeight
    {0.6f, 80},   // WheelStop
}};

Engine::Audio::Group GroupOf(SoundType sound) {
  return sound == SoundType::MainMusic ? Engine::Audio::Group::Music : Engine::Audio::Group::Effects;
}

}  // namespace

// _data is declared before _soundWasOn and so is set first, which SoundOn() relies on here.
FeedbackService::FeedbackService(GameDataRepository& data) : _data(data), _soundWasOn(SoundOn()) {
  _soundSetting = _data.SettingsSound.Changed.Connect([this] { OnSoundSettingChanged(); });
}

FeedbackService::FeedbackService(GameDataRepository& data, PlayerPreferences& preferences)
    : FeedbackService(data) {
  _preferences = &preferences;
  // Taking the present value means that a later notification acts only if the switch has really
  // changed.
  _musicWasOn = preferences.Music.Value();
  _musicSetting = preferences.Music.Changed.Connect([this] { OnMusicSettingChanged(); });
}

bool FeedbackService::SoundOn() const { return _data.SettingsSound.Value(); }

bool FeedbackService::FollowsSoundSetting(SoundType sound) const {
  // With the player's own music switch the record's sound switch governs the effects alone.
  return GroupOf(sound) != Engine::Audio::Group::Music || !_preferences;
}

// _preferences needs no null check here: FollowsSoundSetting returns false only when it is set.
bool FeedbackService::Audible(SoundType sound) const {
  return FollowsSoundSetting(sound) ? SoundOn() : _preferences->Music.Value();
}

void FeedbackService::AttachDevices(Engine::Audio::AudioOutput* audio, VibrationDevice* vibration) {
  _vibration = vibration;
  if (audio == _audio) return;
  if (_audio) _audio->StopAll();
  _audio = audio;
  // Voice ids belong to the device that gave them, so none may be carried over to the next one.
  for (Loop& loop : _loops) loop.voice = 0;
  if (!_audio) return;
  for (std::size_t i = 0; i < _loops.size(); ++i) {
    // This start is not counted: the loop was counted when it became audible, with or without a
    // device.
    if (_loops[i].wanted && Audible(static_cast<SoundType>(i))) StartLoop(static_cast<SoundType>(i));
  }
}

void FeedbackService::Play(SoundType sound, float pitch) {
  // A negative value wraps to a huge index, so this one comparison refuses it before the arrays
  // are touched.
  if (Index(sound) >= SOUND_TYPE_COUNT || !Audible(sound)) return;
  ++_played[Index(sound)];
  if (!_audio) return;
  Engine::Audio::PlayParams params;
  params.pitch = pitch;
  params.group = GroupOf(sound);
  _audio->Play(static_cast<int>(sound), params);
}

void FeedbackService::SetLoop(SoundType sound, bool on) {
  if (Index(sound) >= SOUND_TYPE_COUNT) return;
  Loop& loop = _loops[Index(sound)];
  if (loop.wanted == on) return;
  loop.wanted = on;
  if (!on) {
    if (_audio && loop.voice != 0) _audio->Stop(loop.voice);
    loop.voice = 0;
    return;
  }
  // The wish is already stored, so a muted loop is started, and first counted, by
  // RestartOrStopLoops once its setting comes on.
  if (!Audible(sound)) return;
  ++_played[Index(sound)];
  StartLoop(sound);
}

void FeedbackService::StartLoop(SoundType sound) {
  if (!_audio) return;
  Engine::Audio::PlayParams params;
  params.loop = true;
  params.group = GroupOf(sound);
  _loops[Index(sound)].voice = _audio->Play(static_cast<int>(sound), params);
}

void FeedbackService::OnSoundSettingChanged() {
  // Writing the setting notifies even when it keeps its value; only a real change matters.
  const bool on = SoundOn();
  if (on == _soundWasOn) return;
  _soundWasOn = on;
  // Without a separate music switch this setting governs every sound, so StopAll can also cut
  // one-shots, whose voices are not kept here. The wishes stay, ready for the setting to come back
  // on.
  if (!on && !_preferences) {
    if (_audio) _audio->StopAll();
    for (Loop& loop : _loops) loop.voice = 0;
    return;
  }
  RestartOrStopLoops([this](SoundType sound) { return FollowsSoundSetting(sound); });
}

void FeedbackService::OnMusicSettingChanged() {
  const bool on = _preferences->Music.Value();
  if (on == _musicWasOn) return;
  _musicWasOn = on;
  RestartOrStopLoops([this](SoundType sound) { return !FollowsSoundSetting(sound); });
}

void FeedbackService::RestartOrStopLoops(const std::function<bool(SoundType)>& governed) {
  for (std::size_t i = 0; i < _loops.size(); ++i) {
    const auto sound = static_cast<SoundType>(i);
    Loop& loop = _loops[i];
    if (!governed(sound) || !loop.wanted) continue;
    if (!Audible(sound)) {
      if (_audio && loop.voice != 0) _audio->Stop(loop.voice);
      loop.voice = 0;
    } else if (loop.voice == 0) {
      // Voice 0 means that the loop is not sounding, so this is a new start and counts as one; a
      // loop already running is left alone.
      ++_played[i];
      StartLoop(sound);
    }
  }
}

void FeedbackService::Vibrate(VibrationType type) {
  const auto index = static_cast<std::size_t>(type);
  // The index is checked before it reaches _pulses and PULSES, which both have
  // VIBRATION_TYPE_COUNT entries.
  if (index >= VIBRATION_TYPE_COUNT || !_data.SettingsVibration.Value()) return;
  ++_pulses[index];
  if (_vibration) _vibration->Pulse(PULSES[index].strength, PULSES[index].milliseconds);
}

void FeedbackService::SetPaused(bool paused) {
  if (_audio) _audio->SetPaused(paused);
}

}  // namespace Tolvane::Core
