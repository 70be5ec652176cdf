/*
 * Compiles a vertex and a fragment shader, links them into one GL program and looks up its
 * uniforms by name. Build first releases the program held before, so it can be called again on the
 * same object, and it records the context generation that Release later checks before deleting
 * anything.
 */
#include "engine/render/ShaderProgram.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/render/Gl.h"
#include "engine/render/GraphicsDevice.h"

namespace engine {
namespace {

// Desktop GL 3.3 core runs the ES 3.00 subset unchanged once the precision lines are accepted.
const char* kHeader =
    "#version 330 core\n"
    "#define ES_PRECISION\n";

// GL joins the four strings in order. The header leads because #version must come before any other
// code, and the defines precede the source that tests them. Returns 0 on failure, after logging
// the driver's message.
unsigned Compile(GLenum type, const char* name, const char* source, const char* defines, const char* prelude) {
  unsigned s = glCreateShader(type);
  const char* parts[4] = {kHeader, defines, prelude, source};
  glShaderSource(s, 4, parts, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetShaderInfoLog(s, sizeof log, nullptr, log);
    Log::Error(std::string("shader ") + name + (type == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
               " does not compile: " + log);
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

// A world's renderer goes while the window's context stays (a world torn down and made again):
// its programs must go with it. One of an older context died with that context.
ShaderProgram::~ShaderProgram() { Release(); }

void ShaderProgram::Release() {
  if (program_ != 0 && GraphicsDevice::IsAvailable() && contextGeneration_ == GraphicsDevice::Generation())
    glDeleteProgram(program_);
  Forget();
}

bool ShaderProgram::Build(const char* name, const char* vs, const char* fs) { return Build(name, vs, fs, "", ""); }

// Both stages get the same defines, but only the fragment stage gets the prelude.
bool ShaderProgram::Build(const char* name, const char* vs, const char* fs, const std::string& defines,
                          const char* fragmentPrelude) {
  Release();
  contextGeneration_ = GraphicsDevice::Generation();
  unsigned v = Compile(GL_VERTEX_SHADER, name, vs, defines.c_str(), "");
  unsigned f = Compile(GL_FRAGMENT_SHADER, name, fs, defines.c_str(), fragmentPrelude);
  // Checked after both have compiled, so errors in either stage are logged in one go; the one that
  // succeeded is deleted.
  if (!v || !f) {
    if (v) glDeleteShader(v);
    if (f) glDeleteShader(f);
    return false;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, v);
  glAttachShader(program_, f);
  glLinkProgram(program_);
  // Attached shaders are only marked here, and GL frees them together with the program.
  glDeleteShader(v);
  glDeleteShader(f);
  GLint ok = 0;
  glGetProgramiv(program_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048];
    glGetProgramInfoLog(program_, sizeof log, nullptr, log);
    Log::Error(std::string("shader ") + name + " does not link: " + log);
    glDeleteProgram(program_);
    program_ = 0;
    return false;
  }
  return true;
}

void ShaderProgram::Use() const { glUseProgram(program_); }

// Caches misses too: a uniform the linker dropped gives -1, which GL's uniform setters ignore.
int ShaderProgram::Loc(const char* uniform) {
  auto it = locations_.find(uniform);
  if (it != locations_.end()) return it->second;
  int loc = glGetUniformLocation(program_, uniform);
  locations_.emplace(uniform, loc);
  return loc;
}

}  // namespace engine
