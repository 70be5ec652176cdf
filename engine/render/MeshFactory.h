#pragma once
// Geometry generated in code, so the game needs no model files. Sizes follow the usual engine
// primitives: a unit box, a sphere of diameter 1, a capsule and a cylinder 2 high and 1 across
// (along y), a quad of 1 x 1 facing -z (towards a camera that looks along +z). The curved ones
// come with coarser levels of detail, drawn when they are small on the screen.
#include <functional>
#include <memory>

#include "engine/math/Quaternion.h"
#include "engine/render/Mesh.h"

namespace engine {

class BezierPath;

class MeshFactory {
 public:
  static std::shared_ptr<Mesh> Box(Vector3 size = Vector3::one());
  static std::shared_ptr<Mesh> Sphere(int segments = 20, int rings = 12);
  static std::shared_ptr<Mesh> Capsule(float height = 2.0f, float radius = 0.5f, int segments = 14, int rings = 5);
  static std::shared_ptr<Mesh> Cylinder(float height = 2.0f, float radius = 0.5f, int segments = 16);
  /// A ring lying in the x-z plane around the y axis.
  static std::shared_ptr<Mesh> Torus(float majorRadius = 0.5f, float minorRadius = 0.1f, int segments = 24,
                                     int sides = 8);
  static std::shared_ptr<Mesh> Quad(Vector2 size = Vector2::one());
  /// A flat grid in the x-z plane facing up, `size` wide and deep, uv repeated `uvRepeat` times.
  static std::shared_ptr<Mesh> Plane(Vector2 size, int subdivisions = 1, float uvRepeat = 1.0f);

  /// Where a track lies at a distance along it.
  struct PathPose {
    Vector3 position;
    Quaternion rotation;  // forward along the track, up away from the ground
  };
  using PathSampler = std::function<PathPose(float distance)>;
  /// A road that follows `sample` from distance 0 to `length`: a flat top `width` across with low
  /// kerbs of `kerbHeight` on both sides. uv.x runs across (0..1), uv.y along the road in units of
  /// the width, so a texture keeps its proportions on any length.
  static std::shared_ptr<Mesh> RoadStrip(const PathSampler& sample, float length, float width, float step = 0.5f,
                                         float kerbHeight = 0.08f, float kerbWidth = 0.25f);
  /// The same along a track path, over its whole length.
  static std::shared_ptr<Mesh> RoadStrip(const BezierPath& path, float width, float step = 0.5f,
                                         float kerbHeight = 0.08f, float kerbWidth = 0.25f);
};

}  // namespace engine
