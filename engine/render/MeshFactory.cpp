#include "engine/render/MeshFactory.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/math/Mathf.h"
#include "engine/path/BezierPath.h"

namespace engine {
namespace {

// Adds a triangle whose front faces along `outward`: the winding is chosen from the geometry, so
// every generator below gets the renderer's clockwise-front convention right by construction.
void AddTriangle(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, Vector3 outward) {
  Vector3 n = Vector3::Cross(m.vertices[b] - m.vertices[a], m.vertices[c] - m.vertices[a]);
  if (Vector3::Dot(n, outward) < 0.0f) std::swap(b, c);
  m.triangles.insert(m.triangles.end(), {a, b, c});
}

void AddQuad(Mesh& m, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, Vector3 outward) {
  AddTriangle(m, a, b, c, outward);
  AddTriangle(m, a, c, d, outward);
}

std::uint32_t AddVertex(Mesh& m, Vector3 p, Vector3 n, Vector2 t) {
  m.vertices.push_back(p);
  m.normals.push_back(n);
  m.uv.push_back(t);
  return static_cast<std::uint32_t>(m.vertices.size() - 1);
}

// A surface of revolution around y from a profile of (radius, y, normal radial part, normal y).
struct ProfilePoint {
  float radius, y, nr, ny, v;
};
void Revolve(Mesh& m, const std::vector<ProfilePoint>& profile, int segments) {
  auto base = static_cast<std::uint32_t>(m.vertices.size());
  const int cols = segments + 1;
  for (const ProfilePoint& p : profile) {
    for (int s = 0; s <= segments; ++s) {
      float a = Mathf::PI * 2.0f * static_cast<float>(s) / static_cast<float>(segments);
      float cx = std::cos(a), cz = std::sin(a);
      AddVertex(m, {cx * p.radius, p.y, cz * p.radius}, Vector3{cx * p.nr, p.ny, cz * p.nr}.Normalized(),
                {static_cast<float>(s) / static_cast<float>(segments), p.v});
    }
  }
  for (std::size_t r = 0; r + 1 < profile.size(); ++r) {
    for (int s = 0; s < segments; ++s) {
      auto i0 = base + static_cast<std::uint32_t>(r * cols + s);
      auto i1 = i0 + 1;
      auto i2 = i0 + static_cast<std::uint32_t>(cols);
      auto i3 = i2 + 1;
      Vector3 outward = m.normals[i0] + m.normals[i1] + m.normals[i2] + m.normals[i3];
      // Degenerate triangles at the poles are dropped.
      if (profile[r].radius > 1e-6f) AddTriangle(m, i0, i1, i3, outward);
      if (profile[r + 1].radius > 1e-6f) AddTriangle(m, i0, i3, i2, outward);
    }
  }
}

std::shared_ptr<Mesh> Finish(std::shared_ptr<Mesh> m, const char* name) {
  m->name = name;
  m->MarkChanged();
  return m;
}

// Levels of detail: about half the segments below 48 pixels of radius on the screen, a quarter
// below 16. Fewer than that stops reading as round.
int Coarser(int n, int divisor, int least) { return std::max(least, n / divisor); }
template <class Make>
std::shared_ptr<Mesh> WithLods(std::shared_ptr<Mesh> full, int segments, int least, Make&& make) {
  int previous = segments;
  for (auto [divisor, pixels] : {std::pair{2, 48.0f}, std::pair{4, 16.0f}}) {
    int n = Coarser(segments, divisor, least);
    if (n >= previous) continue;
    full->lods.push_back({make(divisor), pixels});
    previous = n;
  }
  return full;
}

}  // namespace

std::shared_ptr<Mesh> MeshFactory::Box(Vector3 size) {
  auto m = std::make_shared<Mesh>();
  Vector3 h = size * 0.5f;
  const Vector3 axes[6] = {Vector3::right(), Vector3::left(),    Vector3::up(),
                           Vector3::down(),  Vector3::forward(), Vector3::back()};
  for (const Vector3& n : axes) {
    // Two directions spanning the face.
    Vector3 u = std::fabs(n.y) > 0.5f ? Vector3::right() : Vector3::up();
    Vector3 v = Vector3::Cross(n, u);
    Vector3 c = Vector3::Scale(n, h);
    Vector3 hu = Vector3::Scale(u, h), hv = Vector3::Scale(v, h);
    auto a = AddVertex(*m, c - hu - hv, n, {0, 0});
    auto b = AddVertex(*m, c + hu - hv, n, {1, 0});
    auto cc = AddVertex(*m, c + hu + hv, n, {1, 1});
    auto d = AddVertex(*m, c - hu + hv, n, {0, 1});
    AddQuad(*m, a, b, cc, d, n);
  }
  return Finish(m, "Box");
}

namespace {

std::shared_ptr<Mesh> BuildSphere(int segments, int rings) {
  auto m = std::make_shared<Mesh>();
  std::vector<ProfilePoint> profile;
  for (int r = 0; r <= rings; ++r) {
    float t = static_cast<float>(r) / static_cast<float>(rings);
    float phi = Mathf::PI * t;  // 0 at the bottom pole
    float y = -std::cos(phi), rad = std::sin(phi);
    profile.push_back({rad * 0.5f, y * 0.5f, rad, y, t});
  }
  Revolve(*m, profile, segments);
  return Finish(m, "Sphere");
}

std::shared_ptr<Mesh> BuildCapsule(float height, float radius, int segments, int rings) {
  auto m = std::make_shared<Mesh>();
  float half = std::max(0.0f, height * 0.5f - radius);
  std::vector<ProfilePoint> profile;
  for (int r = 0; r <= rings; ++r) {  // bottom hemisphere
    float phi = Mathf::PI * 0.5f * static_cast<float>(r) / static_cast<float>(rings);
    float y = -std::cos(phi), rad = std::sin(phi);
    profile.push_back(
        {rad * radius, -half + y * radius, rad, y, 0.5f * static_cast<float>(r) / static_cast<float>(rings)});
  }
  for (int r = 0; r <= rings; ++r) {  // top hemisphere
    float phi = Mathf::PI * 0.5f + Mathf::PI * 0.5f * static_cast<float>(r) / static_cast<float>(rings);
    float y = -std::cos(phi), rad = std::sin(phi);
    profile.push_back(
        {rad * radius, half + y * radius, rad, y, 0.5f + 0.5f * static_cast<float>(r) / static_cast<float>(rings)});
  }
  Revolve(*m, profile, segments);
  return Finish(m, "Capsule");
}

std::shared_ptr<Mesh> BuildCylinder(float height, float radius, int segments) {
  auto m = std::make_shared<Mesh>();
  float h = height * 0.5f;
  Revolve(*m, {{radius, -h, 1, 0, 0}, {radius, h, 1, 0, 1}}, segments);
  for (int side = 0; side < 2; ++side) {
    float y = side == 0 ? h : -h;
    Vector3 n = side == 0 ? Vector3::up() : Vector3::down();
    auto center = AddVertex(*m, {0, y, 0}, n, {0.5f, 0.5f});
    for (int s = 0; s <= segments; ++s) {
      float a = Mathf::PI * 2.0f * static_cast<float>(s) / static_cast<float>(segments);
      AddVertex(*m, {std::cos(a) * radius, y, std::sin(a) * radius}, n,
                {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)});
    }
    for (int s = 0; s < segments; ++s)
      AddTriangle(*m, center, center + 1 + static_cast<std::uint32_t>(s), center + 2 + static_cast<std::uint32_t>(s),
                  n);
  }
  return Finish(m, "Cylinder");
}

std::shared_ptr<Mesh> BuildTorus(float majorRadius, float minorRadius, int segments, int sides) {
  auto m = std::make_shared<Mesh>();
  for (int s = 0; s <= segments; ++s) {
    float a = Mathf::PI * 2.0f * static_cast<float>(s) / static_cast<float>(segments);
    Vector3 dir{std::cos(a), 0, std::sin(a)};
    for (int k = 0; k <= sides; ++k) {
      float b = Mathf::PI * 2.0f * static_cast<float>(k) / static_cast<float>(sides);
      Vector3 n = dir * std::cos(b) + Vector3::up() * std::sin(b);
      AddVertex(
          *m, dir * majorRadius + n * minorRadius, n,
          {static_cast<float>(s) / static_cast<float>(segments), static_cast<float>(k) / static_cast<float>(sides)});
    }
  }
  const auto cols = static_cast<std::uint32_t>(sides + 1);
  for (int s = 0; s < segments; ++s)
    for (int k = 0; k < sides; ++k) {
      std::uint32_t i0 = static_cast<std::uint32_t>(s) * cols + static_cast<std::uint32_t>(k);
      std::uint32_t i1 = i0 + 1, i2 = i0 + cols, i3 = i2 + 1;
      AddQuad(*m, i0, i1, i3, i2, m->normals[i0] + m->normals[i3]);
    }
  return Finish(m, "Torus");
}

}  // namespace

