#pragma once
// The game's pulses through the page's vibration call, where the browser has one (Android's
// browsers do; others quietly lack it). The game asks only when vibration is switched on.
#include "game/core/vibration_device.h"

namespace Tolvane::App::Web {

class WebVibration : public Core::VibrationDevice {
 public:
  void Pulse(float strength, int milliseconds) override;
};

}  // namespace Tolvane::App::Web
