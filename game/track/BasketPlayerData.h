#pragma once
// One basketball player a quiz gate can show: authored data, loaded from content/quiz.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {
class Material;
}

struct BasketPlayerData {
  std::string playerName;  // shown on the gate
  std::string formColor;   // shirt colour shown on the gate for colour questions
  float playerHeight = 0;  // metres
  float playerPoint = 0;   // points per game
  float playerWorth = 0;   // market worth, millions
  std::int32_t slamDunks = 0;
  std::int32_t playerNumber = 0;  // shirt number
  /// The look of the player figure above the gate (shirt colour).
  std::shared_ptr<engine::Material> playerMaterial;
};
