#include "app/web/web_app.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "content/game_automation.h"
#include "content/game_content.h"
#include "engine/camera/camera.h"
#include "engine/di/container.h"
#include "engine/di/injection_setup.h"
#include "engine/ui/ui_system.h"
#include "engine/util/json_writer.h"

namespace Tolvane::App::Web {

// Everything that holds objects of the WebGL context: made with the context, and made again when
// a lost context is restored (the old objects are gone with it).
struct WebApp::Drawing {
  Drawing(const GlApi& gl, const RendererSettings& fonts)
      : renderer(gl, GlslDialect::Es300, fonts),
        collector(renderer.Meshes()),
        painter(renderer.Sprites(), renderer.Text()) {}
  Renderer renderer;
  SceneCollector collector;
  UiPainter painter;
};

namespace {

// The page learns when the first picture is up (the start-up figure a test reads).
EM_JS(void, tolvane_mark_first_frame, (), { Module.firstFrameMs = performance.now(); });

// The page's own cap on the pixel ratio, when it sets a sane one; else 0.
EM_JS(double, tolvane_page_max_pixel_ratio, (), {
  const ratio = Number(Module.maxPixelRatio);
  return Number.isFinite(ratio) && ratio >= 0.5 && ratio <= 8 ? ratio : 0;
});

// How far the screen's covered edges reach into the canvas, in CSS pixels: left, right,
// bottom, top (web/page.js measures them on every resize).
EM_JS(void, tolvane_page_insets, (double* out), {
  const insets = Module.canvasInsets ? Module.canvasInsets() : [0, 0, 0, 0];
  for (let i = 0; i < 4; i++) HEAPF64[(out >> 3) + i] = Number(insets[i]) || 0;
});

// Stands the page's hidden text input over the field (CSS pixels from the canvas's top left), or
// puts it away when no field is shown.
EM_JS(void, tolvane_place_text_field, (int shown, double x, double y, double width, double height, int focused,
                                       const char* text), {
  if (Module.pageText) Module.pageText.place(shown !== 0, x, y, width, height, focused !== 0, UTF8ToString(text));
});

// Whether the key went to the page's hidden text input, which then types it itself.
EM_JS(int, tolvane_page_text_has_focus, (), { return Module.pageText && Module.pageText.hasFocus() ? 1 : 0; });

// The page's language tag ("pt-BR"), empty when the browser gives none.
EM_JS(void, tolvane_page_language, (char* out, int size),
      { stringToUTF8(String(navigator.language || ""), out, size); });

std::string PageLanguage() {
  char tag[64] = {};
  tolvane_page_language(tag, static_cast<int>(sizeof tag));
  return tag;
}

}  // namespace

WebApp::WebApp(std::string canvas)
    : _canvas(std::move(canvas)), _preferences(_storage, PreferencePath, StorageName) {
  _startedMs = emscripten_get_now();
  Engine::Container* project = Engine::ProjectContainer(_world);
  if (!project) project = &Engine::SetUpInjection(_world);
  project->BindInstance<Engine::PreferenceStore>(_preferences);
  _locales.preferred = {PageLanguage()};
  project->BindInstance(_locales);
  Tolvane::Content::LoadGame(_world);
  _feedbackDevices.emplace(_world, &_audio, &_vibration);
  CreateContext();
  ListenToPage();
  _events.reserve(64);
}

WebApp::~WebApp() {
  _feedbackDevices.reset();
  _drawing.reset();
  if (_context > 0) emscripten_webgl_destroy_context(_context);
}

void WebApp::CreateContext() {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_TRUE;
  attributes.stencil = EM_FALSE;
  // Read once: the context's multisampling is fixed when it is made.
  attributes.antialias = PixelRatio() < NoMultisamplingFromRatio ? EM_TRUE : EM_FALSE;
  attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  _context = emscripten_webgl_create_context(_canvas.c_str(), &attributes);
  if (_context <= 0) throw std::runtime_error("this browser cannot draw with WebGL 2 on " + _canvas);
  emscripten_webgl_make_context_current(_context);
  _gl = GlApi::Load([](const char* name) { return emscripten_webgl_get_proc_address(name); });
  _drawing = std::make_unique<Drawing>(_gl, Fonts());
}

void WebApp::ListenToPage() {
  const char* canvas = _canvas.c_str();
  emscripten_set_touchstart_callback(canvas, this, EM_TRUE, OnTouch);
  emscripten_set_touchmove_callback(canvas, this, EM_TRUE, OnTouch);
  emscripten_set_touchend_callback(canvas, this, EM_TRUE, OnTouch);
  emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, OnTouch);
  emscripten_set_mousedown_callback(canvas, this, EM_TRUE, OnMouse);
  emscripten_set_mousemove_callback(canvas, this, EM_TRUE, OnMouse);
  emscripten_set_mouseup_callback(canvas, this, EM_TRUE, OnMouse);
  // A canvas gets key events only when it can take focus, so keys are heard on the window instead.
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
  emscripten_set_visibilitychange_callback(this, EM_TRUE, OnVisibility);
  emscripten_set_beforeunload_callback(this, OnBeforeUnload);
  emscripten_set_webglcontextlost_callback(canvas, this, EM_TRUE, OnContextLost);
  emscripten_set_webglcontextrestored_callback(canvas, this, EM_TRUE, OnContextRestored);
}

