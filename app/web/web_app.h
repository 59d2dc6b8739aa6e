#pragma once
// The game in a browser page: the canvas's WebGL 2 context, the page's input and lifecycle
// events, and one frame of the world run and drawn each time the browser asks for a picture.
//
// The canvas's drawing buffer follows its size on the page times the device's pixel ratio, capped
// (MaxPixelRatio, or the page's own `Module.maxPixelRatio`): past a ratio of 2 a phone's screen
// shows little more detail for far more pixels to fill, and from 2 on multisampling is left off
// for the same reason. The interface keeps clear of the screen's covered edges (a notch, a home
// bar) as the page measures them. Hiding the page (another tab, the phone's home screen)
// pauses the game, as losing the WebGL context does until the browser gives it back, when
// everything on the graphics side is made again. Closing the page raises the quit notification,
// once, so the game saves.
#include <emscripten/html5.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/interface/frame_rate_choice.h"
#include "app/render/frame_stats.h"
#include "app/render/gl_api.h"
#include "app/render/render_list.h"
#include "app/render/renderer.h"
#include "app/render/scene_collector.h"
#include "app/render/stats_overlay.h"
#include "app/render/ui_batch.h"
#include "app/render/ui_painter.h"
#include "app/web/byte_storage.h"
#include "app/web/page_input.h"
#include "app/web/page_text_field.h"
#include "app/web/web_audio.h"
#include "app/web/web_preference_store.h"
#include "app/web/web_vibration.h"
#include "content/feedback_devices.h"
#include "engine/core/world.h"
#include "engine/input/input_event.h"
#include "engine/ui/ui_draw_item.h"
#include "game/core/game_texts.h"

namespace Engine {
class Camera;
class UISystem;
}  // namespace Engine

namespace Tolvane::App::Web {

class WebApp {
 public:
  static constexpr float MaxFrameTime = 0.1f;
  // Drawing-buffer pixels per CSS pixel at most, unless the page sets Module.maxPixelRatio.
  static constexpr double MaxPixelRatio = 2.0;
  // From this ratio on the context is made without multisampling.
  static constexpr double NoMultisamplingFromRatio = 2.0;
  // Where the save record lives in the page's memory file system, and its name in storage.
  static constexpr const char* PreferencePath = "/save/prefs.json";
  static constexpr const char* StorageName = "tolvane.prefs";

  // Opens the save record, loads the game and makes the WebGL 2 context on the canvas named by
  // the CSS selector; throws std::runtime_error with the reason when the browser has no WebGL 2.
  explicit WebApp(std::string canvas);
  WebApp(const WebApp&) = delete;
  WebApp& operator=(const WebApp&) = delete;
  ~WebApp();

  // One animation frame: input, a frame of the world, drawn. Nothing runs while paused.
  void Frame();
  // The page is going away: the game hears of it once.
  void Quit();

  // The state dump (what scripts and tests read), as JSON text kept until the next call.
  const std::string& StateJson();
  // Frame times and draw calls so far, as the desktop's --stats prints them.
  const std::string& StatsReport();
  // The fallback fonts have been unpacked (they come after the game starts): characters drawn
  // as '?' so far are drawn again from them.
  void FallbackFontsArrived();
  // Forgets the frames so far, so that the figures cover what comes next (a race).
  void ResetStats() { _stats = FrameStats(); }
  // Where the visible interface element of that object name is on the page, as JSON
  // {"x", "y", "width", "height"} in CSS pixels from the canvas's top left; "null" when none is
  // shown. What a test taps.
  const std::string& ElementOnPage(std::string_view name);

  // The page's hidden text input over the name field: focused, now holding `text`, put away.
  bool TextFieldFocused();
  void TextFieldChanged(std::string_view text);
  void TextFieldEnded();
  // The ratio the drawing buffer uses now: the device's, capped.
  double PixelRatio() const;

 private:
  struct Drawing;
  enum PauseReason : std::uint8_t { Hidden = 1, ContextLost = 2 };

  void CreateContext();
  RendererSettings Fonts() const;
  void ListenToPage();
  void SetPaused(PauseReason reason, bool on);
  PixelSize UpdateSurface();
  void DeliverInput();
  void Render(PixelSize drawable);
  void BuildInterface(PixelSize drawable);
  void UpdateSafeInsets(Engine::UISystem& ui);
  void PlaceTextField(Engine::UISystem& ui);

  // The page's events; true keeps the browser from acting on them as well (scrolling, zooming,
  // the mouse events it would make from touches).
  static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* event, void* self);
  static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void* self);
  static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void* self);
  static EM_BOOL OnVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);
  static const char* OnBeforeUnload(int type, const void* event, void* self);
  static EM_BOOL OnContextLost(int type, const void* event, void* self);
  static EM_BOOL OnContextRestored(int type, const void* event, void* self);

  std::string _canvas;
  // The record outlives the world, which holds the game data written over it.
  LocalStorage _storage;
  WebPreferenceStore _preferences;
  Tolvane::CoreLogic::SystemLocales _locales;  // the browser's language
  Engine::World _world;
  WebAudio _audio;
  WebVibration _vibration;
  // Lent to the game's feedback once the game is loaded; given back before the devices go.
  std::optional<Content::FeedbackDevices> _feedbackDevices;
  PageTextField _textField;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE _context = 0;
  GlApi _gl;
  std::unique_ptr<Drawing> _drawing;  // remade when a lost context comes back
  PageInput _input;
  std::vector<Engine::InputEvent> _events;
  FrameStats _stats;
  StatsOverlay _overlay;
  RenderList _renderList;
  UiBatch _ui;
  std::vector<Engine::UIDrawItem> _drawItems;
  std::vector<Engine::Camera*> _cameras;
  std::uint8_t _paused = 0;
  bool _quitting = false;
  bool _regularFaceArrived = false;
  std::optional<double> _lastFrameMs;
  FrameRateChoice _frameRate;
  double _startedMs = 0.0;
  std::uint64_t _framesDrawn = 0;
  std::string _stateJson;
  std::string _statsReport;
  std::string _elementJson;
  PixelSize _drawable{1, 1};
  double _cssWidth = 1.0;
  double _cssHeight = 1.0;
};

}  // namespace Tolvane::App::Web
