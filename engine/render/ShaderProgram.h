#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>

namespace engine {

/// A compiled GL program. Sources are written in the GLSL ES 3.00 subset and get their version
/// line here, so a phone build only swaps the header.
class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  /// False (and a logged line with the compiler's message) when it does not compile or link.
  bool Build(const char* name, const char* vertexSource, const char* fragmentSource);
  /// The same with `defines` (lines of "#define ...") before both sources and `fragmentPrelude`
  /// (shared functions) before the fragment source: one source, compiled variants.
  bool Build(const char* name, const char* vertexSource, const char* fragmentSource, const std::string& defines,
             const char* fragmentPrelude);
  void Use() const;
  /// A uniform's location, asked of the driver once: callers keep it (see GlPrograms), no name is
  /// looked up per draw.
  int Loc(const char* uniform);
  bool valid() const { return program_ != 0; }
  /// Drops a program of a context that is gone (nothing to delete).
  void Forget() {
    program_ = 0;
    locations_.clear();
  }

 private:
  void Release();
  unsigned program_ = 0;
  std::uint64_t contextGeneration_ = 0;
  std::unordered_map<std::string, int> locations_;
};

}  // namespace engine
