#pragma once
#include "engine/render/DrawList.h"

namespace engine {

class ParticleSystem;
class TextLabel;

/// World-space quads for what is drawn as camera-facing or free-standing cards: particles and
/// the glyphs of 3D labels. Plain maths, so what the GPU gets can be checked without one.
class QuadBuilder {
 public:
  /// One batch of the system's live particles as seen from `view`; `toSun` lights confetti.
  static void Particles(const ParticleSystem& ps, const ViewDraws& view, Vector3 toSun, DrawList& out);
  /// A batch per font page of the label's glyphs, at its pose blended by `alpha`.
  static void Label(TextLabel& label, const ViewDraws& view, float alpha, DrawList& out);
};

}  // namespace engine
