#pragma once
// A linked GLSL program. Shader bodies are written once in the subset shared by desktop GLSL 3.30
// and GLSL ES 3.00; only the header differs between the two.
#include <string>
#include <string_view>

#include "app/render/gl_api.h"

namespace Tolvane::App {

enum class GlslDialect { Desktop330, Es300 };

class ShaderProgram {
 public:
  // Throws std::runtime_error naming the program and carrying the driver's log on failure.
  ShaderProgram(const GlApi& gl, GlslDialect dialect, std::string_view name, std::string_view vertexBody,
                std::string_view fragmentBody);
  ShaderProgram(ShaderProgram&& other) noexcept;
  ShaderProgram& operator=(ShaderProgram&& other) noexcept;
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;
  ~ShaderProgram();

  GLuint Id() const { return _program; }
  void Use() const;
  // -1 when the program has no such active uniform (GL ignores writes to -1).
  GLint Uniform(const char* name) const;

  static std::string Header(GlslDialect dialect);

 private:
  const GlApi* _gl;
  GLuint _program = 0;
};

}  // namespace Tolvane::App
