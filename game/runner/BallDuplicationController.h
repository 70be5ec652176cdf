#pragma once
// A pool of balls the authored scene can hold for arithmetic pickups; nothing opens them yet.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"

namespace engine {
class Transform;
}

enum class MathType : int { Multi = 0, Div = 1, Sum = 2, Sub = 3 };

class BallDuplicationController : public engine::Component {
 public:
  std::string TypeName() const override { return "BallDuplicationController"; }
  std::vector<engine::ComponentRef<engine::Transform>> poolObj;
  /// NOTE: deliberately does nothing; the pickups it was made for are not in the game.
  void OpenObjects(MathType type, int amount);
};
