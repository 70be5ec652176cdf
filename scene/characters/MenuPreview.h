#pragma once
// The 3D preview of the selected look on the start screen: a small stage far from the track, on
// a layer of its own, drawn by its own camera into a texture that a card of the start screen
// shows. The UI manager's preview lists (ThemeSkins_*, ThemeBall_*, ThemeAnimations_1) point at
// the stage's objects; its SetTheme* operations choose what stands there.
//
// A character's four poses and a celebration's model are built the first time they are shown,
// and the stage and its camera are only on while the card is: the stage costs nothing during a run.
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class AnimatorController;
class GameObject;
class Rig;
class Transform;
class World;
}  // namespace engine
namespace characters {
struct CharacterKit;
}
struct CharacterContent;
class UIManager;

/// The layer of the preview stage: the game's camera does not draw it, the preview camera draws
/// nothing else.
inline constexpr int kMenuPreviewLayer = 6;

/// On a character preview: builds its four poses (the pack's star model, each playing one pose)
/// when it is first shown.
class PosePreview : public engine::Component {
 public:
  std::string TypeName() const override { return "PosePreview"; }
  int pack = 0;
  std::shared_ptr<const CharacterContent> looks;
  std::shared_ptr<const characters::CharacterKit> kit;
  std::shared_ptr<const engine::Rig> rig;
  std::shared_ptr<const engine::AnimatorController> controller;
  /// The states the four poses play.
  static constexpr const char* kPoses[4] = {"IDLE", "Victory", "Style_Type_1", "TAKESHOT"};
  void OnEnable() override;
  bool built() const { return built_; }

 private:
  bool built_ = false;
};

/// Builds what its object shows the first time the object is shown.
class BuildOnFirstShow : public engine::Component {
 public:
  std::string TypeName() const override { return "BuildOnFirstShow"; }
  std::function<void(engine::GameObject& object)> build;
  void OnEnable() override;
};

/// On the start screen's card: the stage is on exactly while the card is.
class PreviewStageSwitch : public engine::Component {
 public:
  std::string TypeName() const override { return "PreviewStageSwitch"; }
  engine::ObjectRef stage;
  void OnEnable() override;
  void OnDisable() override;
};

/// Builds the stage and the card (under `cardParent`, the start screen) and fills the UI manager's
/// preview lists; then shows the saved selection. `kit` is shared with the runner's packs (the
/// balls' meshes are the larger part of a kit). `controller` is the runner's (the poses),
/// `celebrations` the celebration previews' one.
void BuildMenuPreview(engine::World& w, engine::Transform& cardParent, UIManager& ui,
                      std::shared_ptr<const CharacterContent> looks,
                      std::shared_ptr<const characters::CharacterKit> kit, std::shared_ptr<const engine::Rig> rig,
                      std::shared_ptr<const engine::AnimatorController> controller,
                      std::shared_ptr<const engine::AnimatorController> celebrations);
