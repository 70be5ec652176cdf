/*
 * Turns the components registered with a RenderSystem into plain draw data for one frame. Build
 * clears the list, records the sun, then has AddMeshes resolve each active renderer once into a
 * shared array. AddShadow and AddView cull that array separately, for the light and for each
 * camera, and refer to its entries by index, so it must be filled first and not reordered
 * afterwards. Particle and label quads are built anew for each view and sorted there together with
 * the transparent meshes.
 */
#include "engine/render/DrawListBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Frustum.h"
#include "engine/math/Mathf.h"
#include "engine/render/ColorSpace.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QuadBuilder.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

Color Scaled(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a}; }

// The inverse transpose keeps normals perpendicular to surfaces under uneven scale: a model
// stretched by 2 along x scales the normal's x by 0.5. The result is column-major, so column 1,
// row 2 lands in out[5].
void NormalMatrix(const Matrix4x4& model, float out[9]) {
  Matrix4x4 n = model.Inverse().Transposed();
  for (int c = 0; c < 3; ++c)
    for (int r = 0; r < 3; ++r) out[c * 3 + r] = n.At(r, c);
}

// The mask keeps the shift within 32 bits; layer 35 would share the bit of layer 3.
std::uint32_t LayerBit(const Component& c) { return 1u << (c.gameObject().layer() & 31); }

// Distance from `p` to the nearest point of the box (0 inside).
float DistanceTo(const Bounds& b, Vector3 p) {
  // Clamping gives the nearest point of the box: for x from 0 to 2 and p.x = 5 it is 2, three
  // units away. It needs min <= max on each axis.
  Vector3 q{std::clamp(p.x, b.min.x, b.max.x), std::clamp(p.y, b.min.y, b.max.y), std::clamp(p.z, b.min.z, b.max.z)};
  return Vector3::Distance(p, q);
}

void AddMeshes(RenderSystem& rs, float alpha, DrawList& out) {
  for (Renderer* r : rs.renderers()) {
    if (!r->isActiveAndEnabled()) continue;
    r->PrepareDraw();
    const std::shared_ptr<Mesh>& mesh = r->drawnMesh();
    if (!mesh || mesh->indexCount() == 0) continue;
    const auto mat = r->sharedMaterial();
    MeshDraw d;
    d.mesh = mesh;
    d.model = r->transform().RenderMatrix(alpha);
    NormalMatrix(d.model, d.normalMatrix);
    // Uses the blended pose, so culling tests the box where the mesh is drawn, not where the last
    // update left it.
    d.bounds = mesh->bounds().Transformed(d.model);
    d.color = ToLinear(r->ResolvedColor("_Color"));
    d.grayscale = r->ResolvedFloat("_GrayscaleAmount");
    d.emission = r->ResolvedFloat("_Emission");
    d.texture = r->ResolvedTexture("_MainTex");
    // A renderer without a material is drawn as lit and opaque.
    const ShaderKind kind = mat ? mat->shader : ShaderKind::Lit;
    d.transparent = mat && mat->IsTransparent();
    d.shading = kind == ShaderKind::Unlit || kind == ShaderKind::UnlitTransparent ? MeshDraw::Shading::Unlit
                                                                                  : MeshDraw::Shading::Lit;
    // Only opaque lit surfaces take part in shadows, as they always have.
    d.castShadows = r->castShadows && !d.transparent && d.shading == MeshDraw::Shading::Lit;
    d.receiveShadows = r->receiveShadows && !d.transparent;
    d.sortingOrder = r->sortingOrder;
    d.layerBit = LayerBit(*r);
    out.meshes.push_back(std::move(d));
  }
}

