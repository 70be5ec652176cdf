#include "scene/runner/RunnerPrefab.h"

#include <array>
#include <stdexcept>
#include <string>

#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/Animator.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/BuiltinSprites.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/endgame/EndGameController.h"
#include "game/runner/CharController.h"
#include "game/runner/CharTriggerRelay.h"
#include "game/runner/FailController.h"
#include "game/runner/HeadBarFollower.h"
#include "game/runner/SubCharController.h"
#include "game/track/HoopLevel.h"
#include "scene/endgame/EndGamePrefabs.h"
#include "scene/prefabs/Basketball.h"
#include "scene/prefabs/Humanoid.h"
#include "scene/prefabs/PrefabKit.h"
#include "scene/prefabs/SpeedLines.h"

using namespace engine;
using namespace prefab;

namespace {

// One colour per power step: the head bar, its label and the model's jersey trim share it.
const std::array<Color, 5> kStepColors{Color::Hex(0x9AA5B1), Color::Hex(0x3BCE6A), Color::Hex(0x2F8CFF),
                                       Color::Hex(0xA05BFF), Color::Hex(0xFFB020)};
// The models grow with the step, so a stronger runner reads as bigger at a glance.
const std::array<float, 5> kStepScales{0.82f, 0.94f, 1.06f, 1.2f, 1.36f};
const std::array<Color, 5> kShorts{Color::Hex(0x3A4150), Color::Hex(0x1F6B3A), Color::Hex(0x1B3F8F),
                                   Color::Hex(0x4B2380), Color::Hex(0x7A4A00)};
// Skins: six packs in each of three themes. Until the skins land every slot shows the one pack.
constexpr int kPackSlots = 18;

ParticleSystem* Dust(World& w, Transform* parent) {
  GameObject* g = Make(w, "DustP", parent, {0, 0.1f, 0});
  auto* ps = g->AddComponent<ParticleSystem>();
  ps->shape = ParticleSystem::Shape::Hemisphere;
  ps->radius = 0.5f;
  ps->startSpeed = {1.0f, 2.5f};
  ps->startLifetime = {0.4f, 0.7f};
  ps->startSize = {0.3f, 0.6f};
  ps->endSizeMultiplier = 2.0f;
  ps->fadeOut = 0.7f;
  ps->startColors.assign(1, Color(1, 1, 1, 0.7f));
  ps->startColors.push_back(Color(0.96f, 0.88f, 0.76f, 0.6f));
  ps->duration = 0.3f;
  ps->bursts = {{0.0f, 18}};
  return ps;
}

ParticleSystem* FailBurst(World& w, Transform* parent) {
  GameObject* g = Make(w, "FailParticle", parent, {0, 1.2f, 0.3f});
  auto* ps = g->AddComponent<ParticleSystem>();
  ps->shape = ParticleSystem::Shape::Sphere;
  ps->radius = 0.3f;
  ps->startSpeed = {2.0f, 4.0f};
  ps->startLifetime = {0.3f, 0.5f};
  ps->startSize = {0.15f, 0.3f};
  ps->startColors.assign(1, Color::Hex(0xFF4B3E));
  ps->startColors.push_back(Color::Hex(0xFFD23F));
  ps->duration = 0.2f;
  ps->bursts = {{0.0f, 14}};
  ps->additive = true;
  return ps;
}

/// The bar above the head, on its own screen canvas drawn under the menus.
void HeadBar(World& w, CharController& runner, GameObject* canvasObj) {
  GameObject* bar = Make(w, "CharHeadBar", &canvasObj->transform(), {});
  auto* rt = bar->AddComponent<RectTransform>();
  rt->SetSizeDelta({260, 46});
  rt->SetPivot({0.5f, 0.0f});
  auto* follow = bar->AddComponent<HeadBarFollower>();
  follow->runner = &runner;

  GameObject* back = Make(w, "Back", &bar->transform(), {});
  back->AddComponent<RectTransform>()->StretchToParent();
  auto* backImg = back->AddComponent<Image>();
  backImg->SetShape(UiShape::RoundedPanel);
  backImg->SetColor(Color(0.05f, 0.07f, 0.16f, 0.75f));
  backImg->raycastTarget = false;

  GameObject* front = Make(w, "Front", &bar->transform(), {});
  auto* frt = front->AddComponent<RectTransform>();
  frt->StretchToParent();
  frt->SetOffsetMin({6, 6});
  frt->SetOffsetMax({-6, -6});
  auto* fill = front->AddComponent<Image>();
  fill->SetShape(UiShape::Square);
  fill->type = Image::Type::Filled;
  fill->fillMethod = Image::FillMethod::Horizontal;
  fill->raycastTarget = false;
  fill->SetFillAmount(0.0f);

  GameObject* label = Make(w, "Label", &bar->transform(), {});
  auto* lrt = label->AddComponent<RectTransform>();
  lrt->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  lrt->SetPivot({0.5f, 0.0f});
  lrt->SetAnchoredPosition({0, 4});
  lrt->SetSizeDelta({420, 64});
  auto* text = label->AddComponent<Text>();
  text->fontSize = 46.0f;
  text->bold = true;
  text->alignment = TextAnchor::MiddleCenter;
  text->raycastTarget = false;
  label->AddComponent<Outline>()->effectColor = Color(0, 0, 0, 0.7f);

  runner.charHeadBar = ObjectRef(*bar);
  runner.frontImage = fill;
  runner.frontText = text;
}

}  // namespace

