#include "app/desktop/windowed_runner.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "app/automation/race_recorder.h"
#include "engine/camera/camera.h"
#include "engine/core/world.h"
#include "engine/ui/ui_system.h"

namespace Tolvane::App {

using Clock = std::chrono::steady_clock;

WindowedRunner::WindowedRunner(Engine::World& world, const WindowedOptions& options)
    : _world(world),
      _window(options.window),
      _renderer(_window.Gl(), _window.Dialect(), options.renderer),
      _lifecycle(_window.Id()),
      _pacer(SdlPlatform::RefreshRate(_window.Handle())),
      _collector(_renderer.Meshes()),
      _painter(_renderer.Sprites(), _renderer.Text()) {
  // The offscreen driver's swap shows nothing and waits for nothing; finishing the frame there
  // keeps its measured time honest (the software rasteriser would otherwise defer the work).
  _finishEachFrame = _platform.VideoDriver() == "offscreen";
  // Nobody plugs a controller into a window nobody sees.
  _gamepadsWanted = SdlPlatform::DriverShowsWindows(_platform.VideoDriver());
  // Typing reaches the game only while a text field has focus (and on phones that is what
  // brings up the on-screen keyboard).
  SDL_StopTextInput();
  _render = [this] { Render(); };
  _events.reserve(64);
}

WindowedRunner::~WindowedRunner() = default;

void WindowedRunner::DeliverInput() {
  if (_events.empty()) return;
  if (auto* ui = _world.TryGet<Engine::UISystem>()) {
    for (Engine::InputEvent& event : _events) ui->GetInputQueue().Push(std::move(event));
  }
  _events.clear();
}

void WindowedRunner::HandleEvent(const SDL_Event& event) {
  if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F3 && !event.key.repeat) {
    _overlay.Toggle();
    return;
  }
  const LifecycleChange change = _lifecycle.Handle(event);
  if (change.paused) {
    if (*change.paused) EndTouchesBeforePause();
    if (_recorder) _recorder->Paused(*change.paused);
    _world.NotifyApplicationPause(*change.paused);
  }
  if (change.quit) _quitting = true;
  if (event.type == SDL_WINDOWEVENT &&
      (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
    _redrawWanted = true;
  }
  _gamepads.Handle(event);
  _input.Translate(event, _events);
}

void WindowedRunner::EndTouchesBeforePause() {
  // A drag in progress ends where it is before the game hears of the pause. No frame runs while
  // paused, so the interface takes the input that came so far now rather than at the next frame.
  _input.Cancel(_events);
  DeliverInput();
  if (_recorder) _recorder->BeforeRouteBetweenFrames();
  if (auto* ui = _world.TryGet<Engine::UISystem>()) ui->RouteInput();
}

void WindowedRunner::PumpEvents() {
  _input.SetSurface(_window.WindowSize(), _window.DrawableSize());
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
  DeliverInput();
  if (_world.QuitRequested()) _quitting = true;
}

void WindowedRunner::UpdateTextInput() {
  const auto* ui = _world.TryGet<Engine::UISystem>();
  const bool wanted = ui && ui->WantsTextInput();
  if (wanted == _textInputOn) return;
  _textInputOn = wanted;
  if (wanted) {
    SDL_StartTextInput();
  } else {
    SDL_StopTextInput();
  }
}

void WindowedRunner::Quit() {
  _quitting = true;
  _world.NotifyApplicationQuit();  // raises once, however often it is asked
}

void WindowedRunner::PrepareFrame(PixelSize drawable) {
  // Layout, hit tests and world-to-screen projections all work in drawable pixels.
  if (auto* ui = _world.TryGet<Engine::UISystem>()) {
    ui->SetScreenSize(static_cast<float>(drawable.width), static_cast<float>(drawable.height));
  }
  _world.FindAll(_cameras);
  for (Engine::Camera* camera : _cameras) camera->SetPixelSize(drawable.width, drawable.height);
}

void WindowedRunner::WaitWhilePaused() {
  // Nothing runs until something happens. The event is taken, not peeked: peeking would leave
  // SDL's end-of-poll marker ahead of the events that come later, and they would wait one more
  // pass.
  SDL_Event event;
  if (SDL_WaitEventTimeout(&event, 100)) HandleEvent(event);
}

bool WindowedRunner::Step(bool capture) {
  if (_quitting) return false;
  if (_lifecycle.Paused()) {
    WaitWhilePaused();
  } else {
    _pacer.LimitTo(_frameRate.Current(_world));
    _pacer.WaitForNextFrame();
  }
  const Clock::time_point start = Clock::now();
  PumpEvents();
  if (_quitting) {
    Quit();
    return false;
  }
  if (_lifecycle.Paused()) {
    // The first frame after resuming counts one frame of time, not the time spent paused.
    _lastFrame.reset();
    if (_redrawWanted && !_lifecycle.Suspended()) Redraw();
    return true;
  }
  RunFrame(start, capture);
  if (_world.QuitRequested()) _quitting = true;
  return true;
}

void WindowedRunner::RunFrame(Clock::time_point start, bool capture) {
  float deltaTime = std::chrono::duration<float>(_pacer.Period()).count();
  if (_lastFrame)
    deltaTime = std::min(std::chrono::duration<float>(start - *_lastFrame).count(), MaxFrameTime);
  _lastFrame = start;

  PrepareFrame(_window.DrawableSize());
  _captureThisFrame = capture;
  _redrawWanted = false;
  if (_recorder) _recorder->BeforeFrame(deltaTime);
  _world.RunFrame(deltaTime, _render);
  if (_recorder) _recorder->AfterFrame();
  UpdateTextInput();
  if (_finishEachFrame) _window.Gl().Finish();
  // Measured before the swap: with vsync the swap waits for the display, which is not work.
  const double frameMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  _window.Swap();
  _audio.AfterFrameShown();
  ++_framesDrawn;
  // Controllers start once the first frame is up, out of the start-up path.
  if (_gamepadsWanted && !_gamepads.Started()) _gamepads.Start();
  _stats.Record(frameMs, _renderer.DrawCalls());
  _overlay.Update(_stats, std::chrono::duration<double>(Clock::now() - _started).count());
}

void WindowedRunner::Redraw() {
  // The world as it stands, without running it.
  _redrawWanted = false;
  _captureThisFrame = false;
  PrepareFrame(_window.DrawableSize());
  Render();
  _window.Swap();
}

std::uint64_t WindowedRunner::Run(const HeadlessLimits& limits,
                                  const std::optional<std::string>& screenshotPath,
                                  const BeforeFrameHook& beforeFrame) {
  auto limitReached = [&] {
    if (limits.frames && _framesDrawn >= *limits.frames) return true;
    if (limits.seconds && _world.GetTime().GameTime() + 1e-9 >= *limits.seconds) return true;
    return false;
  };
  while (!limitReached()) {
    if (beforeFrame && !beforeFrame()) break;
    const bool last = limits.frames && _framesDrawn + 1 == *limits.frames;
    if (!Step(last && screenshotPath.has_value())) break;
  }
  Quit();
  if (screenshotPath) {
    if (!_capture) throw std::runtime_error("no frame was drawn for the screenshot " + *screenshotPath);
    WritePng(*screenshotPath, *_capture);
  }
  return _framesDrawn;
}

Image WindowedRunner::DrawPicture() {
  // The frame kept for Run's screenshot stays as it was.
  std::optional<Image> kept = std::exchange(_capture, std::nullopt);
  PrepareFrame(_window.DrawableSize());
  _captureThisFrame = true;
  Render();
  _captureThisFrame = false;
  Image picture = std::move(*_capture);
  _capture = std::move(kept);
  return picture;
}

void WindowedRunner::Render() {
  const PixelSize drawable = _window.DrawableSize();
  _collector.Collect(_world, drawable, _renderList);
  // The interface is laid out and painted (new glyphs and sprites drawn into their atlases, all on
  // the processor) while this thread hands the scene to the GL, which works out the scene's
  // vertices here too. Neither touches what the other does; the interface is drawn once both are done.
  _interfaceDrawable = drawable;
  _interfaceWorker.Start();
  _renderer.BeginFrame(drawable, _renderList.lighting.fog);
  _renderer.DrawScene(_renderList);
  _interfaceWorker.Wait();
  _renderer.DrawUi(_ui);
  // Read before the swap: afterwards the back buffer is undefined.
  if (_captureThisFrame) _capture = ReadFramebuffer(_window.Gl(), drawable);
}

void WindowedRunner::BuildInterface(PixelSize drawable) {
  auto write = [&] {
    _ui.Clear();
    if (auto* ui = _world.TryGet<Engine::UISystem>()) {
      ui->CollectDrawList(_drawItems);
      _painter.Paint(_drawItems, _ui);
    }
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