EM_BOOL WebApp::OnTouch(int type, const EmscriptenTouchEvent* event, void* self) {
  auto& app = *static_cast<WebApp*>(self);
  for (int i = 0; i < event->numTouches; ++i) {
    const EmscriptenTouchPoint& touch = event->touches[i];
    // The list also holds fingers that are down but did nothing in this event; passing them on
    // would repeat their presses or end them early.
    if (!touch.isChanged) continue;
    const auto x = static_cast<float>(touch.targetX), y = static_cast<float>(touch.targetY);
    switch (type) {
      case EMSCRIPTEN_EVENT_TOUCHSTART:
        app._input.TouchStart(touch.identifier, x, y, app._events);
        break;
      case EMSCRIPTEN_EVENT_TOUCHMOVE:
        app._input.TouchMove(touch.identifier, x, y, app._events);
        break;
      default:
        app._input.TouchEnd(touch.identifier, x, y, app._events);
        break;
    }
  }
  return EM_TRUE;
}

EM_BOOL WebApp::OnMouse(int type, const EmscriptenMouseEvent* event, void* self) {
  auto& app = *static_cast<WebApp*>(self);
  const auto x = static_cast<float>(event->targetX), y = static_cast<float>(event->targetY);
  switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
      app._input.MouseDown(event->button, x, y, app._events);
      break;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
      app._input.MouseMove(x, y, app._events);
      break;
    default:
      app._input.MouseUp(event->button, x, y, app._events);
      break;
  }
  return EM_TRUE;
}

EM_BOOL WebApp::OnKey(int, const EmscriptenKeyboardEvent* event, void* self) {
  auto& app = *static_cast<WebApp*>(self);
  // Typing into the page's text input: the browser delivers it there, and the input hands it on.
  if (tolvane_page_text_has_focus()) return EM_FALSE;
  if (std::string_view(event->key) == "F3") {
    if (!event->repeat) app._overlay.Toggle();
    return EM_TRUE;
  }
  const bool command = event->ctrlKey || event->metaKey;
  const auto* ui = app._world.TryGet<Engine::UISystem>();
  const bool typing = ui && ui->WantsTextInput();
  return app._input.KeyDown(event->key, command, event->repeat, typing, app._events) ? EM_TRUE : EM_FALSE;
}

EM_BOOL WebApp::OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
  static_cast<WebApp*>(self)->SetPaused(Hidden, event->hidden != 0);
  return EM_FALSE;
}

const char* WebApp::OnBeforeUnload(int, const void*, void* self) {
  static_cast<WebApp*>(self)->Quit();
  return nullptr;  // no "leave this page?" question
}

EM_BOOL WebApp::OnContextLost(int, const void*, void* self) {
  // Handled (the default prevented), so the browser may give the context back.
  static_cast<WebApp*>(self)->SetPaused(ContextLost, true);
  return EM_TRUE;
}

EM_BOOL WebApp::OnContextRestored(int, const void*, void* self) {
  auto& app = *static_cast<WebApp*>(self);
  emscripten_webgl_make_context_current(app._context);
  // The old programs, buffers and textures died with the context; deleting their names now
  // is harmless, and everything is uploaded again as it is first drawn.
  app._drawing = std::make_unique<Drawing>(app._gl, app.Fonts());
  app.SetPaused(ContextLost, false);
  return EM_TRUE;
}

// Each reason is a bit, and the world hears only of changes between none and some. Hidden gives 1
// and a pause; losing the context as well gives 3, and showing the page leaves 2, both silently;
// the restored context gives 0 and the resume. Once quitting, the bits still change but the world
// is told nothing.
void WebApp::SetPaused(PauseReason reason, bool on) {
  const bool was = _paused != 0;
  _paused = on ? (_paused | reason) : (_paused & ~reason);
  const bool now = _paused != 0;
  if (was == now || _quitting) return;
  if (now) {
    // A drag in progress ends where it is before the game hears of the pause.
    _input.Cancel(_events);
    DeliverInput();
    // Routed here by hand because Frame does nothing while paused: the queued events would
    // otherwise wait until the game resumes.
    if (auto* ui = _world.TryGet<Engine::UISystem>()) ui->RouteInput();
  }
  // The first frame after resuming counts one frame of time, not the time spent paused.
  _lastFrameMs.reset();
  _world.NotifyApplicationPause(now);
}

