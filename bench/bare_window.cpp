// The reference for bench_startup: the least an SDL2 program with an OpenGL 3.3 core context
// does to show one frame (open a 540x960 window, clear, swap, close). Nothing of Tolvane is in it.
// With --triangle it also compiles one trivial shader and draws one triangle with it: what any
// program that draws at all pays the driver (with Mesa's software rasteriser, its shader
// compiler and code generator).
#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <utility>

namespace {

using GLuint = unsigned;
using GLenum = unsigned;
using GLint = int;

// The cast checks nothing, so F must match the real signature of the named GL function. A context
// has to be current before the lookup.
template <class F>
F Load(const char* name) {
  return reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
}

// Needs a current 3.3 core context. The shaders, program, array and buffer are not deleted here;
// they last until main deletes the context.
void DrawTriangle() {
  // These are GL's own enum values, written out because no GL header is included.
  constexpr GLenum VertexShader = 0x8B31, FragmentShader = 0x8B30, ArrayBuffer = 0x8892, StaticDraw = 0x88E4;
  constexpr GLenum Float = 0x1406, Triangles = 0x0004;
  auto createShader = Load<GLuint (*)(GLenum)>("glCreateShader");
  auto shaderSource = Load<void (*)(GLuint, int, const char* const*, const GLint*)>("glShaderSource");
  auto compileShader = Load<void (*)(GLuint)>("glCompileShader");
  auto createProgram = Load<GLuint (*)()>("glCreateProgram");
  auto attachShader = Load<void (*)(GLuint, GLuint)>("glAttachShader");
  auto linkProgram = Load<void (*)(GLuint)>("glLinkProgram");
  auto useProgram = Load<void (*)(GLuint)>("glUseProgram");
  auto genVertexArrays = Load<void (*)(int, GLuint*)>("glGenVertexArrays");
  auto bindVertexArray = Load<void (*)(GLuint)>("glBindVertexArray");
  auto genBuffers = Load<void (*)(int, GLuint*)>("glGenBuffers");
  auto bindBuffer = Load<void (*)(GLenum, GLuint)>("glBindBuffer");
  auto bufferData = Load<void (*)(GLenum, long, const void*, GLenum)>("glBufferData");
  auto enableAttribute = Load<void (*)(GLuint)>("glEnableVertexAttribArray");
  auto attributePointer =
      Load<void (*)(GLuint, GLint, GLenum, unsigned char, int, const void*)>("glVertexAttribPointer");
  auto drawArrays = Load<void (*)(GLenum, GLint, int)>("glDrawArrays");

  // Location 0 is the index that enableAttribute and attributePointer use below; the three must
  // agree.
  const char* vertex =
      "#version 330 core\nlayout(location = 0) in vec2 a;\n"
      "void main() { gl_Position = vec4(a, 0.0, 1.0); }\n";
  const char* fragment = "#version 330 core\nout vec4 c;\nvoid main() { c = vec4(1.0, 0.5, 0.2, 1.0); }\n";
  const GLuint program = createProgram();
  // The null length array tells GL that each source string ends at its terminating zero.
  for (const auto& [stage, source] : {std::pair{VertexShader, vertex}, std::pair{FragmentShader, fragment}}) {
    const GLuint shader = createShader(stage);
    shaderSource(shader, 1, &source, nullptr);
    compileShader(shader);
    attachShader(program, shader);
  }
  linkProgram(program);
  useProgram(program);
  GLuint vertexArray = 0, buffer = 0;
  genVertexArrays(1, &vertexArray);
  // A core profile has no default vertex array, so one must be bound before the attribute setup
  // and the draw.
  bindVertexArray(vertexArray);
  genBuffers(1, &buffer);
  bindBuffer(ArrayBuffer, buffer);
  // Three x, y pairs, 24 bytes in all, in clip space from -1 to 1. On a 540x960 drawable, x = -0.8
  // lands at (-0.8 + 1) / 2 * 540 = 54 pixels and the top corner at (270, 864), counted from the
  // bottom left.
  const float corners[] = {-0.8f, -0.8f, 0.8f, -0.8f, 0.0f, 0.8f};
  bufferData(ArrayBuffer, sizeof corners, corners, StaticDraw);
  enableAttribute(0);
  // Stride 0 means tightly packed, 8 bytes a corner. The null pointer is an offset into the bound
  // buffer, so the buffer must be bound by now.
  attributePointer(0, 2, Float, 0, 0, nullptr);
  drawArrays(Triangles, 0, 3);
}

}  // namespace

int main(int argc, char** argv) {
  const bool triangle = argc > 1 && std::strcmp(argv[1], "--triangle") == 0;
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    return 1;
  }
  // SDL reads these attributes when it creates the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  // A failed window skips the context, so the single check below covers both failures. On success
  // SDL also makes the new context current.
  SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
  if (!context) {
    // The message is printed before SDL_Quit, while SDL still holds the error.
    std::fprintf(stderr, "bare_window: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  using ClearColorFn = void (*)(float, float, float, float);
  using ClearFn = void (*)(unsigned);
  auto clearColor = reinterpret_cast<ClearColorFn>(SDL_GL_GetProcAddress("glClearColor"));
  auto clear = reinterpret_cast<ClearFn>(SDL_GL_GetProcAddress("glClear"));
  SDL_Event event;
  // Empties the queue of whatever opening the window raised; the events themselves are ignored.
  while (SDL_PollEvent(&event)) {
  }
  // Colour bit 0x4000 and depth bit 0x100 give 0x4100; the stencil buffer is not cleared.
  constexpr unsigned ColorAndDepth = 0x00004000 | 0x00000100;
  clearColor(0.8f, 0.87f, 0.95f, 1.0f);
  clear(ColorAndDepth);
  if (triangle) DrawTriangle();
  SDL_GL_SwapWindow(window);
  // Torn down in reverse order of creation: the context, its window, then SDL itself.
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
