/*
 * Assembles the playable runner and wires its components to each other. The root holds the three
 * controllers; a child carrier holds the collider, the worn model, the cape and the effects that
 * must follow steering. A separate canvas holds the head bar and the duel panel. The controller's
 * fields are filled in as the pieces are made, and only then is it asked to fill its bar and open
 * its ball, so those two calls belong at the end.
 */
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
#include "scene/characters/Cape.h"
#include "scene/characters/CharacterModel.h"
#include "scene/characters/CharacterPacks.h"
#include "scene/endgame/EndGamePrefabs.h"
#include "scene/prefabs/Humanoid.h"
#include "scene/prefabs/PrefabKit.h"
#include "scene/prefabs/SpeedLines.h"

using namespace engine;
using namespace prefab;

namespace {

// NOTE: the particle builders stay out of line: inlined into BuildRunner, GCC 12 reports the
// particle system's colour list as maybe uninitialised (a false positive, and warnings are errors).
[[gnu::noinline]] ParticleSystem* Dust(World& w, Transform* parent) {
  GameObject* g = Make(w, "DustP", parent, {0, 0.1f, 0});
  auto* ps = g->AddComponent<ParticleSystem>();
  ps->shape = ParticleSystem::Shape::Hemisphere;
  ps->radius = 0.5f;
  ps->startSpeed = {1.0f, 2.5f};
  ps->startLifetime = {0.4f, 0.7f};
  ps->startSize = {0.3f, 0.6f};
  ps->endSizeMultiplier = 2.0f;
  ps->fadeOut = 0.7f;
  // assign replaces whatever colours the list held, so with the next line the burst has exactly
  // two.
  ps->startColors.assign(1, Color(1, 1, 1, 0.7f));
  ps->startColors.push_back(Color(0.96f, 0.88f, 0.76f, 0.6f));
  ps->duration = 0.3f;
  ps->bursts = {{0.0f, 18}};
  return ps;
}

[[gnu::noinline]] ParticleSystem* FailBurst(World& w, Transform* parent) {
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
  // Additive blending brightens what lies behind, so the sparks glow rather than cover.
  ps->additive = true;
  return ps;
}

/// The bar above the head, on its own screen canvas drawn under the menus.
void HeadBar(World& w, CharController& runner, GameObject* canvasObj) {
  GameObject* bar = Make(w, "CharHeadBar", &canvasObj->transform(), {});
  auto* rt = bar->AddComponent<RectTransform>();
  rt->SetSizeDelta({280, 52});
  // With the pivot at the bottom centre, the position given to the bar is the middle of its lower
  // edge and the bar extends upwards from there.
  rt->SetPivot({0.5f, 0.0f});
  auto* follow = bar->AddComponent<HeadBarFollower>();
  follow->runner = &runner;

  GameObject* back = Make(w, "Back", &bar->transform(), {});
  back->AddComponent<RectTransform>()->StretchToParent();
  auto* backImg = back->AddComponent<Image>();
  backImg->SetShape(UiShape::RoundedPanel);
  backImg->SetColor(Color(0.05f, 0.07f, 0.16f, 0.75f));
  // The bar's images and text take no pointer hits, so a touch on them is not caught here.
  backImg->raycastTarget = false;

  GameObject* front = Make(w, "Front", &bar->transform(), {});
  auto* frt = front->AddComponent<RectTransform>();
  frt->StretchToParent();
  // The offsets come after the stretch, since they inset the stretched rectangle: 6 on each side
  // leaves 268 by 40 inside the 280 by 52 bar.
  frt->SetOffsetMin({6, 6});
  frt->SetOffsetMax({-6, -6});
  auto* fill = front->AddComponent<Image>();
  fill->SetShape(UiShape::Square);
  fill->type = Image::Type::Filled;
  fill->fillMethod = Image::FillMethod::Horizontal;
  fill->raycastTarget = false;
  // Starts empty; the runner drives this image later through `frontImage`.
  fill->SetFillAmount(0.0f);

  GameObject* label = Make(w, "Label", &bar->transform(), {});
  auto* lrt = label->AddComponent<RectTransform>();
  // Hangs the label by its bottom centre from the bar's top edge, 4 units above it. Its 520 width
  // overhangs the 280 wide bar by 120 on each side, leaving room for long names.
  lrt->SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  lrt->SetPivot({0.5f, 0.0f});
  lrt->SetAnchoredPosition({0, 4});
  lrt->SetSizeDelta({520, 84});
  auto* text = label->AddComponent<Text>();
  // Big and outlined: the label is read at a glance over a road of any theme, 540 pixels wide.
  text->fontSize = 62.0f;
  text->bold = true;
  text->alignment = TextAnchor::MiddleCenter;
  text->raycastTarget = false;
  auto* outline = label->AddComponent<Outline>();
  outline->effectColor = Color(0.02f, 0.03f, 0.1f, 0.9f);
  outline->effectDistance = {3.5f, -3.5f};

  // Hands the finished pieces to the runner; BuildRunner calls FillCharsBar after this has
  // happened.
  runner.charHeadBar = ObjectRef(*bar);
  runner.frontImage = fill;
  runner.frontText = text;
}

}  // namespace

