// The page's entry point: checks every level, starts the game on the page's canvas and hands
// the frame loop to the browser (one frame per animation frame). The functions below are what
// the page itself may call: the state dump and frame figures for tests, and the page closing.
#include <emscripten/emscripten.h>

#include <exception>
#include <iostream>
#include <memory>
#include <string>

#include "app/web/web_app.h"
#include "content/level_builder.h"
#include "game/core/asset_load_error.h"

namespace {

using Tolvane::App::Web::WebApp;

// The running game, owned by the page from main() on: the browser calls back into it until the
// page closes.
WebApp* runningApp = nullptr;

// Shown on the page as well as in the console, since a phone has no console to look at.
EM_JS(void, tolvane_show_failure, (const char* message), {
  const text = UTF8ToString(message);
  console.error("tolvane: " + text);
  if (Module.showFailure) Module.showFailure(text);
});

void RunFrame(void* app) { static_cast<WebApp*>(app)->Frame(); }

}  // namespace

extern "C" {

// The state dump as JSON text, valid until the next call; empty before the game runs.
EMSCRIPTEN_KEEPALIVE const char* tolvane_state() { return runningApp ? runningApp->StateJson().c_str() : ""; }

// Frame-time percentiles and draw calls so far.
EMSCRIPTEN_KEEPALIVE const char* tolvane_stats() {
  return runningApp ? runningApp->StatsReport().c_str() : "";
}

// The second package, the fallback fonts, has been unpacked.
EMSCRIPTEN_KEEPALIVE void tolvane_fonts_arrived() {
  if (runningApp) runningApp->FallbackFontsArrived();
}

// Starts the frame figures afresh.
EMSCRIPTEN_KEEPALIVE void tolvane_reset_stats() {
  if (runningApp) runningApp->ResetStats();
}

// The visible interface element of that object name on the page (JSON, CSS pixels), or "null".
EMSCRIPTEN_KEEPALIVE const char* tolvane_element(const char* name) {
  return runningApp ? runningApp->ElementOnPage(name ? name : "").c_str() : "null";
}

// The page's hidden text input over the name field took the focus: 1 when the field took it too.
EMSCRIPTEN_KEEPALIVE int tolvane_text_focus() { return runningApp && runningApp->TextFieldFocused() ? 1 : 0; }

// The page's text input now holds this text (typed, pasted, composed).
EMSCRIPTEN_KEEPALIVE void tolvane_text_changed(const char* text) {
  if (runningApp) runningApp->TextFieldChanged(text ? text : "");
}

// The page's text input lost the focus (Enter, a tap elsewhere, the keyboard put away).
EMSCRIPTEN_KEEPALIVE void tolvane_text_end() {
  if (runningApp) runningApp->TextFieldEnded();
}

// The page is being closed or put away for good (pagehide): the game hears of the quit once.
EMSCRIPTEN_KEEPALIVE void tolvane_page_closed() {
  if (runningApp) runningApp->Quit();
}

}  // extern "C"

int main() {
  try {
    // Every level is read and checked first: a bad file is named here, never met half way in.
    Tolvane::Content::ListedLevelTemplates();
    auto app = std::make_unique<WebApp>("#canvas");
    runningApp = app.release();
  } catch (const Tolvane::Core::AssetLoadError& error) {
    tolvane_show_failure(error.what());
    return 2;
  } catch (const std::exception& error) {
    tolvane_show_failure(error.what());
    return 1;
  }
  // main returns at once; the browser drives the frames from here.
  emscripten_set_main_loop_arg(RunFrame, runningApp, 0, EM_FALSE);
  return 0;
}
