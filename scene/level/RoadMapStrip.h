#pragma once
// The level road-map strip of the start screen: one dot per level of the current block of ten,
// green for a won level, red for a lost one, grey ahead, the current one larger.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"

namespace engine {
class Image;
}

class RoadMapStrip : public engine::Component {
 public:
  std::string TypeName() const override { return "RoadMapStrip"; }
  std::vector<engine::ComponentRef<engine::Image>> dots;  // ten, left to right
  void Update() override;
};
