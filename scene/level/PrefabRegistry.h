#pragma once
// Named builders of the level objects. The track, end-game and runner code each register the
// objects they know how to build; the level loader builds pools and level-placed objects by name
// from the level files, so content names what it wants and never which function makes it.
//
// Names in use: "ChoiceGate", "QuizGate", "Hoop", "Ball", "Barbell", "Cone", "Defender",
// "MovingDefender", "SlidingDefender", "JumpPad", "VideoStack", "Key", "FinishLine",
// "EndGameHoop", "EndGameDefender" (their owners may add more and document them in their headers).
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

class PrefabRegistry {
 public:
  /// Builds the whole object (renderers, colliders, game components with their fields wired)
  /// under `parent` (null: at the root) and returns its root.
  using Builder = std::function<engine::GameObject*(engine::World&, engine::Transform* parent)>;

  /// A second Add with the same name replaces the first (tests swap in small stand-ins).
  void Add(const std::string& name, Builder builder) { builders_[name] = std::move(builder); }
  bool Has(const std::string& name) const { return builders_.count(name) != 0; }
  /// Throws std::out_of_range naming the prefab when nothing is registered under `name`.
  engine::GameObject* Build(const std::string& name, engine::World& world, engine::Transform* parent) const {
    auto it = builders_.find(name);
    if (it == builders_.end()) throw std::out_of_range("no prefab named \"" + name + "\"");
    return it->second(world, parent);
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& [name, builder] : builders_) out.push_back(name);
    return out;
  }

 private:
  std::map<std::string, Builder> builders_;
};
