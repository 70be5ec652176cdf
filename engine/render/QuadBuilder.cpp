/*
 * Turns particles and label glyphs into world-space quads. Each quad appends four vertices to the
 * draw list's shared array, and a batch records where its run starts and how many quads it holds.
 * The vertices of a batch must therefore stay contiguous: nothing else may append while one is
 * being filled. Batches that end up without quads are not added.
 */
#include "engine/render/QuadBuilder.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/ColorSpace.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextLabel.h"
#include "engine/render/text/Font.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// The corners go round the quad: a to b runs along v, b to c along u. Callers must keep this order
// or the texture twists.
void PushQuad(DrawList& out, Vector3 a, Vector3 b, Vector3 c, Vector3 d, float u0, float v0, float u1, float v1,
              Color col) {
  out.quadVertices.push_back({a, u0, v0, col});
  out.quadVertices.push_back({b, u0, v1, col});
  out.quadVertices.push_back({c, u1, v1, col});
  out.quadVertices.push_back({d, u1, v0, col});
}

}  // namespace

void QuadBuilder::Particles(const ParticleSystem& ps, const ViewDraws& v, Vector3 toSun, DrawList& out) {
  QuadBatch batch;
  batch.kind = QuadBatch::Kind::Particles;
  batch.firstVertex = static_cast<std::uint32_t>(out.quadVertices.size());
  batch.additive = ps.additive;
  for (const ParticleSystem::Particle& p : ps.particles()) {
    const float size = ps.SizeOf(p);
    Color c = ToLinear(p.color);
    // Set after the conversion, replacing the alpha, because AlphaOf already includes the colour's
    // own.
    c.a = ps.AlphaOf(p);
    Vector3 ax, ay;
    switch (ps.renderMode) {
      case ParticleSystem::RenderMode::Billboard: {
        const float a = p.rotation * Mathf::Deg2Rad;
        // ax and ay are half extents from the centre, hence the 0.5; the rotation turns them
        // within the camera's plane.
        const float cs = std::cos(a) * size * 0.5f, sn = std::sin(a) * size * 0.5f;
        ax = v.right * cs + v.up * sn;
        ay = v.up * cs - v.right * sn;
        break;
      }
      case ParticleSystem::RenderMode::Stretched: {
        const float speed = p.velocity.Magnitude();
        // A particle at rest has no direction, so the view's up stands in and the division by zero
        // is avoided.
        const Vector3 dir = speed > 1e-4f ? p.velocity / speed : v.up;
        // Perpendicular to both the travel and the line to the camera, so the streak shows its
        // broad side.
        const Vector3 side = Vector3::Cross(dir, (v.position - p.position).Normalized()).Normalized();
        // With size 0.2, lengthScale 1 and velocityScale 0.08, a speed of 5 gives a streak 0.6
        // long.
        ay = dir * ((size * ps.lengthScale + speed * ps.velocityScale) * 0.5f);
        ax = side * (size * 0.5f);
        break;
      }
      case ParticleSystem::RenderMode::Confetti: {
        const Quaternion q = Quaternion::AngleAxis(p.rotation, p.spinAxis);
        ax = q * Vector3::right() * (size * ps.confettiAspect.x * 0.5f);
        ay = q * Vector3::up() * (size * ps.confettiAspect.y * 0.5f);
        // Paper catches the sun as it turns: brightness follows the facing.
        const Vector3 n = Vector3::Cross(ax, ay).Normalized();
        // The absolute value lights both faces alike. With a unit `toSun`, the factor runs from
        // 0.55 edge-on to 1 face-on.
        const float lit = 0.55f + 0.45f * std::fabs(Vector3::Dot(n, toSun));
        c = {c.r * lit, c.g * lit, c.b * lit, c.a};
        break;
      }
    }
    PushQuad(out, p.position - ax - ay, p.position - ax + ay, p.position + ax + ay, p.position + ax - ay, 0, 0, 1, 1,
             c);
    ++batch.quadCount;
  }
  // Round soft sprites sample the back end's dot; confetti is flat paper.
  batch.softDot = ps.renderMode != ParticleSystem::RenderMode::Confetti;
  if (batch.quadCount > 0) out.quads.push_back(std::move(batch));
}

void QuadBuilder::Label(TextLabel& l, const ViewDraws& v, float alpha, DrawList& out) {
  if (!l.font) return;
  const TextLayoutResult& layout = l.Layout();
  Matrix4x4 model = l.transform().RenderMatrix(alpha);
  if (l.faceCamera) {
    // Uses the view's direction, not the line to the camera, so such labels stay parallel to the
    // screen; position and scale are kept.
    const Quaternion face = Quaternion::LookRotation(v.forward, v.up);
    model = Matrix4x4::TRS(model.GetPosition(), face, l.transform().lossyScale());
  }
  const Color outline = ToLinear(l.ResolvedOutlineColor());
  const float outlineWidth = l.ResolvedOutlineWidth();
  // A batch holds one texture, so each font page gets its own pass over the glyphs.
  for (int page = 0; page < l.font->pageCount(); ++page) {
    QuadBatch batch;
    batch.kind = QuadBatch::Kind::Label;
    batch.firstVertex = static_cast<std::uint32_t>(out.quadVertices.size());
    batch.texture = l.font->page(page);
    batch.outlineColor = outline;
    batch.outlineWidth = outlineWidth;
    for (const TextQuad& q : layout.quads) {
      if (q.page != page) continue;
      const Color c = ToLinear(q.color * l.color);
      // Only the y1 corners shift, by a fifth of the glyph's height: one 10 high leans by 2.
      const float slant = q.italic ? (q.y1 - q.y0) * 0.2f : 0.0f;
      PushQuad(out, model.MultiplyPoint3x4({q.x0, q.y0, 0}), model.MultiplyPoint3x4({q.x0 + slant, q.y1, 0}),
               model.MultiplyPoint3x4({q.x1 + slant, q.y1, 0}), model.MultiplyPoint3x4({q.x1, q.y0, 0}), q.u0, q.v0,
               q.u1, q.v1, c);
      ++batch.quadCount;
    }
    if (batch.quadCount > 0) out.quads.push_back(std::move(batch));
  }
}

}  // namespace engine
