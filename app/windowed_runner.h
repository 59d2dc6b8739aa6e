#pragma once
// The frame loop with a window: SDL events become input and lifecycle notifications, the world
// runs a frame with the real elapsed time (capped), the renderer draws the scene and the
// interface, and the frame is shown.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "app/app_input.h"
#include "app/app_lifecycle.h"
#include "app/frame_capture.h"
#include "app/frame_stats.h"
#include "app/gl_window.h"
#include "app/headless_runner.h"
#include "app/input_translator.h"
#include "app/render_list.h"
#include "app/renderer.h"
#include "app/sdl_platform.h"
#include "app/stats_overlay.h"
#include "app/ui_batch.h"

namespace Engine {
class World;
}

namespace Tolvane::App {

struct WindowedOptions {
  WindowSettings window;
  RendererSettings renderer;
};

class WindowedRunner {
 public:
  // A slow frame (a debugger stop, a dragged window) counts as this much game time at most.
  static constexpr float MaxFrameTime = 0.1f;

  using SceneReader = std::function<void(Engine::World&, RenderList&)>;
  using InterfaceWriter = std::function<void(Engine::World&, UiBatch&, Renderer&, PixelSize)>;
  using InputListener = std::function<void(const AppInput&)>;

  // Starts SDL, opens the window and prepares the renderer; throws std::runtime_error with the
  // reason when any of it fails.
  WindowedRunner(Engine::World& world, const WindowedOptions& options);
  WindowedRunner(const WindowedRunner&) = delete;
  WindowedRunner& operator=(const WindowedRunner&) = delete;
  ~WindowedRunner();

  // One pass: events, then (unless the app is out of sight) a frame drawn and shown. With
  // `capture`, the drawn frame is kept as LastCapture(). False once the app is quitting; the
  // quit notification has then been raised.
  bool Step(bool capture = false);
  // Steps until a limit is reached or the app quits; raises quit at the end. Returns frames drawn.
  // With a screenshot path, the last frame is written there as a PNG.
  std::uint64_t Run(const HeadlessLimits& limits, const std::optional<std::string>& screenshotPath = {});

  std::uint64_t FramesDrawn() const { return _framesDrawn; }
  const std::optional<Image>& LastCapture() const { return _capture; }
  FrameStats& Stats() { return _stats; }
  GlWindow& Window() { return _window; }
  Renderer& GetRenderer() { return _renderer; }
  const AppLifecycle& Lifecycle() const { return _lifecycle; }

  void SetSceneReader(SceneReader reader) { _sceneReader = std::move(reader); }
  void SetInterfaceWriter(InterfaceWriter writer) { _interfaceWriter = std::move(writer); }
  void SetInputListener(InputListener listener) { _inputListener = std::move(listener); }

 private:
  void PumpEvents();
  void Deliver();
  void Render();
  void BuildInterface(PixelSize drawable);

  Engine::World& _world;
  SdlPlatform _platform;
  GlWindow _window;
  Renderer _renderer;
  AppLifecycle _lifecycle;
  InputTranslator _input;
  FrameStats _stats;
  StatsOverlay _overlay;
  RenderList _renderList;
  UiBatch _ui;
  std::vector<AppInput> _inputs;
  SceneReader _sceneReader;
  InterfaceWriter _interfaceWriter;
  InputListener _inputListener;
  std::function<void()> _render;
  std::optional<Image> _capture;
  bool _finishEachFrame = false;
  bool _quitting = false;
  std::uint64_t _framesDrawn = 0;
  std::optional<std::chrono::steady_clock::time_point> _lastFrame;
  std::chrono::steady_clock::time_point _started = std::chrono::steady_clock::now();
};

}  // namespace Tolvane::App
