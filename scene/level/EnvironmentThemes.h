#pragma once
// The four environment themes of the levels, each with its own road, start area, ground, scenery
// and sky, so a new block of five levels looks different at a glance:
//   0 "Park"   warm wooden court among green trees under a blue sky
//   1 "Beach"  a blue court on sand, palms and the sea, a bright turquoise sky
//   2 "City"   a purple court on dark asphalt between lit tower blocks at dusk
//   3 "Snow"   an icy court on snow among pines under a pale winter sky
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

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

/// The environment controller with its four themes (their scenery as its children) and the start
/// area under it. Scenery keeps at least 20 units to either side of x = 0 and runs to z = 460, the
/// room the level tracks stay within.
EnviromentController* BuildEnvironment(engine::World& world);

inline constexpr int kThemeCount = 4;
/// Where every theme's fog hides everything behind it, in metres from the camera.
inline constexpr float kThemeFogEnd = 140.0f;
