#pragma once
#include "engine/render/DrawList.h"
#include "engine/render/RenderQuality.h"

namespace engine {

class RenderSystem;

/// Fills a frame's DrawList from the components registered with a RenderSystem: each renderer's
/// blended pose and resolved material once, then per camera what it sees (culled by its frustum,
/// its layers and the end of the fog), at which level of detail, in which order; the sun's shadow
/// casters; particles and labels as quads. Needs no GPU.
class DrawListBuilder {
 public:
  /// `screenHeight`: the window's height in pixels, for the level-of-detail choice.
  static void Build(RenderSystem& rs, float alpha, int screenHeight, const QualitySettings& quality, DrawList& out);
};

}  // namespace engine
