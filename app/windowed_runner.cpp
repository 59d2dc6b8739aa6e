#include "app/windowed_runner.h"

#include <SDL.h>

#include <algorithm>
#include <iostream>

#include "engine/core/world.h"

namespace Tolvane::App {

using Clock = std::chrono::steady_clock;

WindowedRunner::WindowedRunner(Engine::World& world, const WindowedOptions& options)
    : _world(world),
      _window(options.window),
      _renderer(_window.Gl(), _window.Dialect(), options.renderer),
      _lifecycle(_window.Id()) {
  // The offscreen driver's swap shows nothing and waits for nothing; finishing the frame there
  // keeps its measured time honest (the software rasteriser would otherwise defer the work).
  _finishEachFrame = _platform.VideoDriver() == "offscreen";
  _render = [this] { Render(); };
  _inputs.reserve(64);
}

WindowedRunner::~WindowedRunner() = default;

void WindowedRunner::Deliver() {
  if (_inputListener) {
    for (const AppInput& input : _inputs) _inputListener(input);
  }
  _inputs.clear();
}

void WindowedRunner::PumpEvents() {
  _input.SetSurface(_window.WindowSize(), _window.DrawableSize());
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F3 && !event.key.repeat) {
      _overlay.Toggle();
      continue;
    }
    const LifecycleChange change = _lifecycle.Handle(event);
    if (change.paused) {
      // A drag in progress ends where it is before the game hears of the pause.
      if (*change.paused) _input.Cancel(_inputs);
      Deliver();
      _world.NotifyApplicationPause(*change.paused);
    }
    if (change.quit) _quitting = true;
    _input.Translate(event, _inputs);
  }
  Deliver();
  if (_world.QuitRequested()) _quitting = true;
}

bool WindowedRunner::Step(bool capture) {
  if (_quitting) return false;
  const Clock::time_point start = Clock::now();
  PumpEvents();
  if (_quitting) {
    _world.NotifyApplicationQuit();
    return false;
  }
  if (_lifecycle.Suspended()) {
    // Out of sight (minimised, in the background): draw nothing and sleep until something happens.
    SDL_WaitEventTimeout(nullptr, 100);
    _lastFrame.reset();
    return true;
  }

  float deltaTime = 1.0f / 60.0f;
  if (_lastFrame) {
    deltaTime = std::min(std::chrono::duration<float>(start - *_lastFrame).count(), MaxFrameTime);
  }
  _lastFrame = start;

  _world.RunFrame(deltaTime, _render);
  if (capture) _capture = ReadFramebuffer(_window.Gl(), _renderer.Viewport());
  _window.Swap();
  if (_finishEachFrame) _window.Gl().Finish();
  ++_framesDrawn;

  const double frameMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  _stats.Record(frameMs, _renderer.DrawCalls());
  _overlay.Update(_stats, std::chrono::duration<double>(Clock::now() - _started).count());
  return true;
}

std::uint64_t WindowedRunner::Run(const HeadlessLimits& limits, const std::optional<std::string>& screenshotPath) {
  auto limitReached = [&] {
    if (limits.frames && _framesDrawn >= *limits.frames) return true;
    if (limits.seconds && _world.GetTime().GameTime() + 1e-9 >= *limits.seconds) return true;
    return false;
  };
  while (!limitReached()) {
    const bool last = limits.frames && _framesDrawn + 1 == *limits.frames;
    if (!Step(last && screenshotPath.has_value())) break;
  }
  if (screenshotPath) {
    if (!_capture) throw std::runtime_error("no frame was drawn for the screenshot " + *screenshotPath);
    WritePng(*screenshotPath, *_capture);
  }
  _world.NotifyApplicationQuit();
  return _framesDrawn;
}

void WindowedRunner::Render() {
  const PixelSize drawable = _window.DrawableSize();
  _renderList.Clear();
  if (_sceneReader) _sceneReader(_world, _renderList);
  _renderer.BeginFrame(drawable, _renderList.lighting.fog);
  _renderer.DrawScene(_renderList);
  BuildInterface(drawable);
  _renderer.DrawUi(_ui);
}

void WindowedRunner::BuildInterface(PixelSize drawable) {
  auto write = [&] {
    _ui.Clear();
    if (_interfaceWriter) _interfaceWriter(_world, _ui, _renderer, drawable);
    _overlay.Draw(_ui, _renderer.Text(), _renderer.Sprites(), drawable);
  };
  write();
  // The glyph atlas filled up mid-frame: start it afresh and lay the frame out once more, so no
  // quad points at a glyph that has been replaced.
  if (_renderer.Glyphs().Overflowed()) {
    _renderer.Glyphs().Reset();
    write();
  }
}

}  // namespace Tolvane::App
