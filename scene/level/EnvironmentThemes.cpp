/*
 * Builds the themes: for each a sky and fog look, road and start-area materials, and roadside
 * scenery made when first shown. BuildEnvironment creates one inactive child per theme and lists
 * it with the EnviromentController. Activating a child runs ThemeAtmosphere, which writes the
 * global render settings, and ThemeScenery, which releases the scenery of inactive siblings and
 * then calls its builder, such as Park or City. A builder collects shapes in ThemeBuild's batch
 * and calls Finish to turn them into objects, whose references stay in built_ for Release.
 */
#include "scene/level/EnvironmentThemes.h"

#include <cmath>

#include "engine/render/RenderSettings.h"
#include "engine/render/StaticBatch.h"
#include "engine/render/Texture.h"
#include "game/flow/EnviromentController.h"
#include "scene/prefabs/PrefabKit.h"

using namespace prefab;
using engine::ShaderKind;

// These settings are global, so the theme enabled last sets the look. The bottom of the sky takes
// the horizon colour too, which leaves no second gradient below the horizon.
void ThemeAtmosphere::OnEnable() {
  engine::RenderSettings::skyTopColor = skyTop;
  engine::RenderSettings::skyHorizonColor = skyHorizon;
  engine::RenderSettings::skyBottomColor = skyHorizon;
  engine::RenderSettings::fogColor = fog;
  engine::RenderSettings::fogStartDistance = fogStart;
  engine::RenderSettings::fogEndDistance = fogEnd;
  engine::RenderSettings::ambientSkyColor = ambientSky;
}

namespace {

// Rows of scenery start at z = -30 and stop short of this value. Park's step of 5.5 gives 90 rows,
// the last at 459.5.
constexpr float kSceneryLength = 460.0f;

/// A court surface: planks or tiles of two tones, white side lines and a dashed centre line.
std::shared_ptr<engine::Texture> CourtTexture(const char* name, Color a, Color b, Color seam, Color line,
                                              float planks) {
  auto t = engine::Texture::Generate(256, 256, [=](int x, int y) {
    const float u = (static_cast<float>(x) + 0.5f) / 256.0f, v = (static_cast<float>(y) + 0.5f) / 256.0f;
    // How far across its plank the texel lies, from 0 to 1. With 6 planks one is about 43 texels
    // wide, so a seam of 0.025 is about one texel.
    const float plank = std::fmod(u * planks, 1.0f);
    // The plank's index picks its tone through a sine, which looks irregular but is repeatable:
    // index 0 gives 0, the pure tone `a`, and index 1 gives about 0.75 of the way to `b`.
    Color base = Color::Lerp(a, b, std::fabs(std::sin(static_cast<float>(static_cast<int>(u * planks)) * 2.3f)));
    if (plank < 0.025f) base = seam;
    const bool side = std::fabs(u - 0.06f) < 0.018f || std::fabs(u - 0.94f) < 0.018f;
    // Drawn over half of v, so repeating the texture along the road turns it into dashes.
    const bool centre = std::fabs(u - 0.5f) < 0.014f && v < 0.5f;
    return side || centre ? line : base;
  });
  t->name = name;
  return t;
}

/// Square tiles with grout, for start areas.
std::shared_ptr<engine::Texture> TileTexture(const char* name, Color a, Color b, Color grout) {
  auto t = engine::Texture::Generate(128, 128, [=](int x, int y) {
    // The first two texels of a 32-texel tile are grout. Four tiles fit each way, an even number,
    // so the checker pattern carries on unbroken when the texture repeats.
    if (x % 32 < 2 || y % 32 < 2) return grout;
    return ((x / 32) + (y / 32)) % 2 ? a : b;
  });
  t->name = name;
  return t;
}

std::shared_ptr<Material> Textured(const std::shared_ptr<engine::Texture>& tex, const char* name) {
  auto m = Material::Create(Color::white(), ShaderKind::Lit, name);
  m->SetMainTexture(tex);
  return m;
}

/// Scenery shapes in few triangles: there are thousands of them and they stand far off.
struct SceneryMeshes {
  std::shared_ptr<engine::Mesh> sphere = MeshFactory::Sphere(12, 8);
  // Height 2 and radius 0.5: a y scale of h * 0.5 makes it h tall, and centring it at h * 0.5 puts
  // its foot on the ground.
  std::shared_ptr<engine::Mesh> cylinder = MeshFactory::Cylinder(2.0f, 0.5f, 8);
  std::shared_ptr<engine::Mesh> box = MeshFactory::Box();
};

}  // namespace

