#pragma once
// The game's window and its OpenGL context: portrait, resizable, high-DPI aware, vsync on.
#include <cstdint>
#include <string>

#include "app/render/gl_api.h"
#include "app/interface/pixel_size.h"
#include "app/render/shader_program.h"

struct SDL_Window;

namespace Tolvane::App {

struct WindowSettings {
  std::string title = "Tolvane";
  int width = 540;  // in window units (points); the drawable may hold more pixels
  int height = 960;
  bool vsync = true;
  bool hidden = false;
  // GLES 3.0 instead of desktop GL 3.3 core (phones; tests that check the shaders compile there).
  bool gles = false;
};

class GlWindow {
 public:
  // Throws std::runtime_error with SDL's reason when the window or the context cannot be made.
  explicit GlWindow(const WindowSettings& settings);
  GlWindow(const GlWindow&) = delete;
  GlWindow& operator=(const GlWindow&) = delete;
  ~GlWindow();

  SDL_Window* Handle() const { return _window; }
  std::uint32_t Id() const;
  const GlApi& Gl() const { return _gl; }
  GlslDialect Dialect() const { return _dialect; }

  // Pixels of the back buffer: the viewport. Larger than WindowSize on high-DPI screens.
  PixelSize DrawableSize() const;
  // Window units, the space mouse coordinates come in.
  PixelSize WindowSize() const;
  void Swap();

 private:
  SDL_Window* _window = nullptr;
  void* _context = nullptr;
  GlApi _gl;
  GlslDialect _dialect = GlslDialect::Desktop330;
};

}  // namespace Tolvane::App
