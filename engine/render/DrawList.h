#pragma once
// One frame's drawing, as plain data: what the render system found in the scene, with every
// matrix, colour and quad already worked out. The GL back end only executes it, so all of this
// can be built and checked without a GPU.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "engine/render/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/InterfaceList.h"

namespace engine {

class Mesh;
class Texture;
class RenderTexture;

/// A mesh renderer as drawn this frame: its pose blended once, its material resolved once.
struct MeshDraw {
  enum class Shading { Lit, Unlit };
  std::shared_ptr<Mesh> mesh;  // the finest level; a view may draw a coarser one
  Matrix4x4 model;
  float normalMatrix[9];  // column-major inverse transpose of the model's 3 x 3
  Bounds bounds;          // world space
  Color color;            // linear
  float grayscale = 0.0f;
  float emission = 0.0f;
  std::shared_ptr<Texture> texture;
  Shading shading = Shading::Lit;
  bool transparent = false;
  bool castShadows = true;
  bool receiveShadows = true;
  int sortingOrder = 0;
  std::uint32_t layerBit = 1;
};

struct QuadVertex {
  Vector3 position;
  float u, v;
  Color color;  // linear
};

/// Quads in world space (particles, a label's glyphs on one font page), four vertices each.
struct QuadBatch {
  enum class Kind { Particles, Label };
  Kind kind = Kind::Particles;
  std::uint32_t firstVertex = 0;
  std::uint32_t quadCount = 0;
  std::shared_ptr<Texture> texture;  // labels: the glyph page
  bool softDot = false;              // particles: round soft sprites (the back end's dot); else flat
  bool additive = false;
  Color outlineColor;      // labels: linear
  float outlineWidth = 0;  // labels
};

/// What one camera draws, in order.
struct ViewDraws {
  struct Opaque {
    std::uint32_t draw;  // index into DrawList::meshes
    Mesh* mesh;          // the level of detail chosen for this view
    float distance;
  };
  struct Blended {
    bool isMesh;
    std::uint32_t index;  // into DrawList::meshes or DrawList::quads
    Mesh* mesh;           // for a mesh: its level of detail
    int order;
    float distance;
  };
  Camera::ClearFlags clear = Camera::ClearFlags::Skybox;
  Color background;                       // linear, alpha kept
  std::shared_ptr<RenderTexture> target;  // null: the screen
  bool firstOnTarget = true;
  Matrix4x4 view, proj, viewProj;
  Vector3 position, right, up, forward;
  std::vector<Opaque> opaque;    // front to back, so hidden pixels are not shaded
  std::vector<Blended> blended;  // by sorting order, then back to front
  /// Whether a point at infinity in `direction` may show within `margin` radians of the
  /// picture's edge (an orthographic view: always, as its sky is one direction).
  bool MaySee(Vector3 direction, float margin) const {
    if (proj.At(3, 3) != 0.0f || proj.At(0, 0) == 0.0f || proj.At(1, 1) == 0.0f) return true;
    const float tx = 1.0f / proj.At(0, 0), ty = 1.0f / proj.At(1, 1);
    const float reach = std::min(std::atan(std::sqrt(tx * tx + ty * ty)) + margin, 3.14159265f);
    return Vector3::Dot(forward.Normalized(), direction.Normalized()) >= std::cos(reach);
  }
  void Clear() {
    opaque.clear();
    blended.clear();
    target.reset();
  }
};

struct ShadowDraws {
  bool on = false;
  Matrix4x4 lightViewProj;
  struct Caster {
    std::uint32_t draw;
    Mesh* mesh;
  };
  std::vector<Caster> casters;
};

struct DrawList {
  struct Sun {
    bool present = false;
    Vector3 toLight = Vector3::up();
    Color color;     // linear, times intensity
    Color skyColor;  // linear, the sun's disc in the sky
    float shadowStrength = 0.0f;
  } sun;

  std::vector<MeshDraw> meshes;
  std::vector<QuadVertex> quadVertices;
  std::vector<QuadBatch> quads;
  /// Render-texture cameras first, then the screen's by depth. Only the first `viewCount` are
  /// this frame's: the rest are kept for their memory.
  std::vector<ViewDraws> views;
  std::size_t viewCount = 0;
  ShadowDraws shadow;
  InterfaceList* interface = nullptr;

  ViewDraws& AddView() {
    if (viewCount == views.size()) views.emplace_back();
    ViewDraws& v = views[viewCount++];
    v.Clear();
    return v;
  }
  void Clear() {
    sun = {};
    meshes.clear();
    quadVertices.clear();
    quads.clear();
    for (ViewDraws& v : views) v.Clear();
    viewCount = 0;
    shadow.on = false;
    shadow.casters.clear();
    interface = nullptr;
  }
};

}  // namespace engine
