#pragma once
#include "engine/render/InterfaceList.h"

namespace engine {

class GlResources;

/// Draws the interface over the window, in screen colours, one draw per texture run.
class InterfacePass {
 public:
  /// Returns the triangles drawn; `drawCalls` grows by the draws made. Without `mipmaps`
  /// textures read their base level only.
  static int Execute(const InterfaceList& list, GlResources& gl, int width, int height, bool mipmaps, int& drawCalls);
};

}  // namespace engine
