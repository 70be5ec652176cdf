#pragma once
// The character gallery (`courtdash --gallery`): every character pack's five models side by side,
// three packs a page, then a page of the shop's 18 balls and six celebrations. Pages turn every
// `kGalleryPageSeconds` of game time, so on the fixed frame clock of a screenshot the frame count
// picks the page: page k shows from frame 120 k on.
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"
#include "engine/scene/ObjectRef.h"
#include "scene/characters/CharacterContent.h"

namespace engine {
class Camera;
class RectTransform;
class Text;
class World;
}  // namespace engine

inline constexpr float kGalleryPageSeconds = 2.0f;
inline constexpr int kGalleryPacksPerPage = 3;

/// One row of a page: a pack and its models in step order.
struct GalleryRow {
  int pack = 0;
  std::vector<engine::ObjectRef> models;
};

struct GalleryPage {
  engine::ObjectRef root;
  engine::ObjectRef captions;  // the page's group of the interface
  std::string title;
  std::vector<GalleryRow> rows;                 // pack pages
  std::vector<engine::ObjectRef> balls;         // the ball page: one per shop ball
  std::vector<engine::ObjectRef> celebrations;  // the ball page: one model per celebration
};

/// Turns the pages and writes their captions.
class GalleryPager : public engine::Component {
 public:
  std::string TypeName() const override { return "GalleryPager"; }
  std::vector<GalleryPage> pages;
  engine::ComponentRef<engine::Text> title;
  std::shared_ptr<const CharacterContent> looks;
  engine::ComponentRef<engine::Camera> camera;
  /// Captions kept over a point of the world.
  struct Anchor {
    engine::ComponentRef<engine::RectTransform> node;
    engine::Vector3 world;
  };
  std::vector<Anchor> anchors;
  void Update() override;
  int currentPage() const { return current_; }
  void Show(int page);

 private:
  int current_ = -1;
};

struct GalleryScene {
  engine::ComponentRef<engine::Camera> camera;
  engine::ComponentRef<GalleryPager> pager;
  std::vector<std::string> contentProblems;
};

/// Builds the gallery from `contentDir` (characters/ and anim/). Throws std::runtime_error when
/// the animation content cannot be loaded.
GalleryScene BuildGallery(engine::World& world, const std::string& contentDir);

/// Writes the landmarks of the page on the screen now for the picture check: each model's jersey
/// (where its colour has a probe kind) and the backdrop just above each head.
bool WriteGalleryProbes(const GalleryScene& scene, const std::string& path);
