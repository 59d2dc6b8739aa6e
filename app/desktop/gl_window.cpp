/*
 * Opens an SDL window with an OpenGL context and loads the GL functions through it, undoing each
 * step if a later one fails. The constructor works in a fixed order: context attributes, window,
 * context, function table, swap interval. The size queries, Swap and the destructor then rely on
 * the window and context it leaves behind.
 */
#include "app/desktop/gl_window.h"

#include <SDL.h>

#include <stdexcept>

namespace Tolvane::App {

namespace {

void* LoadGlFunction(const char* name) { return SDL_GL_GetProcAddress(name); }

}  // namespace

GlWindow::GlWindow(const WindowSettings& settings) {
  // SDL reads these attributes when it creates the window and the context, so they must all be set
  // before either. The dialect is chosen in the same branch to keep shader sources matched to the
  // context.
  if (settings.gles) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    _dialect = GlslDialect::Es300;
  } else {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    _dialect = GlslDialect::Desktop330;
  }
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  _window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             settings.width, settings.height, flags);
  if (!_window) throw std::runtime_error(std::string("cannot open the window: ") + SDL_GetError());

  _context = SDL_GL_CreateContext(_window);
  if (!_context) {
    // Copied before the window is destroyed, since later SDL calls may replace the error text.
    const std::string reason = SDL_GetError();
    SDL_DestroyWindow(_window);
    throw std::runtime_error(std::string("cannot create an OpenGL ") +
                             (settings.gles ? "ES 3.0" : "3.3 core") + " context: " + reason);
  }
  // Loading needs the context that SDL_GL_CreateContext has just made current. A constructor that
  // throws never reaches its destructor, so both handles are released here by hand.
  try {
    _gl = GlApi::Load(&LoadGlFunction);
  } catch (...) {
    SDL_GL_DeleteContext(_context);
    SDL_DestroyWindow(_window);
    throw;
  }
  if (settings.vsync) {
    // Adaptive vsync tears instead of halving the rate on a late frame; not every driver has it.
    if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  } else {
    SDL_GL_SetSwapInterval(0);
  }
}

GlWindow::~GlWindow() {
  // The context goes before the window it was created for.
  SDL_GL_DeleteContext(_context);
  SDL_DestroyWindow(_window);
}

std::uint32_t GlWindow::Id() const { return SDL_GetWindowID(_window); }

PixelSize GlWindow::DrawableSize() const {
  PixelSize size;
  SDL_GL_GetDrawableSize(_window, &size.width, &size.height);
  return size;
}

PixelSize GlWindow::WindowSize() const {
  PixelSize size;
  SDL_GetWindowSize(_window, &size.width, &size.height);
  return size;
}

void GlWindow::Swap() { SDL_GL_SwapWindow(_window); }

}  // namespace Tolvane::App
