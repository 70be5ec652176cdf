#pragma once
#include <memory>

#include "engine/scene/Component.h"

namespace engine {
class AnimationLibrary;
}
class PrefabRegistry;
class QuizContent;

/// Keeps the content the game's objects build from and read (prefab builders, clips, quizzes)
/// alive exactly as long as the world that holds the game.
class GameContentHolder : public engine::Component {
 public:
  std::string TypeName() const override { return "GameContentHolder"; }
  std::shared_ptr<const engine::AnimationLibrary> anims;
  std::shared_ptr<PrefabRegistry> registry;
  std::shared_ptr<const QuizContent> quiz;
};
