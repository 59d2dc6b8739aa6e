#pragma once
// Lends the program's sound and vibration devices to the game's feedback service for as long as
// this lives, if the world runs the game (the sandbox has no such service, and hears nothing).
namespace Engine {
class World;
namespace Audio {
class AudioOutput;
}
}  // namespace Engine
namespace Tolvane::Core {
class FeedbackService;
class VibrationDevice;
}  // namespace Tolvane::Core

namespace Tolvane::Content {

// The game's feedback service, or null when the world has none.
Core::FeedbackService* FindFeedback(Engine::World& world);

class FeedbackDevices {
 public:
  // Both devices must outlive this.
  FeedbackDevices(Engine::World& world, Engine::Audio::AudioOutput* audio,
                  Core::VibrationDevice* vibration);
  FeedbackDevices(const FeedbackDevices&) = delete;
  FeedbackDevices& operator=(const FeedbackDevices&) = delete;
  ~FeedbackDevices();

  bool Attached() const { return _feedback != nullptr; }

 private:
  Core::FeedbackService* _feedback;
};

}  // namespace Tolvane::Content