// What a theme's builder works with while it runs. `made` refers to the built_ list of the
// ThemeScenery, so what is added there is what Release destroys. OnEnable fills the struct by
// position, which makes the field order matter. Finish has to come after the last Add, since it is
// where the batched shapes become objects.
struct ThemeBuild {
  World& w;
  const SceneryMeshes& m;
  GameObject* root;
  engine::StaticBatch batch;
  Lcg rng;
  std::vector<engine::ObjectRef>& made;
  /// A place beside the track: x at least `near` and at most `far` out on either side.
  Vector3 Beside(float z, float near, float far) {
    // One draw picks the side and a second the distance: 20 and 40 give x from -40 to -20 or from
    // 20 to 40. Adding or removing a draw shifts the scenery placed after it.
    const float side = rng.Next() < 0.5f ? -1.0f : 1.0f;
    return {side * rng.Range(near, far), 0.0f, z};
  }
  void Finish(const char* name) {
    // Under the theme's root, so switching the theme switches its scenery.
    for (GameObject* g : batch.Build(w, name)) {
      g->transform().SetParent(&root->transform(), false);
      made.emplace_back(*g);
    }
  }
};

namespace {

// Made at once and not batched. The builders call it first, so it is the front of built_, which
// ThemeScenery::OnEnable tests. At -0.05 it stays under the start area, whose top is at -0.01.
GameObject* Ground(ThemeBuild& t, Color color) {
  GameObject* g = Part(t.w, "Ground", &t.root->transform(), MeshFactory::Plane({700, 900}, 4), Material::Create(color),
                       {0, -0.05f, 200}, Vector3::one());
  t.made.emplace_back(*g);
  return g;
}

void Park(ThemeBuild& t) {
  Ground(t, Color::Hex(0x86D45E));
  auto trunk = Material::Create(Color::Hex(0x8A5A3C));
  auto leafA = Material::Create(Color::Hex(0x4CB848));
  auto leafB = Material::Create(Color::Hex(0x3FA34D));
  auto bush = Material::Create(Color::Hex(0x5BBE4E));
  auto flower = Material::Create(Color::Hex(0xFF7AA8));
  auto hill = Material::Create(Color::Hex(0x7CCB6B));
  for (float z = -30.0f; z < kSceneryLength; z += 5.5f) {
    for (int k = 0; k < 2; ++k) {
      Vector3 at = t.Beside(z + t.rng.Range(-2, 2), 20.0f, 40.0f);
      const float s = t.rng.Range(0.9f, 1.5f);
      // Heights scale with s as well as sizes, so the crown stays seated on the trunk: its centre
      // is at 2.9 * s and the trunk's top at 2 * s.
      t.batch.Add(t.m.cylinder, trunk, at + Vector3{0, 1.0f * s, 0}, Vector3{0.4f, 1.0f, 0.4f} * s);
      t.batch.Add(t.m.sphere, t.rng.Next() < 0.5f ? leafA : leafB, at + Vector3{0, 2.9f * s, 0},
                  Vector3{2.8f, 2.5f, 2.8f} * s);
    }
    Vector3 b = t.Beside(z, 20.0f, 26.0f);
    t.batch.Add(t.m.sphere, bush, b, {1.8f, 1.1f, 1.8f});
    if (t.rng.Next() < 0.6f) t.batch.Add(t.m.sphere, flower, b + Vector3{0.4f, 0.5f, 0}, {0.35f, 0.35f, 0.35f});
  }
  // Nine hills 40 apart, from x = -160 to 160, beyond the last row. Their centres lie below the
  // ground, by 15 for s = 50, so that the caps alone show.
  for (int i = 0; i < 9; ++i) {
    const float s = t.rng.Range(35.0f, 60.0f);
    t.batch.Add(t.m.sphere, hill,
                {-160.0f + static_cast<float>(i) * 40.0f, -s * 0.3f, kSceneryLength + t.rng.Range(0, 40)},
                {s * 1.6f, s, s * 1.2f});
  }
  t.Finish("ParkScenery");
}

void Beach(ThemeBuild& t) {
  Ground(t, Color::Hex(0xF2DDA4));
  auto sea = Material::Create(Color::Hex(0x2EB8E6));
  auto foam = Material::Create(Color::Hex(0xE9FBFF));
  auto palmTrunk = Material::Create(Color::Hex(0xB98A55));
  auto palmLeaf = Material::Create(Color::Hex(0x2FBF71));
  auto umbrellaA = Material::Create(Color::Hex(0xFF5A5F));
  auto umbrellaB = Material::Create(Color::Hex(0xFFD23F));
  // The sea on the left from 45 units out, a strip of foam at its edge.
  t.batch.Add(t.m.box, sea, {-245.0f, -0.02f, 200}, {400, 0.05f, 900});
  // Both boxes are 0.05 thick: the sea's top is at 0.005 and the foam's at 0.015, over the sand at
  // -0.05. The different heights keep the surfaces from flickering through one another.
  t.batch.Add(t.m.box, foam, {-45.5f, -0.01f, 200}, {1.2f, 0.05f, 900});
  for (float z = -30.0f; z < kSceneryLength; z += 9.0f) {
    for (float side : {-1.0f, 1.0f}) {
      // On the left the palms end at 36, short of the foam at about 45.
      const float x = side * t.rng.Range(21.0f, side < 0 ? 36.0f : 40.0f);
      const float h = t.rng.Range(4.0f, 6.5f);
      const float lean = t.rng.Range(-12.0f, 12.0f);
      t.batch.Add(t.m.cylinder, palmTrunk, {x, h * 0.5f, z}, {0.35f, h * 0.5f, 0.35f}, {0, 0, lean});
      // Five leaves 72 degrees apart go round the top, with up to 30 degrees of jitter so that the
      // palms differ.
      for (int leaf = 0; leaf < 5; ++leaf)
        t.batch.Add(t.m.box, palmLeaf, {x, h, z}, {3.6f, 0.12f, 0.8f},
                    {0.0f, static_cast<float>(leaf) * 72.0f + t.rng.Range(0, 30), -22.0f});
    }
    if (t.rng.Next() < 0.5f) {
      Vector3 u = t.Beside(z + 4.0f, 24.0f, 32.0f);
      t.batch.Add(t.m.cylinder, palmTrunk, u + Vector3{0, 1.2f, 0}, {0.08f, 1.2f, 0.08f});
      t.batch.Add(t.m.sphere, t.rng.Next() < 0.5f ? umbrellaA : umbrellaB, u + Vector3{0, 2.4f, 0}, {3.0f, 0.8f, 3.0f});
    }
  }
  t.Finish("BeachScenery");
}

void City(ThemeBuild& t) {
  Ground(t, Color::Hex(0x3A3F55));
  std::vector<std::shared_ptr<Material>> towers = {Material::Create(Color::Hex(0x4B3F72)),
                                                   Material::Create(Color::Hex(0x2E4A7D)),
                                                   Material::Create(Color::Hex(0x5C4B8A))};
  // Unlit, so the scene's light does not dim the windows and the neon.
  auto windows = Material::Create(Color::Hex(0xFFD86B), ShaderKind::Unlit, "Windows");
  auto neonPink = Material::Create(Color::Hex(0xFF3EA5), ShaderKind::Unlit, "NeonPink");
  auto neonCyan = Material::Create(Color::Hex(0x3EF3FF), ShaderKind::Unlit, "NeonCyan");
  auto lamp = Material::Create(Color::Hex(0x9AA3B5));
  for (float z = -30.0f; z < kSceneryLength; z += 14.0f) {
    for (float side : {-1.0f, 1.0f}) {
      const float wdt = t.rng.Range(8.0f, 12.0f);
      const float h = t.rng.Range(12.0f, 38.0f);
      // Adding half the width keeps the face toward the road 22 to 28 units out however wide the
      // tower is: width 10 and a draw of 3 give x = 30 and a face at 25.
      const float x = side * (22.0f + wdt * 0.5f + t.rng.Range(0, 6));
      // For a draw from 0 to 1 the product stays below 3, so the cast gives index 0, 1 or 2.
      t.batch.Add(t.m.box, towers[static_cast<std::size_t>(t.rng.Next() * 2.99f)], {x, h * 0.5f, z}, {wdt, h, 10.0f});
      // Rows of lit windows on the face toward the road.
      for (float wy = 3.0f; wy < h - 1.0f; wy += 3.2f)
        if (t.rng.Next() < 0.8f)
          t.batch.Add(t.m.box, windows, {x - side * (wdt * 0.5f + 0.05f), wy, z}, {0.1f, 1.1f, 7.0f});
      t.batch.Add(t.m.box, side < 0 ? neonPink : neonCyan, {x - side * (wdt * 0.5f + 0.1f), h - 0.6f, z},
                  {0.15f, 0.5f, 9.0f});
    }
    for (float side : {-1.0f, 1.0f}) {
      // Half of the 14-unit step further on, so the lamps stand in the gaps between towers 10
      // deep, and at 20.5 they are nearer the road than the faces.
      t.batch.Add(t.m.cylinder, lamp, {side * 20.5f, 2.5f, z + 7}, {0.15f, 2.5f, 0.15f});
      t.batch.Add(t.m.sphere, side < 0 ? neonCyan : neonPink, {side * 20.5f, 5.2f, z + 7}, {0.6f, 0.6f, 0.6f});
    }
  }
  t.Finish("CityScenery");
}

void Snow(ThemeBuild& t) {
  Ground(t, Color::Hex(0xF4F8FF));
  auto pine = Material::Create(Color::Hex(0x2F6B4F));
  auto pineSnow = Material::Create(Color::Hex(0xFFFFFF));
  auto trunk = Material::Create(Color::Hex(0x6B4A33));
  auto mountain = Material::Create(Color::Hex(0xB8C7E0));
  auto cone = MeshFactory::Cylinder(2.0f, 0.5f, 10);
  for (float z = -30.0f; z < kSceneryLength; z += 5.0f) {
    for (int k = 0; k < 2; ++k) {
      Vector3 at = t.Beside(z + t.rng.Range(-2, 2), 20.0f, 42.0f);
      const float s = t.rng.Range(0.9f, 1.6f);
      t.batch.Add(t.m.cylinder, trunk, at + Vector3{0, 0.5f * s, 0}, Vector3{0.3f, 0.5f, 0.3f} * s);
      // Three stacked tiers that narrow toward the top, the top one snow-capped.
      for (int tier = 0; tier < 3; ++tier) {
        // For s = 1 the tiers get scales of 2.2, 1.6 and 1.0, centred at heights 1.6, 2.9 and 4.2.
        const float r = (2.2f - 0.6f * static_cast<float>(tier)) * s;
        t.batch.Add(t.m.sphere, tier == 2 ? pineSnow : pine,
                    at + Vector3{0, (1.6f + 1.3f * static_cast<float>(tier)) * s, 0}, {r, 1.6f * s, r});
      }
    }
    if (t.rng.Next() < 0.4f) t.batch.Add(t.m.sphere, pineSnow, t.Beside(z, 21.0f, 30.0f), {2.5f, 0.9f, 2.5f});
  }
  for (int i = 0; i < 7; ++i) {
    const float s = t.rng.Range(60.0f, 95.0f);
    // The mesh is 2 high, so s is the height: s = 80 stands 80 tall with its foot at 0. The row
    // lies at least 40 units beyond the end of the scenery.
    t.batch.Add(cone, mountain,
                {-180.0f + static_cast<float>(i) * 60.0f, s * 0.5f, kSceneryLength + 40.0f + t.rng.Range(0, 60)},
                {s, s * 0.5f, s});
  }
  t.Finish("SnowScenery");
}

const SceneryMeshes& Shapes() {
  // Created on the first call and shared by the themes from then on. ThemeBuild can hold a
  // reference to it because the static lives until the program ends.
  static const SceneryMeshes m;
  return m;
}

}  // namespace