void WebApp::Quit() {
  if (_quitting) return;
  // Set before the world is told, so that a second call, even one made during the notification,
  // returns at once.
  _quitting = true;
  _world.NotifyApplicationQuit();
  emscripten_cancel_main_loop();
}

double WebApp::PixelRatio() const {
  const double device = emscripten_get_device_pixel_ratio();
  const double page = tolvane_page_max_pixel_ratio();
  const double cap = page > 0.0 ? page : MaxPixelRatio;
  return std::clamp(std::isfinite(device) ? device : 1.0, 0.25, cap);
}

PixelSize WebApp::UpdateSurface() {
  double cssWidth = 0.0, cssHeight = 0.0;
  emscripten_get_element_css_size(_canvas.c_str(), &cssWidth, &cssHeight);
  const double ratio = PixelRatio();
  const PixelSize drawable{std::max(1, static_cast<int>(std::lround(cssWidth * ratio))),
                           std::max(1, static_cast<int>(std::lround(cssHeight * ratio)))};
  int width = 0, height = 0;
  emscripten_get_canvas_element_size(_canvas.c_str(), &width, &height);
  if (width != drawable.width || height != drawable.height)
    emscripten_set_canvas_element_size(_canvas.c_str(), drawable.width, drawable.height);
  _input.SetSurface(static_cast<float>(cssWidth), static_cast<float>(cssHeight), drawable);
  _drawable = drawable;
  _cssWidth = cssWidth > 0.0 ? cssWidth : 1.0;
  _cssHeight = cssHeight > 0.0 ? cssHeight : 1.0;
  return drawable;
}

// Hands the events over in order of arrival. Without a UI system they are dropped, so they neither
// pile up nor turn up late.
void WebApp::DeliverInput() {
  if (_events.empty()) return;
  if (auto* ui = _world.TryGet<Engine::UISystem>()) {
    for (Engine::InputEvent& event : _events) ui->GetInputQueue().Push(std::move(event));
  }
  _events.clear();
}

void WebApp::Frame() {
  if (_quitting) return;
  if (_paused != 0) return;
  const double started = emscripten_get_now();
  // The page calls at the display's rate; a lower chosen rate lets frames go by.
  if (_lastFrameMs && FrameRateChoice::TooSoon(started - *_lastFrameMs, _frameRate.Current(_world))) return;
  float deltaTime = 1.0f / 60.0f;
  if (_lastFrameMs)
    deltaTime = std::min(static_cast<float>((started - *_lastFrameMs) / 1000.0), MaxFrameTime);
  _lastFrameMs = started;

  const PixelSize drawable = UpdateSurface();
  // Layout, hit tests and world-to-screen projections all work in drawable pixels.
  if (auto* ui = _world.TryGet<Engine::UISystem>()) {
    ui->SetScreenSize(static_cast<float>(drawable.width), static_cast<float>(drawable.height));
    UpdateSafeInsets(*ui);
  }
  _world.FindAll(_cameras);
  for (Engine::Camera* camera : _cameras) camera->SetPixelSize(drawable.width, drawable.height);
  DeliverInput();
  _world.RunFrame(deltaTime, [this, drawable] { Render(drawable); });
  // The browser shows the picture when this returns; the time to here is the frame's work.
  const double frameMs = emscripten_get_now() - started;
  if (auto* ui = _world.TryGet<Engine::UISystem>()) PlaceTextField(*ui);
  _audio.AfterFrame();
  if (_framesDrawn++ == 0) tolvane_mark_first_frame();
  _stats.Record(frameMs, _drawing->renderer.DrawCalls());
  _overlay.Update(_stats, (emscripten_get_now() - _startedMs) / 1000.0);
  if (_world.QuitRequested()) Quit();
}

void WebApp::Render(PixelSize drawable) {
  Drawing& drawing = *_drawing;
  drawing.collector.Collect(_world, drawable, _renderList);
  // Laid out in full before drawing starts, because it may reset the glyph atlas and begin again.
  BuildInterface(drawable);
  drawing.renderer.BeginFrame(drawable, _renderList.lighting.fog);
  drawing.renderer.DrawScene(_renderList);
  drawing.renderer.DrawUi(_ui);
}

