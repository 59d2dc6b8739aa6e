/*
 * Builds a GLSL program from two shader bodies and owns it until destruction. The constructor puts
 * the dialect's header before each body, compiles the vertex stage, then the fragment stage, and
 * links them; a failure at any step frees what was made so far and throws with the driver's log.
 * The GlApi is kept by pointer and used again on destruction, so it must outlive the program.
 */
#include "app/render/shader_program.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Tolvane::App {

namespace {

std::string ShaderLog(const GlApi& gl, GLuint shader) {
  GLint length = 0;
  gl.GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
  // The reported length counts the terminating null and is 0 when there is no log; at least one
  // zeroed char keeps the result a valid, empty string.
  std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
  gl.GetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
  return log.data();
}

std::string ProgramLog(const GlApi& gl, GLuint program) {
  GLint length = 0;
  gl.GetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
  std::vector<char> log(static_cast<std::size_t>(std::max(length, 1)));
  gl.GetProgramInfoLog(program, static_cast<GLsizei>(log.size()), nullptr, log.data());
  return log.data();
}

// Returns a compiled shader that the caller must delete; on failure it deletes the shader itself,
// after reading the log from it.
GLuint Compile(const GlApi& gl, GLenum stage, const std::string& source, std::string_view name) {
  const GLuint shader = gl.CreateShader(stage);
  const char* text = source.c_str();
  gl.ShaderSource(shader, 1, &text, nullptr);
  gl.CompileShader(shader);
  GLint ok = GL_FALSE;
  gl.GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    const std::string log = ShaderLog(gl, shader);
    gl.DeleteShader(shader);
    throw std::runtime_error("shader '" + std::string(name) + "' (" +
                             (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                             ") does not compile: " + log);
  }
  return shader;
}

}  // namespace

// GLSL wants the version line before anything else, so this text must lead the source.
std::string ShaderProgram::Header(GlslDialect dialect) {
  if (dialect == GlslDialect::Es300) return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
  return "#version 330 core\n";
}

ShaderProgram::ShaderProgram(const GlApi& gl, GlslDialect dialect, std::string_view name,
                             std::string_view vertexBody, std::string_view fragmentBody)
    : _gl(&gl) {
  const std::string header = Header(dialect);
  const GLuint vertex = Compile(gl, GL_VERTEX_SHADER, header + std::string(vertexBody), name);
  GLuint fragment = 0;
  try {
    fragment = Compile(gl, GL_FRAGMENT_SHADER, header + std::string(fragmentBody), name);
  } catch (...) {
    // A constructor that throws never runs its destructor, so the vertex shader has to be freed
    // here.
    gl.DeleteShader(vertex);
    throw;
  }
  _program = gl.CreateProgram();
  gl.AttachShader(_program, vertex);
  gl.AttachShader(_program, fragment);
  gl.LinkProgram(_program);
  // The program keeps what it needs; the shader objects go once it is linked.
  gl.DeleteShader(vertex);
  gl.DeleteShader(fragment);
  GLint ok = GL_FALSE;
  gl.GetProgramiv(_program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    const std::string log = ProgramLog(gl, _program);
    gl.DeleteProgram(_program);
    _program = 0;
    throw std::runtime_error("shader '" + std::string(name) + "' does not link: " + log);
  }
}

// Program 0 marks the moved-from object as owning nothing, so its destructor deletes nothing.
ShaderProgram::ShaderProgram(ShaderProgram&& other) noexcept
    : _gl(other._gl), _program(std::exchange(other._program, 0)) {}

ShaderProgram& ShaderProgram::operator=(ShaderProgram&& other) noexcept {
  if (this != &other) {
    // The old program goes through its own GlApi, before the pointer is replaced.
    if (_program) _gl->DeleteProgram(_program);
    _gl = other._gl;
    _program = std::exchange(other._program, 0);
  }
  return *this;
}

ShaderProgram::~ShaderProgram() {
  if (_program) _gl->DeleteProgram(_program);
}

void ShaderProgram::Use() const { _gl->UseProgram(_program); }

GLint ShaderProgram::Uniform(const char* name) const { return _gl->GetUniformLocation(_program, name); }

}  // namespace Tolvane::App