void AddShadow(const Camera& cam, float alpha, const QualitySettings& q, const Light& light, DrawList& out) {
  Vector3 dir = light.transform().forward().Normalized();
  Matrix4x4 camM = cam.transform().RenderMatrix(alpha);
  Vector3 camPos = camM.GetPosition();
  Vector3 camFwd = camM.MultiplyVector(Vector3::forward()).Normalized();
  float dist = light.shadowDistance * q.shadowDistanceScale;
  // For a distance of 100 the centre lies 45 ahead and half is 60, so with the light straight
  // overhead and a level view the map reaches from 15 behind the camera to 105 in front.
  Vector3 center = camPos + camFwd * (dist * 0.45f);
  float half = dist * 0.6f;
  // LookRotation needs an up vector that is not parallel to the direction, so a nearly vertical
  // light uses forward instead.
  Quaternion rot = Quaternion::LookRotation(dir, std::fabs(dir.y) > 0.99f ? Vector3::forward() : Vector3::up());
  // Snap the centre to whole shadow-map texels so the edges do not crawl as the camera moves.
  Matrix4x4 lightView0 = Matrix4x4::View(Vector3::zero(), rot);
  // This view has no translation, so the texel grid depends only on the light's rotation and stays
  // put as the camera moves. With half 60 and a 1200-texel map a texel is 0.1 units, and x = 3.27
  // becomes 3.2. Depth is not snapped, as it does not shift the texels.
  Vector3 lc = lightView0.MultiplyPoint3x4(center);
  float texel = half * 2.0f / static_cast<float>(q.shadowMapSize);
  lc.x = std::floor(lc.x / texel) * texel;
  lc.y = std::floor(lc.y / texel) * texel;
  Vector3 snapped = lightView0.Inverse().MultiplyPoint3x4(lc);
  // Placing the light 150 units back, with planes at 1 and 300, covers casters from 149 units
  // before the centre to 150 beyond it.
  Matrix4x4 lightView = Matrix4x4::View(snapped - dir * 150.0f, rot);
  Matrix4x4 lightProj = Matrix4x4::Orthographic(-half, half, -half, half, 1.0f, 300.0f);
  out.shadow.on = true;
  out.shadow.lightViewProj = lightProj * lightView;
  const Frustum lightFrustum = Frustum::FromViewProjection(out.shadow.lightViewProj);
  // A caster's level of detail follows its size in shadow-map texels, four times coarser than
  // on the screen: a soft shadow hides the facets of its outline.
  const float texelsPerUnit = static_cast<float>(q.shadowMapSize) / (2.0f * half) * 0.25f;
  for (std::uint32_t i = 0; i < out.meshes.size(); ++i) {
    const MeshDraw& d = out.meshes[i];
    if (!d.castShadows || !(cam.cullingMask & d.layerBit)) continue;
    if (!lightFrustum.Intersects(d.bounds.min, d.bounds.max)) continue;
    const float radius = d.bounds.extents().Magnitude() * texelsPerUnit / q.lodBias;
    out.shadow.casters.push_back({i, d.mesh->LevelFor(radius)});
  }
}

struct ViewSetup {
  float pixelsPerUnitAtOne;  // projected pixels of one world unit at distance 1 (perspective)
  float orthoPixelsPerUnit;  // or at any distance (orthographic)
  bool orthographic;
  float fogEnd;  // beyond it nothing shows; infinity without fog
};

