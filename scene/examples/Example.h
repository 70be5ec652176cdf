#pragma once
// One small scene per engine feature (`courtdash --example NAME`), as a reference for how the
// feature is used and as a check that it still works: each is rendered and its landmarks checked
// in ./test, and each can say what it did for a headless check.
#include <string>
#include <utility>
#include <vector>

namespace engine {
class World;
}

class ProbeSheet;

class Example {
 public:
  virtual ~Example() = default;
  /// Builds the scene into `world` (its camera, light and everything it shows).
  virtual void Build(engine::World& world) = 0;
  /// Where the scene's static landmarks are on the screen now, and the colour each must show.
  virtual void AddProbes(ProbeSheet& sheet) const = 0;
  /// What the scene has done so far, by name (the trigger fired, the ragdoll fell): the
  /// behavioural check runs the scene headless and reads these.
  virtual std::vector<std::pair<std::string, bool>> Facts() const { return {}; }

  /// The game's content folder, for examples that load authored data (the rig and its clips).
  std::string contentDir;
};