GameObject* BuildRunner(World& world, const AnimationLibrary& anims) {
  World& w = world;
  const std::shared_ptr<const Rig> rig = anims.FindRig("humanoid");
  if (!rig) throw std::runtime_error("animation content has no humanoid rig");
  const std::shared_ptr<const AnimatorController> controller = anims.Controller(kRunnerControllerName);
  if (!controller)
    throw std::runtime_error(std::string("animation content has no controller \"") + kRunnerControllerName + "\"");
  Meshes m;

  GameObject* root = w.Create("Runner");
  root->SetTag("Player");
  auto* runner = root->AddComponent<CharController>();
  auto* endGame = root->AddComponent<EndGameController>();
  auto* fail = root->AddComponent<FailController>();
  fail->charController = runner;

  GameObject* carrier = Make(w, "CharTransform", &root->transform(), {});
  carrier->SetTag("Player");
  // The runner's body for the track's triggers: it rides with the steering offset.
  auto* body = carrier->AddComponent<CapsuleCollider>();
  body->SetRadius(0.45f);
  body->SetHeight(1.9f);
  body->SetCenter({0, 0.95f, 0});
  auto* rb = carrier->AddComponent<Rigidbody>();
  rb->SetIsKinematic(true);
  rb->SetUseGravity(false);
  carrier->AddComponent<CharTriggerRelay>()->target = ObjectRef(*root);
  runner->charTransform = &carrier->transform();

  GameObject* pack = Make(w, "CharPack", &carrier->transform(), {});
  const std::array<std::string, 5> labels = DefaultHoopNames();
  for (int s = 0; s < 5; ++s) {
    const auto i = static_cast<std::size_t>(s);
    HumanoidParts parts = Humanoid(w, m, *rig, pack, kStepColors[i], kShorts[i], controller);
    GameObject& model = parts.animator->gameObject();
    model.SetName("Model_" + std::to_string(s));
    model.transform().SetLocalScale(Vector3::one() * (kModelScale * kStepScales[i]));
    model.AddComponent<SubCharController>();
    Basketball(w, m, parts.ballHolder, {}, 0.3f);
    runner->chars[i] = ObjectRef(model);
    runner->successTexts[i] = labels[i];
    runner->uIColors[i] = kStepColors[i];
  }
  for (int k = 0; k < kPackSlots; ++k) runner->charPack.emplace_back(&pack->transform());
  runner->currentCharPack = &pack->transform();

  // The cape of a flight: a red sheet off the shoulders, shown only in the air.
  auto capeMat = Material::Create(Color::Hex(0xE0322B), ShaderKind::Lit, "Cape");
  GameObject* cape = Make(w, "Cape", &carrier->transform(), {});
  Part(w, "Sheet", &cape->transform(), m.box, capeMat, {0, -0.45f, 0}, {0.7f, 0.9f, 0.04f}, {12, 0, 0});
  runner->capeParent = &cape->transform();
  runner->capePositions.assign(kPackSlots, Vector3(0, 1.75f, -0.22f));
  runner->capeRotations.assign(kPackSlots, Vector3(0, 0, 0));
  cape->SetActive(false);

  runner->dustP = Dust(w, &carrier->transform());
  runner->speedParticle = prefab::SpeedLines(w, "SpeedParticle", &root->transform(), 40.0f);
  fail->failParticle = FailBurst(w, &carrier->transform());

  // Tuned feel: the offset follows the finger within a few frames.
  runner->charMovementMultiplayer = 10.0f;
  runner->posXMin = -4.85f;
  runner->posXMax = 4.85f;

  GameObject* canvasObj = w.Create("RunnerCanvas");
  canvasObj->AddComponent<RectTransform>();
  auto* canvas = canvasObj->AddComponent<Canvas>();
  canvas->sortingOrder = -10;
  HeadBar(w, *runner, canvasObj);
  endgame_prefab::BuildDuelPanel(w, &canvasObj->transform(), *endGame);

  runner->FillCharsBar();
  if (GameObject* model0 = runner->chars[0].Get()) runner->charAnimator = model0->GetComponent<Animator>();
  return root;
}