// Releases siblings that are already inactive and leaves an active one alone, so the old theme has
// to be put away before the new one is shown for its scenery to go.
void ThemeScenery::OnEnable() {
  // The other themes let theirs go first. NOTE: not in OnDisable: every level load puts all the
  // themes away and shows one, mostly the same one again, which keeps what it has.
  if (engine::Transform* parent = transform().parent())
    for (engine::Transform* sibling : parent->children())
      if (auto* other = sibling->gameObject().GetComponent<ThemeScenery>(); other && other != this)
        if (!other->gameObject().activeInHierarchy()) other->Release();
  // The front object stands for the whole set. If it still exists nothing is rebuilt; if it is
  // gone, the stale references are dropped and the scenery is made anew.
  if (!build || (!built_.empty() && built_.front())) return;
  built_.clear();
  ThemeBuild t{world(), Shapes(), &gameObject(), engine::StaticBatch(60.0f), {}, built_};
  // The fixed seed gives a theme the same scenery after a release as before it.
  t.rng.s = seed;
  build(t);
}

// Objects already gone are skipped. The emptied list is what makes the next OnEnable build again.
void ThemeScenery::Release() {
  for (const engine::ObjectRef& ref : built_)
    if (GameObject* g = ref.Get()) GameObject::Destroy(g);
  built_.clear();
}