void WebApp::BuildInterface(PixelSize drawable) {
  Drawing& drawing = *_drawing;
  auto write = [&] {
    // Clearing first lets a second run replace the quads of the first, which point at places in
    // the old atlas.
    _ui.Clear();
    if (auto* ui = _world.TryGet<Engine::UISystem>()) {
      ui->CollectDrawList(_drawItems);
      drawing.painter.Paint(_drawItems, _ui);
    }
    _overlay.Draw(_ui, drawing.renderer.Text(), drawing.renderer.Sprites(), drawable);
  };
  write();
  // The glyph atlas filled up mid-frame: start it afresh and lay the frame out once more.
  if (drawing.renderer.Glyphs().Overflowed()) {
    drawing.renderer.Glyphs().Reset();
    // Tried once more only: a frame with more glyphs than an empty atlas holds is drawn as it came
    // out, rather than looping.
    write();
  }
}

void WebApp::UpdateSafeInsets(Engine::UISystem& ui) {
  double css[4] = {0.0, 0.0, 0.0, 0.0};
  tolvane_page_insets(css);
  const double sx = _drawable.width / _cssWidth, sy = _drawable.height / _cssHeight;
  ui.SetSafeInsets({static_cast<float>(css[0] * sx), static_cast<float>(css[1] * sx), static_cast<float>(css[2] * sy),
                    static_cast<float>(css[3] * sy)});
}

void WebApp::PlaceTextField(Engine::UISystem& ui) {
  const auto placement = _textField.Find(_world, ui);
  if (!placement) {
    tolvane_place_text_field(0, 0.0, 0.0, 0.0, 0.0, 0, "");
    return;
  }
  const Engine::Rect& r = placement->rect;
  const double sx = _cssWidth / _drawable.width, sy = _cssHeight / _drawable.height;
  tolvane_place_text_field(1, r.x * sx, _cssHeight - (r.y + r.height) * sy, r.width * sx, r.height * sy,
                           placement->focused ? 1 : 0, placement->text.c_str());
}

bool WebApp::TextFieldFocused() {
  auto* ui = _world.TryGet<Engine::UISystem>();
  return ui && _textField.Focus(*ui);
}

void WebApp::TextFieldChanged(std::string_view text) {
  if (auto* ui = _world.TryGet<Engine::UISystem>()) _textField.Replace(text, *ui);
}

void WebApp::TextFieldEnded() {
  if (auto* ui = _world.TryGet<Engine::UISystem>()) _textField.End(*ui);
}

RendererSettings WebApp::Fonts() const {
  // Until the later package is unpacked the bold face, which most of the interface uses, stands
  // in for the regular one too.
  RendererSettings fonts;
  if (!_regularFaceArrived) fonts.fontPath = fonts.boldFontPath;
  return fonts;
}

void WebApp::FallbackFontsArrived() {
  // The regular face came with that package. A context restored meanwhile made a fresh glyph
  // cache, which simply finds the fallbacks.
  _regularFaceArrived = true;
  if (!_drawing) return;
  GlyphCache& glyphs = _drawing->renderer.Glyphs();
  glyphs.ReplaceFace(FontFace::Regular, RendererSettings().fontPath);
  glyphs.RetryMissingFallbacks();
}

const std::string& WebApp::StateJson() {
  _stateJson = Engine::WriteCompact(Tolvane::Content::DumpState(_world));
  return _stateJson;
}

const std::string& WebApp::ElementOnPage(std::string_view name) {
  auto* ui = _world.TryGet<Engine::UISystem>();
  const auto rect = ui ? ui->VisibleElementRect(name) : std::nullopt;
  if (!rect) {
    _elementJson = "null";
    return _elementJson;
  }
  // Drawable pixels from the bottom left to CSS pixels from the top left.
  const double sx = _cssWidth / _drawable.width, sy = _cssHeight / _drawable.height;
  // The rect's y is its bottom edge, so the top on the page comes from y + height. With 800 by 600
  // drawable pixels on a 400 by 300 canvas, a rect at (100, 500) sized 200 by 50 gives x 50, y 300
  // - 550 * 0.5 = 25, width 100 and height 25.
  nlohmann::json json{{"x", rect->x * sx},
                      {"y", _cssHeight - (rect->y + rect->height) * sy},
                      {"width", rect->width * sx},
                      {"height", rect->height * sy}};
  _elementJson = Engine::WriteCompact(json);
  return _elementJson;
}

const std::string& WebApp::StatsReport() {
  _statsReport = _stats.Report();
  return _statsReport;
}

}  // namespace Tolvane::App::Web
