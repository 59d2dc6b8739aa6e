#pragma once
// Lends the program's sound and vibration devices to the game's feedback service for as long as
// this lives, if the world runs the game (the sandbox has no such service, and hears nothing).
namespace Engine {
class World;
namespace Audio {
class AudioOutput;
}
}  // namespace Engine
namespace Tolvane::CoreLogic {
class FeedbackService;
class VibrationDevice;
}  // namespace Tolvane::CoreLogic

namespace Tolvane::Content {

// The game's feedback service, or null when the world has none.
CoreLogic::FeedbackService* FindFeedback(Engine::World& world);

class FeedbackDevices {
 public:
  // Both devices must outlive this.
  FeedbackDevices(Engine::World& world, Engine::Audio::AudioOutput* audio,
                  CoreLogic::VibrationDevice* vibration);
  FeedbackDevices(const FeedbackDevices&) = delete;
  FeedbackDevices& operator=(const FeedbackDevices&) = delete;
  ~FeedbackDevices();

  bool Attached() const { return _feedback != nullptr; }

 private:
  CoreLogic::FeedbackService* _feedback;
};

}  // namespace Tolvane::Content
