/*
 * Looks up the feedback service once and ties its devices to an object's lifetime.
 */
#include "content/feedback_devices.h"

#include "engine/di/container.h"
#include "engine/di/injection_setup.h"
#include "game/core/feedback_service.h"

namespace Tolvane::Content {

Core::FeedbackService* FindFeedback(Engine::World& world) {
  Engine::Container* project = Engine::ProjectContainer(world);
  return project ? project->TryResolve<Core::FeedbackService>() : nullptr;
}

FeedbackDevices::FeedbackDevices(Engine::World& world, Engine::Audio::AudioOutput* audio,
                                 Core::VibrationDevice* vibration)
    : _feedback(FindFeedback(world)) {
  if (_feedback) _feedback->AttachDevices(audio, vibration);
}

// Passing nulls leaves the service no pointer to devices that may soon be gone. The service itself
// must still exist here, since only a raw pointer is kept.
FeedbackDevices::~FeedbackDevices() {
  if (_feedback) _feedback->AttachDevices(nullptr, nullptr);
}

}  // namespace Tolvane::Content
