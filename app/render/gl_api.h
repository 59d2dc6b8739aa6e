#pragma once
// The OpenGL functions the renderer uses, loaded from whatever context SDL created (desktop GL
// through GLX or EGL, GLES on phones). Loading at run time keeps us independent of which library
// exports what, and a missing function is reported by name instead of crashing on first use.
#include <GL/glcorearb.h>

namespace Tolvane::App {

// Only functions that also exist in OpenGL ES 3.0, so the same renderer runs on phones.
#define TOLVANE_GL_FUNCTIONS(X)                         \
  X(ActiveTexture, ACTIVETEXTURE)                       \
  X(AttachShader, ATTACHSHADER)                         \
  X(BindBuffer, BINDBUFFER)                             \
  X(BindTexture, BINDTEXTURE)                           \
  X(BindVertexArray, BINDVERTEXARRAY)                   \
  X(BlendFuncSeparate, BLENDFUNCSEPARATE)               \
  X(BufferData, BUFFERDATA)                             \
  X(BufferSubData, BUFFERSUBDATA)                       \
  X(Clear, CLEAR)                                       \
  X(ClearColor, CLEARCOLOR)                             \
  X(ColorMask, COLORMASK)                               \
  X(CompileShader, COMPILESHADER)                       \
  X(CreateProgram, CREATEPROGRAM)                       \
  X(CreateShader, CREATESHADER)                         \
  X(CullFace, CULLFACE)                                 \
  X(DeleteBuffers, DELETEBUFFERS)                       \
  X(DeleteProgram, DELETEPROGRAM)                       \
  X(DeleteShader, DELETESHADER)                         \
  X(DeleteTextures, DELETETEXTURES)                     \
  X(DeleteVertexArrays, DELETEVERTEXARRAYS)             \
  X(DepthFunc, DEPTHFUNC)                               \
  X(DepthMask, DEPTHMASK)                               \
  X(Disable, DISABLE)                                   \
  X(DisableVertexAttribArray, DISABLEVERTEXATTRIBARRAY) \
  X(DrawArrays, DRAWARRAYS)                             \
  X(DrawElements, DRAWELEMENTS)                         \
  X(DrawElementsInstanced, DRAWELEMENTSINSTANCED)       \
  X(Enable, ENABLE)                                     \
  X(EnableVertexAttribArray, ENABLEVERTEXATTRIBARRAY)   \
  X(Finish, FINISH)                                     \
  X(FrontFace, FRONTFACE)                               \
  X(GenBuffers, GENBUFFERS)                             \
  X(GenTextures, GENTEXTURES)                           \
  X(GenVertexArrays, GENVERTEXARRAYS)                   \
  X(GetError, GETERROR)                                 \
  X(GetIntegerv, GETINTEGERV)                           \
  X(GetProgramInfoLog, GETPROGRAMINFOLOG)               \
  X(GetProgramiv, GETPROGRAMIV)                         \
  X(GetShaderInfoLog, GETSHADERINFOLOG)                 \
  X(GetShaderiv, GETSHADERIV)                           \
  X(GetString, GETSTRING)                               \
  X(GetUniformLocation, GETUNIFORMLOCATION)             \
  X(LinkProgram, LINKPROGRAM)                           \
  X(PixelStorei, PIXELSTOREI)                           \
  X(PolygonOffset, POLYGONOFFSET)                       \
  X(ReadPixels, READPIXELS)                             \
  X(Scissor, SCISSOR)                                   \
  X(ShaderSource, SHADERSOURCE)                         \
  X(TexImage2D, TEXIMAGE2D)                             \
  X(TexParameteri, TEXPARAMETERI)                       \
  X(TexSubImage2D, TEXSUBIMAGE2D)                       \
  X(Uniform1f, UNIFORM1F)                               \
  X(Uniform1i, UNIFORM1I)                               \
  X(Uniform2f, UNIFORM2F)                               \
  X(Uniform3f, UNIFORM3F)                               \
  X(Uniform4f, UNIFORM4F)                               \
  X(Uniform4fv, UNIFORM4FV)                             \
  X(UniformMatrix3fv, UNIFORMMATRIX3FV)                 \
  X(UniformMatrix4fv, UNIFORMMATRIX4FV)                 \
  X(UseProgram, USEPROGRAM)                             \
  X(VertexAttribDivisor, VERTEXATTRIBDIVISOR)           \
  X(VertexAttribPointer, VERTEXATTRIBPOINTER)           \
  X(Viewport, VIEWPORT)

struct GlApi {
#define TOLVANE_GL_DECLARE(name, upper) PFNGL##upper##PROC name = nullptr;
  TOLVANE_GL_FUNCTIONS(TOLVANE_GL_DECLARE)
#undef TOLVANE_GL_DECLARE

  using Loader = void* (*)(const char* name);
  // Fills every entry from `load` (SDL_GL_GetProcAddress); throws std::runtime_error naming the
  // first function the driver does not provide.
  static GlApi Load(Loader load);
};

}  // namespace Tolvane::App
