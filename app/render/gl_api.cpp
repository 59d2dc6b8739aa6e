/*
 * Fills the table of OpenGL entry points by looking up each listed function through the given
 * loader.
 */
#include "app/render/gl_api.h"

#include <stdexcept>
#include <string>

namespace Tolvane::App {

GlApi GlApi::Load(Loader load) {
  GlApi gl;
// For Clear this looks up "glClear" and casts it to PFNGLCLEARPROC.
#define TOLVANE_GL_LOAD(name, upper)                                \
  gl.name = reinterpret_cast<PFNGL##upper##PROC>(load("gl" #name)); \
  if (!gl.name) throw std::runtime_error("the OpenGL driver does not provide gl" #name);
  TOLVANE_GL_FUNCTIONS(TOLVANE_GL_LOAD)
#undef TOLVANE_GL_LOAD
  return gl;
}

}  // namespace Tolvane::App
