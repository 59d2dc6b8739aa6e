#pragma once
// Game time as the frame loop sees it. The game never scales time.
#include <cstdint>

namespace Engine {

class Time {
 public:
  static constexpr float FixedStep = 0.02f;

  // This frame's time in seconds (since the previous frame); the fixed step while physics steps run.
  float DeltaTime() const { return _inPhysicsStep ? FixedStep : _deltaTime; }
  float FrameDeltaTime() const { return _deltaTime; }
  float FixedDeltaTime() const { return FixedStep; }
  // Game time at the start of this frame, in seconds: every earlier frame's time added up, so 0
  // throughout the first frame. Between frames, the time the next frame starts at.
  double GameTime() const { return _gameTime; }
  // Game time once this frame is over: GameTime() plus this frame's time (GameTime() between
  // frames). Waits and delayed calls count from it and end in the frame that reaches their time.
  double FrameEndTime() const { return _inFrame ? _gameTime + _deltaTime : _gameTime; }
  // Game time that the physics step in progress (or the last one) brings the world to.
  double PhysicsTime() const { return _physicsTime; }
  std::uint64_t FrameCount() const { return _frameCount; }
  std::uint64_t PhysicsStepCount() const { return _physicsStepCount; }
  bool InPhysicsStep() const { return _inPhysicsStep; }
  // How far this frame lies between the last physics step and the next, 0..1: the renderer draws
  // moving bodies that far from their previous step pose towards their last one.
  float StepFraction() const { return _stepFraction; }

 private:
  friend class World;
  float _deltaTime = 0.0f;
  double _gameTime = 0.0;
  double _physicsTime = 0.0;
  std::uint64_t _frameCount = 0;
  std::uint64_t _physicsStepCount = 0;
  bool _inFrame = false;
  bool _inPhysicsStep = false;
  float _stepFraction = 0.0f;
};

}  // namespace Engine
