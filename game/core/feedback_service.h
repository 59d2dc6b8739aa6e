#pragma once
// What the game's events ask for to be heard and felt: they name a sound or a pulse, and this
// plays it on whatever devices the program has attached, if the player's settings allow. It lives
// in the project scope, so it outlasts scenes; with a switch off nothing of its kind (music or
// effects) plays, in any scene, until it is switched on again, and the loops still wanted (the main
// screen's music, a barricade's effort) then come back.
//
// It counts what it has played (a loop once each time it starts) and the pulses it has given, for
// the state dump: a request the settings refuse is not counted. Without devices (headless runs,
// tests) it counts the same and plays nothing. Nothing is allocated per request.
#include <array>
#include <functional>

#include "engine/audio/play_params.h"
#include "engine/core/event.h"
#include "game/core/sound_type.h"
#include "game/core/vibration_type.h"

namespace Engine::Audio {
class AudioOutput;
}

namespace Tolvane::Core {

class GameDataRepository;
class PlayerPreferences;
class VibrationDevice;

class FeedbackService {
 public:
  explicit FeedbackService(GameDataRepository& data);
  // With the player's music switch: the music follows it alone and the record's sound switch
  // governs the effects.
  FeedbackService(GameDataRepository& data, PlayerPreferences& preferences);
  FeedbackService(const FeedbackService&) = delete;
  FeedbackService& operator=(const FeedbackService&) = delete;

  // Either may be null. The devices must outlive their attachment: attach nulls before they go.
  // A newly attached sound device starts the loops that are wanted.
  void AttachDevices(Engine::Audio::AudioOutput* audio, VibrationDevice* vibration);

  // A one-shot; a `pitch` of 2 plays it an octave higher.
  void Play(SoundType sound, float pitch = 1.0f);
  // Keeps a looping sound going while `on`; asking for what already holds changes nothing.
  void SetLoop(SoundType sound, bool on);
  bool LoopWanted(SoundType sound) const { return _loops[Index(sound)].wanted; }
  void Vibrate(VibrationType type);
  // The application went to the background, or came back.
  void SetPaused(bool paused);

  int TimesPlayed(SoundType sound) const { return _played[Index(sound)]; }
  int TimesVibrated(VibrationType type) const { return _pulses[static_cast<std::size_t>(type)]; }

 private:
  struct Loop {
    bool wanted = false;
    Engine::Audio::VoiceId voice = 0;
  };

  static std::size_t Index(SoundType sound) { return static_cast<std::size_t>(sound); }
  bool SoundOn() const;
  bool FollowsSoundSetting(SoundType sound) const;
  bool Audible(SoundType sound) const;
  // Brings the wanted loops that `governed` picks in line with what may be heard now.
  void RestartOrStopLoops(const std::function<bool(SoundType)>& governed);
  void StartLoop(SoundType sound);
  void OnSoundSettingChanged();
  void OnMusicSettingChanged();

  GameDataRepository& _data;
  Engine::Audio::AudioOutput* _audio = nullptr;
  VibrationDevice* _vibration = nullptr;
  std::array<int, SOUND_TYPE_COUNT> _played{};
  std::array<int, VIBRATION_TYPE_COUNT> _pulses{};
  std::array<Loop, SOUND_TYPE_COUNT> _loops{};
  bool _soundWasOn = true;
  bool _musicWasOn = true;
  PlayerPreferences* _preferences = nullptr;
  Engine::Connection _soundSetting;
  Engine::Connection _musicSetting;
};

}  // namespace Tolvane::Core
