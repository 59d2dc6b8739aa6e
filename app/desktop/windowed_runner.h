#pragma once
// The frame loop with a window: SDL events become the engine's input events and lifecycle
// notifications, the world runs a frame with the real elapsed time (capped), the renderer draws
// the scene through the main camera and the interface on top, and the frame is shown, no faster
// than the display refreshes.
//
// While the app is paused (focus lost, minimised, hidden, in the background) the world stands
// still: no frame hooks, physics, sequences or tweens run, and nothing is drawn unless a visible
// window needs its picture again. It resumes where it stopped: the time spent paused is not
// game time.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/desktop/app_lifecycle.h"
#include "app/render/frame_capture.h"
#include "app/desktop/frame_pacer.h"
#include "app/interface/frame_rate_choice.h"
#include "app/desktop/frame_worker.h"
#include "app/render/frame_stats.h"
#include "app/desktop/gamepads.h"
#include "app/desktop/gl_window.h"
#include "app/automation/headless_runner.h"
#include "app/desktop/input_translator.h"
#include "app/render/render_list.h"
#include "app/render/renderer.h"
#include "app/render/scene_collector.h"
#include "app/desktop/sdl_audio.h"
#include "app/desktop/sdl_platform.h"
#include "app/desktop/sdl_vibration.h"
#include "app/render/stats_overlay.h"
#include "app/render/ui_batch.h"
#include "app/render/ui_painter.h"
#include "content/feedback_devices.h"
#include "engine/input/input_event.h"
#include "engine/ui/ui_draw_item.h"

namespace Engine {
class Camera;
class World;
}  // namespace Engine

namespace Tolvane::App {

struct WindowedOptions {
  WindowSettings window;
  RendererSettings renderer;
};

class RaceRecorder;

class WindowedRunner {
 public:
  // A slow frame (a debugger stop, a dragged window) counts as this much game time at most.
  static constexpr float MaxFrameTime = 0.1f;

  // Starts SDL, opens the window and prepares the renderer; throws std::runtime_error with the
  // reason when any of it fails.
  WindowedRunner(Engine::World& world, const WindowedOptions& options);
  WindowedRunner(const WindowedRunner&) = delete;
  WindowedRunner& operator=(const WindowedRunner&) = delete;
  ~WindowedRunner();

  // One pass: events, then (unless the app is paused) a frame run, drawn and shown. With
  // `capture`, the drawn frame is kept as LastCapture(). False once the app is quitting; the
  // quit notification has then been raised.
  bool Step(bool capture = false);
  // Steps until a limit is reached, the app quits or `beforeFrame` says no more, then raises quit
  // (once, whichever way the run ended). Returns frames drawn. With a screenshot path, the last
  // frame is written there.
  std::uint64_t Run(const HeadlessLimits& limits, const std::optional<std::string>& screenshotPath = {},
                    const BeforeFrameHook& beforeFrame = {});
  // Draws the scene as it stands, without running a frame, and returns the picture (a script's
  // screenshot step).
  Image DrawPicture();

  std::uint64_t FramesDrawn() const { return _framesDrawn; }
  const std::optional<Image>& LastCapture() const { return _capture; }
  FrameStats& Stats() { return _stats; }
  GlWindow& Window() { return _window; }
  Renderer& GetRenderer() { return _renderer; }
  const AppLifecycle& Lifecycle() const { return _lifecycle; }
  SdlPlatform& Platform() { return _platform; }
  const FramePacer& Pacer() const { return _pacer; }
  StatsOverlay& Overlay() { return _overlay; }
  SdlAudio& Audio() { return _audio; }
  // Tells `recorder` (which must outlive the runs) of every frame, pause and input routed between
  // frames from now on.
  void SetRecorder(RaceRecorder* recorder) { _recorder = recorder; }

 private:
  void WaitWhilePaused();
  void PumpEvents();
  void HandleEvent(const SDL_Event& event);
  void DeliverInput();
  void EndTouchesBeforePause();
  void UpdateTextInput();
  void RunFrame(std::chrono::steady_clock::time_point start, bool capture);
  void Redraw();
  void PrepareFrame(PixelSize drawable);
  void Render();
  void BuildInterface(PixelSize drawable);
  void Quit();

  Engine::World& _world;
  SdlPlatform _platform;
  GlWindow _window;
  Renderer _renderer;
  AppLifecycle _lifecycle;
  FramePacer _pacer;
  FrameRateChoice _frameRate;
  InputTranslator _input;
  Gamepads _gamepads;
  bool _gamepadsWanted = false;
  SceneCollector _collector;
  UiPainter _painter;
  FrameStats _stats;
  StatsOverlay _overlay;
  RenderList _renderList;
  UiBatch _ui;
  std::vector<Engine::UIDrawItem> _drawItems;
  std::vector<Engine::Camera*> _cameras;  // scratch, kept between frames
  std::vector<Engine::InputEvent> _events;
  std::function<void()> _render;
  RaceRecorder* _recorder = nullptr;
  std::optional<Image> _capture;
  bool _captureThisFrame = false;
  bool _finishEachFrame = false;
  bool _textInputOn = false;
  bool _quitting = false;
  bool _redrawWanted = false;  // the window was uncovered or resized while nothing ran
  std::uint64_t _framesDrawn = 0;
  std::optional<std::chrono::steady_clock::time_point> _lastFrame;
  std::chrono::steady_clock::time_point _started = std::chrono::steady_clock::now();
  // Lays the interface out while this thread draws the scene; after what it uses, so it stops first.
  PixelSize _interfaceDrawable{};
  FrameWorker _interfaceWorker{[this] { BuildInterface(_interfaceDrawable); }};
  // Last, so the game lets go of the devices before they close, and they close before SDL.
  SdlAudio _audio{_platform};
  SdlVibration _vibration;
  Content::FeedbackDevices _feedbackDevices{_world, &_audio, &_vibration};
};

}  // namespace Tolvane::App