std::shared_ptr<Mesh> MeshFactory::Sphere(int segments, int rings) {
  return WithLods(BuildSphere(segments, rings), segments, 6,
                  [&](int d) { return BuildSphere(Coarser(segments, d, 6), Coarser(rings, d, 4)); });
}
std::shared_ptr<Mesh> MeshFactory::Capsule(float height, float radius, int segments, int rings) {
  return WithLods(BuildCapsule(height, radius, segments, rings), segments, 6,
                  [&](int d) { return BuildCapsule(height, radius, Coarser(segments, d, 6), Coarser(rings, d, 2)); });
}
std::shared_ptr<Mesh> MeshFactory::Cylinder(float height, float radius, int segments) {
  return WithLods(BuildCylinder(height, radius, segments), segments, 6,
                  [&](int d) { return BuildCylinder(height, radius, Coarser(segments, d, 6)); });
}
std::shared_ptr<Mesh> MeshFactory::Torus(float majorRadius, float minorRadius, int segments, int sides) {
  return WithLods(BuildTorus(majorRadius, minorRadius, segments, sides), segments, 8, [&](int d) {
    return BuildTorus(majorRadius, minorRadius, Coarser(segments, d, 8), Coarser(sides, d, 4));
  });
}

std::shared_ptr<Mesh> MeshFactory::Quad(Vector2 size) {
  auto m = std::make_shared<Mesh>();
  Vector3 n = Vector3::back();
  float hx = size.x * 0.5f, hy = size.y * 0.5f;
  auto a = AddVertex(*m, {-hx, -hy, 0}, n, {0, 0});
  auto b = AddVertex(*m, {hx, -hy, 0}, n, {1, 0});
  auto c = AddVertex(*m, {hx, hy, 0}, n, {1, 1});
  auto d = AddVertex(*m, {-hx, hy, 0}, n, {0, 1});
  AddQuad(*m, a, b, c, d, n);
  return Finish(m, "Quad");
}

