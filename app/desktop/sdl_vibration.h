#pragma once
// Short pulses through SDL: a gamepad's rumble where one is plugged in, else the first haptic
// device that can rumble (a phone's motor). Nothing where there is none, and never an error.
// The controller and haptic subsystems are slow to start, so they start with the first pulse,
// not with the program.
#include <SDL.h>

#include "game/core/vibration_device.h"

namespace Tolvane::App {

class SdlVibration : public Core::VibrationDevice {
 public:
  SdlVibration() = default;
  SdlVibration(const SdlVibration&) = delete;
  SdlVibration& operator=(const SdlVibration&) = delete;
  // Closes what it opened, before SDL itself goes.
  ~SdlVibration() override;

  void Pulse(float strength, int milliseconds) override;

  bool HasDevice() const { return _controller || _haptic; }

 private:
  void StartSubsystems();
  void ForgetUnplugged();
  void FindDevice();
  void Close();

  bool _started = false;
  bool _controllers = false;  // subsystems this started, to be stopped again
  bool _haptics = false;
  SDL_GameController* _controller = nullptr;
  SDL_Haptic* _haptic = nullptr;
};

}  // namespace Tolvane::App
