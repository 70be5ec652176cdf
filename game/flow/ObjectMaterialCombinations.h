#pragma once
#include <memory>
#include <string>

#include "engine/scene/ObjectRef.h"

namespace engine {
class Material;
}

/// One environment theme: its scenery and the looks of the road and the start area.
struct ObjectMaterialCombinations {
  std::string Name;
  engine::ObjectRef EnviromentObject;  // the theme's scenery, a child of the environment controller
  std::string levelSprite;             // the theme's picture on the road map (not read here)
  std::shared_ptr<engine::Material> RoadMaterial;
  std::shared_ptr<engine::Material> StartAreaMaterial;
};