std::shared_ptr<Mesh> MeshFactory::Plane(Vector2 size, int subdivisions, float uvRepeat) {
  auto m = std::make_shared<Mesh>();
  int n = std::max(1, subdivisions);
  for (int z = 0; z <= n; ++z)
    for (int x = 0; x <= n; ++x) {
      float u = static_cast<float>(x) / static_cast<float>(n), v = static_cast<float>(z) / static_cast<float>(n);
      AddVertex(*m, {(u - 0.5f) * size.x, 0, (v - 0.5f) * size.y}, Vector3::up(), {u * uvRepeat, v * uvRepeat});
    }
  const auto cols = static_cast<std::uint32_t>(n + 1);
  for (int z = 0; z < n; ++z)
    for (int x = 0; x < n; ++x) {
      std::uint32_t i0 = static_cast<std::uint32_t>(z) * cols + static_cast<std::uint32_t>(x);
      AddQuad(*m, i0, i0 + 1, i0 + cols + 1, i0 + cols, Vector3::up());
    }
  return Finish(m, "Plane");
}

std::shared_ptr<Mesh> MeshFactory::RoadStrip(const PathSampler& sample, float length, float width, float step,
                                             float kerbHeight, float kerbWidth) {
  auto m = std::make_shared<Mesh>();
  int steps = std::max(1, static_cast<int>(std::ceil(length / std::max(0.05f, step))));
  float hw = width * 0.5f;
  // Cross-section from left to right: outer kerb foot, kerb top (two), road edge, road edge,
  // kerb top (two), outer foot. Each ring repeats shared points so flat faces keep hard normals.
  struct Cross {
    float x, y, u;
    Vector3 n;
  };
  const float kw = kerbWidth, kh = kerbHeight;
  const std::vector<Cross> section = {
      {-hw - kw, -0.02f, 0.0f, {-1, 0, 0}},
      {-hw - kw, kh, 0.0f, {-1, 0, 0}},  // kerb outer side
      {-hw - kw, kh, 0.0f, {0, 1, 0}},
      {-hw, kh, 0.0f, {0, 1, 0}},  // kerb top
      {-hw, kh, 0.0f, {1, 0, 0}},
      {-hw, 0.0f, 0.0f, {1, 0, 0}},  // kerb inner side
      {-hw, 0.0f, 0.0f, {0, 1, 0}},
      {hw, 0.0f, 1.0f, {0, 1, 0}},  // road top
      {hw, 0.0f, 1.0f, {-1, 0, 0}},
      {hw, kh, 1.0f, {-1, 0, 0}},  // right kerb inner
      {hw, kh, 1.0f, {0, 1, 0}},
      {hw + kw, kh, 1.0f, {0, 1, 0}},  // right kerb top
      {hw + kw, kh, 1.0f, {1, 0, 0}},
      {hw + kw, -0.02f, 1.0f, {1, 0, 0}},  // right kerb outer
  };
  const auto ring = static_cast<std::uint32_t>(section.size());

  // NOTE: a software rasteriser pays for every triangle it touches, the thin kerb sides most, so
  // the road is cut across only where it must be: where the kerb stripes change colour (twice
  // over, for a hard edge), where the road bends away from a straight cut by more than
  // kBendTolerance, and at most kMaxSpan apart, as the light tier lights the road at its vertices.
  // The path is sampled every `step` to find the bends.
  constexpr float kBendTolerance = 0.02f;
  const float stripeLength = width * 0.75f;  // kerbs alternate in blocks of 1.5 width
  const float maxSpan = std::max(step, stripeLength * 0.5f);
  struct Sample {
    float d;
    PathPose pose;
    bool boundary;
  };
  std::vector<Sample> samples;
  for (int i = 0; i <= steps; ++i) {
    float d = std::min(length, static_cast<float>(i) * length / static_cast<float>(steps));
    if (!samples.empty()) {
      // Stripe boundaries since the last sample.
      for (float b = (std::floor(samples.back().d / stripeLength) + 1.0f) * stripeLength; b < d - 1e-4f;
           b += stripeLength)
        if (b > samples.back().d + 1e-4f) samples.push_back({b, sample(b), true});
    }
    samples.push_back({d, sample(d), false});
  }
  auto corner = [&](const Sample& s, float x) { return s.pose.position + s.pose.rotation * Vector3{x, 0.0f, 0.0f}; };
  // Whether the road from samples[a] to samples[b] may be one straight piece.
  auto straight = [&](std::size_t a, std::size_t b) {
    const float span = samples[b].d - samples[a].d;
    if (span > maxSpan + 1e-4f) return false;
    for (std::size_t k = a + 1; k < b; ++k) {
      if (samples[k].boundary) return false;
      const float t = (samples[k].d - samples[a].d) / span;
      for (float x : {-hw - kw, 0.0f, hw + kw}) {
        Vector3 along = corner(samples[a], x) + (corner(samples[b], x) - corner(samples[a], x)) * t;
        if (Vector3::Distance(along, corner(samples[k], x)) > kBendTolerance) return false;
      }
    }
    return true;
  };
  auto stripeAt = [&](float d) { return static_cast<int>(std::floor(d / stripeLength)) % 2 == 0; };
  auto addRing = [&](const Sample& s, bool stripe) {
    for (std::size_t k = 0; k < section.size(); ++k) {
      const Cross& c = section[k];
      Vector3 local{c.x, c.y, 0.0f};
      AddVertex(*m, s.pose.position + s.pose.rotation * local, s.pose.rotation * c.n, {c.u, s.d / width});
      // The road top is white (its material colours it).
      bool roadTop = k == 6 || k == 7;
      m->colors.push_back(roadTop ? Color::white() : (stripe ? Color(1.0f, 0.42f, 0.35f) : Color(0.98f, 0.97f, 0.95f)));
    }
  };
  auto join = [&](std::uint32_t first) {  // quads from the ring at `first` to the next one
    for (std::uint32_t k = 0; k + 1 < ring; k += 2) {
      std::uint32_t a = first + k, b = a + 1;
      std::uint32_t c = a + ring, d = b + ring;
      AddQuad(*m, a, b, d, c, m->normals[a] + m->normals[b]);
    }
  };
  addRing(samples[0], stripeAt(samples[0].d + 1e-4f));
  std::size_t kept = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) {
    const bool last = i + 1 == samples.size();
    if (!last && !samples[i].boundary && straight(kept, i + 1)) continue;
    const auto previous = static_cast<std::uint32_t>(m->vertices.size()) - ring;
    // A boundary ring closes the stripe before it; the next piece starts from its twin.
    addRing(samples[i], samples[i].boundary ? stripeAt(samples[i].d - 1e-4f) : stripeAt(samples[i].d + 1e-4f));
    join(previous);
    if (samples[i].boundary) addRing(samples[i], stripeAt(samples[i].d + 1e-4f));
    kept = i;
  }
  return Finish(m, "RoadStrip");
}

std::shared_ptr<Mesh> MeshFactory::RoadStrip(const BezierPath& path, float width, float step, float kerbHeight,
                                             float kerbWidth) {
  return RoadStrip(
      [&](float d) {
        return PathPose{path.GetPointAtDistance(d), path.GetRotationAtDistance(d)};
      },
      path.length(), width, step, kerbHeight, kerbWidth);
}

}  // namespace engine