void AddView(RenderSystem& rs, Camera& cam, float alpha, const QualitySettings& q, int screenH, bool firstOnScreen,
             DrawList& out) {
  // This reference points into out.views, so nothing may add another view while it is in use.
  ViewDraws& v = out.AddView();
  v.target = cam.targetTexture;
  v.firstOnTarget = cam.targetTexture ? true : firstOnScreen;
  v.clear = cam.clearFlags;
  // The first view on a target has no earlier picture to draw over, so it clears the colour as
  // well.
  if (v.clear == Camera::ClearFlags::DepthOnly && v.firstOnTarget) v.clear = Camera::ClearFlags::SolidColor;
  Color bg = ToLinear(cam.backgroundColor);
  v.background = {bg.r, bg.g, bg.b, cam.backgroundColor.a};
  v.view = cam.worldToCameraMatrix(alpha);
  v.proj = cam.projectionMatrix();
  v.viewProj = v.proj * v.view;
  Matrix4x4 camM = v.view.Inverse();
  v.position = camM.GetPosition();
  v.right = camM.MultiplyVector(Vector3::right()).Normalized();
  v.up = camM.MultiplyVector(Vector3::up()).Normalized();
  v.forward = camM.MultiplyVector(Vector3::forward()).Normalized();
  const Frustum frustum = Frustum::FromViewProjection(v.viewProj);

  const float targetH = static_cast<float>(cam.targetTexture ? cam.targetTexture->height() : screenH);
  ViewSetup s{};
  s.orthographic = cam.orthographic;
  // With a target 1080 pixels high and a 60 degree view this is 540 / 0.577, about 935; a radius
  // of 1 at distance 10 then covers some 94 pixels.
  s.pixelsPerUnitAtOne = targetH * 0.5f / std::tan(cam.fieldOfView * 0.5f * Mathf::Deg2Rad);
  s.orthoPixelsPerUnit = targetH * 0.5f / std::max(1e-4f, cam.orthographicSize);
  // NOTE: fog fades to the horizon's colour, so past its end a surface is gone from the picture;
  // the whole of the static scenery behind that line costs nothing.
  s.fogEnd = RenderSettings::fog && !cam.orthographic ? RenderSettings::fogEndDistance : INFINITY;

  for (std::uint32_t i = 0; i < out.meshes.size(); ++i) {
    const MeshDraw& d = out.meshes[i];
    if (!(cam.cullingMask & d.layerBit)) continue;
    if (!frustum.Intersects(d.bounds.min, d.bounds.max)) continue;
    const float nearest = DistanceTo(d.bounds, v.position);
    // Measured to the nearest point of the box, so a large mesh that only partly lies past the fog
    // is kept.
    if (nearest > s.fogEnd) continue;
    const float radius = d.bounds.extents().Magnitude();
    // The floor on the distance avoids dividing by zero when the camera is inside the box. A
    // larger lodBias makes the mesh count as smaller.
    const float pixels =
        (s.orthographic ? radius * s.orthoPixelsPerUnit : radius * s.pixelsPerUnitAtOne / std::max(nearest, 1e-3f)) /
        q.lodBias;
    Mesh* level = d.mesh->LevelFor(pixels);
    if (d.transparent) {
      // Sorted by centre, whereas opaque meshes use the nearest point, which is 0 for any box
      // around the camera.
      v.blended.push_back({true, i, level, d.sortingOrder, Vector3::Distance(d.bounds.center(), v.position)});
    } else {
      v.opaque.push_back({i, level, nearest});
    }
  }
  std::stable_sort(v.opaque.begin(), v.opaque.end(),
                   [](const ViewDraws::Opaque& a, const ViewDraws::Opaque& b) { return a.distance < b.distance; });

  const Light* light = rs.mainLight();
  for (ParticleSystem* p : rs.particleSystems()) {
    if (!p->isActiveAndEnabled() || p->particleCount() == 0 || !(cam.cullingMask & LayerBit(*p))) continue;
    const float distance = Vector3::Distance(p->transform().position(), v.position);
    // Whatever the builder appends from this index on belongs to this system. Its batches share
    // one distance, so the stable sort keeps them in the order they were built.
    const std::uint32_t first = static_cast<std::uint32_t>(out.quads.size());
    QuadBuilder::Particles(*p, v, light ? out.sun.toLight : Vector3::up(), out);
    for (std::uint32_t k = first; k < out.quads.size(); ++k) v.blended.push_back({false, k, nullptr, 0, distance});
  }
  for (TextLabel* l : rs.labels()) {
    if (!l->isActiveAndEnabled() || l->text().empty() || !(cam.cullingMask & LayerBit(*l))) continue;
    const float distance = Vector3::Distance(l->transform().position(), v.position);
    const std::uint32_t first = static_cast<std::uint32_t>(out.quads.size());
    QuadBuilder::Label(*l, v, alpha, out);
    for (std::uint32_t k = first; k < out.quads.size(); ++k)
      v.blended.push_back({false, k, nullptr, l->sortingOrder, distance});
  }
  std::stable_sort(v.blended.begin(), v.blended.end(), [](const ViewDraws::Blended& a, const ViewDraws::Blended& b) {
    // Sorting order outranks distance: (order 0, distance 5), (0, 20) and (1, 50) are drawn as 20,
    // 5, 50. Particles have order 0, so a transparent mesh with order -1 goes beneath them.
    if (a.order != b.order) return a.order < b.order;
    return a.distance > b.distance;
  });
}

}  // namespace

void DrawListBuilder::Build(RenderSystem& rs, float alpha, int screenHeight, const QualitySettings& quality,
                            DrawList& out) {
  out.Clear();
  // The list only points at the interface list, so the render system has to outlive its use. Set
  // after Clear, which resets it to null.
  out.interface = &rs.interfaceList();
  const Light* light = rs.mainLight();
  if (light) {
    out.sun.present = true;
    out.sun.toLight = (-light->transform().forward()).Normalized();
    out.sun.color = Scaled(ToLinear(light->color), light->intensity);
    out.sun.skyColor = ToLinear(light->color);
    out.sun.shadowStrength = light->shadowStrength;
  }
  AddMeshes(rs, alpha, out);

  // Scratch storage kept in the render system, so its capacity is reused from frame to frame.
  std::vector<Camera*>& cams = rs.sortedCameras_;
  cams.clear();
  for (Camera* c : rs.cameras())
    if (c->isActiveAndEnabled()) cams.push_back(c);
  std::stable_sort(cams.begin(), cams.end(), [](Camera* a, Camera* b) {
    // Texture cameras go first, so their pictures are finished before a screen view that shows
    // them is drawn.
    if ((a->targetTexture != nullptr) != (b->targetTexture != nullptr)) return a->targetTexture != nullptr;
    return a->depth < b->depth;
  });
  // The sun's shadow map follows the first camera that draws to the screen.
  if (light && light->shadows != Light::Shadows::None) {
    // The cameras are sorted by now, so this finds the screen camera with the lowest depth. If
    // there is none, shadow.on stays false from Clear.
    for (Camera* c : cams)
      if (!c->targetTexture) {
        AddShadow(*c, alpha, quality, *light, out);
        break;
      }
  }
  bool firstOnScreen = true;
  for (Camera* c : cams) {
    AddView(rs, *c, alpha, quality, screenHeight, firstOnScreen, out);
    // Only a screen camera uses up the flag; texture cameras leave it alone, as AddView treats
    // each of them as first on its target.
    if (!c->targetTexture) firstOnScreen = false;
  }
}

}  // namespace engine
