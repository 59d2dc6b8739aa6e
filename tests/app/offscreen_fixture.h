#pragma once
// A real window and renderer on SDL's offscreen video driver (Mesa's software rasteriser), so the
// front end can be tested with no display. The driver is chosen here, before SDL starts, whatever
// the environment says.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>

#include "app/desktop/windowed_runner.h"
#include "engine/core/world.h"

namespace Tolvane::App::Testing {

// Mesa's driver keeps a few allocations for good when it is unloaded. Keeping it loaded lets the
// leak checker name it, so that the suppressions (tests/app/lsan.supp) can leave Mesa's leaks out
// and still report ours.
inline void KeepGraphicsDriverLoaded() {
  static const bool pinned = [] {
    // What SDL and the EGL loader open for an offscreen window; a name that is not found is skipped.
    for (const char* name : {"libEGL.so.1", "libEGL_mesa.so.0", "libGL.so.1", "libgbm.so.1"}) {
      ::dlopen(name, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    }
    for (const char* path : {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "/usr/lib64/dri/swrast_dri.so",
                             "/usr/lib/dri/swrast_dri.so"}) {
      if (::dlopen(path, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE)) return true;
    }
    return false;
  }();
  (void)pinned;
}

inline WindowedOptions OffscreenOptions(bool gles = false) {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  KeepGraphicsDriverLoaded();
  WindowedOptions options;
  options.window.width = 540;
  options.window.height = 960;
  options.window.vsync = false;
  options.window.hidden = true;
  options.window.gles = gles;
  return options;
}

struct OffscreenTest : ::testing::Test {
  Engine::World world;
  std::unique_ptr<WindowedRunner> runner;

  void Open(bool gles = false) { runner = std::make_unique<WindowedRunner>(world, OffscreenOptions(gles)); }
  // Runs frames and returns the picture of the last one.
  const Image& Draw(int frames = 1) {
    if (!runner) Open();
    for (int i = 0; i < frames; ++i) {
      if (!runner->Step(i + 1 == frames)) ADD_FAILURE() << "the runner stopped";
    }
    return *runner->LastCapture();
  }
};

struct Rgb {
  int r, g, b;
};
inline Rgb PixelAt(const Image& image, int x, int y) {
  const std::uint8_t* p = image.At(x, y);
  return {p[0], p[1], p[2]};
}
inline bool Near(Rgb a, Rgb b, int tolerance = 6) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

}  // namespace Tolvane::App::Testing
