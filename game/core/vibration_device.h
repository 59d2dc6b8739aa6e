#pragma once
// Something that can shake in the player's hand: the phone's motor or a gamepad's rumble. A device
// without one takes the pulse and does nothing.
namespace Tolvane::Core {

class VibrationDevice {
 public:
  virtual ~VibrationDevice() = default;
  // `strength` in 0..1.
  virtual void Pulse(float strength, int milliseconds) = 0;
};

}  // namespace Tolvane::Core
