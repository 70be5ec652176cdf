#pragma once
// The four environment themes of the levels, each with its own road, start area, ground, scenery
// and sky, so a new block of five levels looks different at a glance:
//   0 "Park"   warm wooden court among green trees under a blue sky
//   1 "Beach"  a blue court on sand, palms and the sea, a bright turquoise sky
//   2 "City"   a purple court on dark asphalt between lit tower blocks at dusk
//   3 "Snow"   an icy court on snow among pines under a pale winter sky
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

class EnviromentController;

/// The sky, fog and ambient light of a theme, set when its scenery is shown.
class ThemeAtmosphere : public engine::Component {
 public:
  std::string TypeName() const override { return "ThemeAtmosphere"; }
  engine::Color skyTop, skyHorizon, fog, ambientSky;
  float fogStart = 30.0f, fogEnd = 140.0f;  // kThemeFogEnd
  void OnEnable() override;
};

struct ThemeBuild;

/// A theme's ground and scenery, built when the theme is shown and let go when another theme is,
/// so only the theme on show holds its thousands of merged pieces. Built from the same seed each
/// time, it looks the same each time.
class ThemeScenery : public engine::Component {
 public:
  std::string TypeName() const override { return "ThemeScenery"; }
  void (*build)(ThemeBuild&) = nullptr;
  std::uint32_t seed = 0;
  void OnEnable() override;
  /// Destroys what it built (it is built again when the theme is next shown).
  void Release();
  /// The objects it built (live ones only while shown).
  const std::vector<engine::ObjectRef>& built() const { return built_; }

 private:
  std::vector<engine::ObjectRef> built_;
};

/// The environment controller with its four themes (their scenery as its children) and the start
/// area under it. Scenery keeps at least 20 units to either side of x = 0 and runs to z = 460, the
/// room the level tracks stay within.
EnviromentController* BuildEnvironment(engine::World& world);

inline constexpr int kThemeCount = 4;
/// Where every theme's fog hides everything behind it, in metres from the camera.
inline constexpr float kThemeFogEnd = 140.0f;
