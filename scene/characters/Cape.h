#pragma once
// The runner's cape of a jump-pad flight. The runner shows and hides `capeParent` and places it
// per pack (capePositions, capeRotations); the anchor above it rides on the active model's upper
// spine, at that model's scale, so the cape hangs from the shoulders of whichever model flies, and
// wears the selected pack's cape colour.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"

namespace engine {
class Material;
class Transform;
class World;
}  // namespace engine
namespace prefab {
struct Meshes;
}
class CharController;
struct CharacterContent;

class CapeAnchor : public engine::Component {
 public:
  std::string TypeName() const override { return "CapeAnchor"; }
  // It hangs the cape on the model and colours it; nothing reads the cape back.
  static constexpr bool kPicturesOnly = true;
  engine::ComponentRef<CharController> runner;
  engine::ComponentRef<engine::Transform> flap;  // the lower sheet, which flutters
  std::shared_ptr<engine::Material> cloth;       // shared by the cape's sheets
  std::vector<engine::Color> packColours;        // per pack index
  /// The bone the cape hangs from.
  std::string bone = "mixamorig:Spine2";
  void LateUpdate() override;

 private:
  std::uint64_t modelId_ = 0;
  engine::ComponentRef<engine::Transform> bone_;
};

/// Builds the anchor and the cape under `carrier` and wires them to `runner` (capeParent and one
/// position and rotation per pack). The cape starts hidden.
void BuildCape(engine::World& w, const prefab::Meshes& m, engine::Transform& carrier, CharController& runner,
               const CharacterContent& looks);
