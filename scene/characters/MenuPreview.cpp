#include "scene/characters/MenuPreview.h"

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/UIManager.h"
#include "scene/characters/CelebrationPreview.h"
#include "scene/characters/CharacterModel.h"
#include "scene/level/UiKit.h"
#include "scene/prefabs/PrefabKit.h"
#include "scene/track/Spinner.h"

using engine::Color;
using engine::GameObject;
using engine::Vector3;

namespace {

// Far below the track, out of every level's way; the preview camera looks at the pose spot.
const Vector3 kStage{0, -200, 0};

void SetLayerBelow(GameObject& g, int layer) {
  g.SetLayer(layer);
  for (engine::Transform* c : g.transform().children()) SetLayerBelow(c->gameObject(), layer);
}

}  // namespace

void PosePreview::OnEnable() {
  if (built_ || !looks || !kit || !rig) return;
  built_ = true;
  const std::size_t p = static_cast<std::size_t>(pack) < looks->skins.size() ? static_cast<std::size_t>(pack) : 0;
  const SkinLook& skin = looks->skins[p];
  const characters::SkinMaterials mats = characters::SkinMaterials::For(skin);
  for (const char* state : kPoses) {
    GameObject* pose = prefab::Make(world(), state, &transform(), {0, 0, UIManager::kPoseOutOfView});
    const prefab::HumanoidParts parts = characters::BuildCharacterModel(world(), *kit, *rig, &pose->transform(), skin,
                                                                        mats, looks->steps[3], controller);
    parts.animator->transform().SetLocalEulerAngles({0, 180, 0});
    parts.animator->Play(state);
    SetLayerBelow(*pose, gameObject().layer());
  }
  // The first pose stands in view until the pose cycle moves on.
  if (transform().childCount() > 0) transform().GetChild(0)->SetLocalPosition({0, 0, UIManager::kPoseInView});
}

void BuildOnFirstShow::OnEnable() {
  if (!build) return;
  // Once: the function goes before it runs, so a build that shows the object again is no loop.
  const std::function<void(GameObject&)> once = std::move(build);
  build = nullptr;
  once(gameObject());
}

void PreviewStageSwitch::OnEnable() {
  if (GameObject* s = stage.Get()) s->SetActive(true);
}

void PreviewStageSwitch::OnDisable() {
  if (GameObject* s = stage.Get()) s->SetActive(false);
}

void BuildMenuPreview(engine::World& w, engine::Transform& cardParent, UIManager& ui,
                      std::shared_ptr<const CharacterContent> looks,
                      std::shared_ptr<const characters::CharacterKit> kit, std::shared_ptr<const engine::Rig> rig,
                      std::shared_ptr<const engine::AnimatorController> controller,
                      std::shared_ptr<const engine::AnimatorController> celebrations) {
  GameObject* stage = prefab::Make(w, "MenuPreviewStage", nullptr, kStage);

  // The camera looks along +z at the pose spot; the poses waiting out of view stand behind it.
  // The models turn to face it.
  auto texture = std::make_shared<engine::RenderTexture>(256, 320);
  GameObject* eye = prefab::Make(w, "PreviewCamera", &stage->transform(), {0, 1.3f, -4.0f}, Vector3::one(), {3, 0, 0});
  auto* cam = eye->AddComponent<engine::Camera>();
  cam->targetTexture = texture;
  cam->clearFlags = engine::Camera::ClearFlags::SolidColor;
  cam->backgroundColor = Color(0, 0, 0, 0);
  cam->cullingMask = 1u << kMenuPreviewLayer;
  cam->fieldOfView = 40.0f;

  // Characters: one preview per skin, its poses built when first shown.
  std::vector<engine::ObjectRef>* skins[] = {&ui.ThemeSkins_1, &ui.ThemeSkins_2, &ui.ThemeSkins_3};
  for (std::size_t p = 0; p < looks->skins.size(); ++p) {
    GameObject* preview = prefab::Make(w, "CharPreview", &stage->transform(), {-0.3f, 0, 0});
    preview->SetLayer(kMenuPreviewLayer);
    preview->SetActive(false);
    auto* poses = preview->AddComponent<PosePreview>();
    poses->pack = static_cast<int>(p);
    poses->looks = looks;
    poses->kit = kit;
    poses->rig = rig;
    poses->controller = controller;
    skins[p / kSkinsPerTheme]->emplace_back(*preview);
  }
  // Balls: turning beside the character.
  std::vector<engine::ObjectRef>* balls[] = {&ui.ThemeBall_1, &ui.ThemeBall_2, &ui.ThemeBall_3};
  // Each made when the shop first shows it.
  for (std::size_t b = 0; b < kit->balls->size(); ++b) {
    GameObject* ball = prefab::Part(w, "BallPreview", &stage->transform(), nullptr, kit->ballMaterial,
                                    {0.8f, 0.45f, 0.3f}, Vector3::one() * 0.5f);
    ball->GetComponent<engine::MeshRenderer>()->SetMeshSource([balls = kit->balls, b] { return balls->Get(b); });
    ball->AddComponent<Spinner>()->bobHeight = 0.05f;
    ball->SetLayer(kMenuPreviewLayer);
    ball->SetActive(false);
    balls[b / kSkinsPerTheme]->emplace_back(*ball);
  }
  // Celebrations: the first pack's model playing the celebration's loop, built when first shown.
  for (int c = 0; c < kCelebrations; ++c) {
    GameObject* spot = prefab::Make(w, "CelebrationPreview", &stage->transform(), {0, 0, UIManager::kPoseInView});
    spot->SetLayer(kMenuPreviewLayer);
    spot->SetActive(false);
    spot->AddComponent<BuildOnFirstShow>()->build = [looks, kit, rig, celebrations, c](GameObject& at) {
      const characters::SkinMaterials mats = characters::SkinMaterials::For(looks->skins.front());
      const prefab::HumanoidParts parts = characters::BuildCharacterModel(
          at.world(), *kit, *rig, &at.transform(), looks->skins.front(), mats, looks->steps[3], celebrations);
      parts.animator->transform().SetLocalEulerAngles({0, 180, 0});
      parts.animator->gameObject().AddComponent<CelebrationPreview>()->celebration = c;
      SetLayerBelow(at, kMenuPreviewLayer);
    };
    ui.ThemeAnimations_1.emplace_back(*spot);
  }

  // The card: the picture of the stage over a soft panel, on the start screen's left.
  engine::Image* card =
      ui_kit::Panel(w, "LookCard", &cardParent, {0, 0.5f}, {190, -40}, {330, 430}, Color(0.08f, 0.12f, 0.3f, 0.45f));
  engine::RectTransform* picture =
      ui_kit::Node(w, "LookPicture", &card->transform(), {0.5f, 0.5f}, {0, 10}, {320, 400});
  picture->gameObject().AddComponent<engine::RawImage>()->texture = texture;
  card->gameObject().AddComponent<PreviewStageSwitch>()->stage = engine::ObjectRef(*stage);
  stage->SetActive(card->gameObject().activeInHierarchy());

  ui.SetThemeChar(false, -1);
  ui.SetThemeBalls(false, -1, 0);
}
