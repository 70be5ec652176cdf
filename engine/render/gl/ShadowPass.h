#pragma once
#include "engine/render/DrawList.h"

namespace engine {

class GlResources;

/// Draws the sun's shadow casters into a depth map the lit shaders compare against.
class ShadowPass {
 public:
  ShadowPass() = default;
  ~ShadowPass();
  ShadowPass(const ShadowPass&) = delete;
  ShadowPass& operator=(const ShadowPass&) = delete;

  /// Returns the triangles drawn.
  int Execute(const DrawList& list, GlResources& gl, int size);
  unsigned texture() const { return texture_; }
  int size() const { return size_; }
  void Forget();

 private:
  void Ensure(int size);
  unsigned fbo_ = 0, texture_ = 0;
  int size_ = 0;
};

}  // namespace engine