GameObject* BuildRunner(World& world, const AnimationLibrary& anims, const CharacterContent& looks) {
  World& w = world;
  // Both lookups come before the first object is created, so a failure here leaves the world as it
  // was.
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

  // Steering moves this child sideways while the root keeps to the track; whatever should sway
  // with the runner hangs below it.
  GameObject* carrier = Make(w, "CharTransform", &root->transform(), {});
  carrier->SetTag("Player");
  // The runner's body for the track's triggers: it rides with the steering offset.
  auto* body = carrier->AddComponent<CapsuleCollider>();
  body->SetRadius(0.45f);
  body->SetHeight(1.9f);
  // Half of the 1.9 height, so the capsule's foot is at the carrier's origin on the road.
  body->SetCenter({0, 0.95f, 0});
  auto* rb = carrier->AddComponent<Rigidbody>();
  // Kinematic and without gravity: the transform is moved by game code, and physics forces do not
  // push it.
  rb->SetIsKinematic(true);
  rb->SetUseGravity(false);
  // The collider is on the carrier but the controllers are on the root, so the relay is given the
  // root as its target.
  carrier->AddComponent<CharTriggerRelay>()->target = ObjectRef(*root);
  runner->charTransform = &carrier->transform();

  // Every character pack; a pack's five models are built the first time the runner wears it.
  CharacterPackSource& packs = AttachCharacterPacks(*root, carrier->transform(), *runner, looks, rig, controller);
  // The loop runs over the runner's own slots and uses the same index for both of its arrays and
  // both in `looks`, so all four must be at least as long as `successTexts`.
  for (std::size_t i = 0; i < runner->successTexts.size(); ++i) {
    runner->successTexts[i] = looks.successTexts[i];
    runner->uIColors[i] = looks.uIColors[i];
  }
  BuildCape(w, packs.kit->meshes, carrier->transform(), *runner, looks);

  runner->dustP = Dust(w, &carrier->transform());
  // Unlike the dust and the fail burst, the streaks hang from the root, so they do not slide
  // sideways with steering.
  runner->speedParticle = prefab::SpeedLines(w, "SpeedParticle", &root->transform(), 40.0f);
  fail->failParticle = FailBurst(w, &carrier->transform());

  // Tuned feel: the offset follows the finger within a few frames.
  runner->charMovementMultiplayer = 10.0f;
  // Symmetric limits let the runner steer 4.85 units to either side of the track's centre.
  runner->posXMin = -4.85f;
  runner->posXMax = 4.85f;

  // The canvas is a root object of its own, not a child of the runner, so it does not inherit the
  // runner's movement.
  GameObject* canvasObj = w.Create("RunnerCanvas");
  canvasObj->AddComponent<RectTransform>();
  auto* canvas = canvasObj->AddComponent<Canvas>();
  // A negative order puts this canvas below those left at zero or above.
  canvas->sortingOrder = -10;
  HeadBar(w, *runner, canvasObj);
  endgame_prefab::BuildDuelPanel(w, &canvasObj->transform(), *endGame);

  runner->FillCharsBar();
  runner->OpenCurrentBall();
  // Models are built on demand, so slot 0 may be empty; the animator is then left unset here.
  if (GameObject* model0 = runner->chars[0].Get()) runner->charAnimator = model0->GetComponent<Animator>();
  return root;
}