EnviromentController* BuildEnvironment(World& w) {
  GameObject* envObj = w.Create("Environment");
  auto* env = envObj->AddComponent<EnviromentController>();

  struct Look {
    const char* name;
    std::shared_ptr<Material> road, start;
    void (*build)(ThemeBuild&);
    Color skyTop, skyHorizon, fog, ambient;
  };
  // A row more than kThemeCount does not compile, but a row fewer leaves an entry with a null
  // name, so change the table and the constant together. The row order is also the order in
  // objectMaterialCombinations.
  const Look looks[kThemeCount] = {
      {"Park",
       Textured(CourtTexture("ParkCourt", Color::Hex(0xF3A35C), Color::Hex(0xEE9650), Color::Hex(0xDC8544),
                             Color::Hex(0xFFFDF6), 6),
                "ParkRoad"),
       Textured(TileTexture("ParkStart", Color::Hex(0xD9534F), Color::Hex(0xE8645F), Color::Hex(0xF6F0E6)),
                "ParkStart"),
       Park, Color::Hex(0x3E8EF7), Color::Hex(0xCDEBFF), Color::Hex(0xC8E6FF), Color(0.78f, 0.86f, 1.0f)},
      {"Beach",
       Textured(CourtTexture("BeachCourt", Color::Hex(0x3F8EDC), Color::Hex(0x4A9BE6), Color::Hex(0x2F74B8),
                             Color::Hex(0xFFFFFF), 5),
                "BeachRoad"),
       Textured(TileTexture("BeachStart", Color::Hex(0xF7E3B1), Color::Hex(0xEED39A), Color::Hex(0xFFFFFF)),
                "BeachStart"),
       Beach, Color::Hex(0x1EC8E8), Color::Hex(0xC9F6FF), Color::Hex(0xD4F7FF), Color(0.85f, 0.95f, 1.0f)},
      {"City",
       Textured(CourtTexture("CityCourt", Color::Hex(0x7B4FC9), Color::Hex(0x8A5CD6), Color::Hex(0x5E3A9E),
                             Color::Hex(0x3EF3FF), 4),
                "CityRoad"),
       Textured(TileTexture("CityStart", Color::Hex(0x2B2F40), Color::Hex(0x353A4F), Color::Hex(0xFFC83D)),
                "CityStart"),
       City, Color::Hex(0x1C1F4A), Color::Hex(0xF08BA8), Color::Hex(0x6C5A8E), Color(0.62f, 0.58f, 0.85f)},
      {"Snow",
       Textured(CourtTexture("SnowCourt", Color::Hex(0xBFE6F7), Color::Hex(0xD3EFFA), Color::Hex(0x9FCDE3),
                             Color::Hex(0x2C7DB5), 6),
                "SnowRoad"),
       Textured(TileTexture("SnowStart", Color::Hex(0xE3F1FA), Color::Hex(0xCFE6F4), Color::Hex(0x9BBBD2)),
                "SnowStart"),
       Snow, Color::Hex(0x8FB4DA), Color::Hex(0xEEF4FA), Color::Hex(0xE8F0F8), Color(0.86f, 0.9f, 1.0f)},
  };
  for (int i = 0; i < kThemeCount; ++i) {
    const Look& look = looks[i];
    GameObject* themeRoot = w.Create(look.name);
    themeRoot->transform().SetParent(&envObj->transform(), false);
    auto* air = themeRoot->AddComponent<ThemeAtmosphere>();
    air->skyTop = look.skyTop;
    air->skyHorizon = look.skyHorizon;
    air->fog = look.fog;
    air->ambientSky = look.ambient;
    themeRoot->SetActive(false);
    // Added while put away: the scenery is built when the theme is first shown. Cells of 60
    // units, so the camera culls the stretches of track it does not see.
    auto* scenery = themeRoot->AddComponent<ThemeScenery>();
    scenery->build = look.build;
    // Gives 1000, 8919, 16838 and 24757 for i = 0 to 3, so that the themes do not share one
    // sequence of draws.
    scenery->seed = 1000u + static_cast<std::uint32_t>(i) * 7919u;
    ObjectMaterialCombinations theme;
    theme.Name = look.name;
    theme.EnviromentObject = engine::ObjectRef(*themeRoot);
    theme.levelSprite = std::string("theme_") + look.name;
    theme.RoadMaterial = look.road;
    theme.StartAreaMaterial = look.start;
    env->objectMaterialCombinations.push_back(std::move(theme));
  }
  // The start area: the plaza the runner waits on before the first touch, where every track
  // begins. Not a child of the environment (its children are the themes).
  GameObject* start =
      Part(w, "StartArea", nullptr, MeshFactory::Box(), looks[0].start, {0, -0.06f, -5.0f}, {16.0f, 0.1f, 18.0f});
  // The controller gets this renderer, and each theme brings a StartAreaMaterial of its own; the
  // plaza is created with the first theme's.
  env->startAreaRend = start->GetComponent<engine::MeshRenderer>();
  return env;
}
