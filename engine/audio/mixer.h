#pragma once
// Mixes many voices of prepared sounds into the output, on the audio thread. The game thread
// only sends commands (play, stop, volume) through a lock-free queue; the audio thread applies
// them at the start of each Mix. Nothing is allocated once the mixer exists.
//
// Every change of level is a ramp, so nothing clicks: a voice fades in and out, a volume change
// glides, and a voice taken for a new sound when all are busy fades out first. The sum is
// softly limited, so however many voices play the output stays inside -1..1.
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/audio/command_queue.h"
#include "engine/audio/play_params.h"
#include "engine/audio/sound_buffer.h"

namespace Engine::Audio {

class Mixer {
 public:
  static constexpr int VoiceCount = 24;
  // Frames a ramp over the whole range 0..1 takes (about 6 ms); shorter changes take less.
  static constexpr int RampFrames = 256;
  static constexpr std::size_t QueueCapacity = 512;
  // Below this the sum passes unchanged; above it is bent smoothly towards 1.
  static constexpr float LimitKnee = 0.75f;

  Mixer();
  Mixer(const Mixer&) = delete;
  Mixer& operator=(const Mixer&) = delete;

  // --- Game thread. ---
  // Queues `sound` to start; it must outlive its voice, and an empty one never sounds. 0 when
  // the queue is full.
  VoiceId Play(const SoundBuffer& sound, const PlayParams& params);
  void Stop(VoiceId voice);
  void StopAll();
  void SetVolume(VoiceId voice, float volume);
  void SetGroupVolume(Group group, float volume);

  // --- Audio thread. ---
  // Applies the queued commands, then writes `out.size() / channels` frames, the same sample on
  // every channel.
  void Mix(std::span<float> out, int channels);
  // Whether the voice is still heard (fading counts). For the audio thread, and tests that mix
  // on their own thread.
  bool Sounding(VoiceId voice) const;
  int SoundingCount() const;

 private:
  enum class CommandType : std::uint8_t { Play, Stop, StopAll, SetVolume, SetGroupVolume };
  struct Command {
    CommandType type = CommandType::Play;
    VoiceId voice = 0;
    const SoundBuffer* sound = nullptr;
    PlayParams params;
  };
  struct Start {
    VoiceId id = 0;
    const SoundBuffer* sound = nullptr;
    PlayParams params;
  };
  struct Voice {
    VoiceId id = 0;  // 0: free
    const SoundBuffer* sound = nullptr;
    PlayParams params;
    double position = 0.0;
    float gain = 0.0f;
    float target = 0.0f;
    bool stopping = false;  // ends when it has faded out
    std::uint64_t started = 0;
    // A sound waiting for this voice to fade out, because every voice was busy.
    Start next;
  };
  struct Ramp {
    float gain = 1.0f;
    float target = 1.0f;
  };
  static constexpr int BlockFrames = 256;

  void Apply(const Command& command);
  void StartVoice(const Start& start);
  Voice* Find(VoiceId id);
  Voice& ChooseVictim();
  static void Begin(Voice& voice, const Start& start, std::uint64_t order);
  void MixBlock(float* mono, int frames);
  void MixVoice(Voice& voice, float* mono, int frames);
  static float Limit(float sample);

  CommandQueue<Command, QueueCapacity> _commands;
  VoiceId _nextId = 1;  // game thread
  std::array<Voice, VoiceCount> _voices{};
  std::array<Ramp, GroupCount> _groups{};
  std::array<std::array<float, BlockFrames>, GroupCount> _groupGain{};
  std::array<float, BlockFrames> _mono{};
  std::uint64_t _order = 0;
};

}  // namespace Engine::Audio
