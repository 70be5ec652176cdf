/*
 * Builds the two-gate quiz as one object tree: a root with the controller and an entry trigger, a
 * scaled group under it, and in that group a green and a red gate with a figure above each. The
 * local helpers build one gate or one figure and hand back the pieces that need wiring;
 * BuildQuizGate then stores those in the controller and in the two gates' collision controllers.
 * Labels start empty, and the question, players and amounts are written later by
 * ApplyTrackParameters.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/render/TextLabel.h"
#include "game/track/GateCollisionController.h"
#include "game/track/GateController.h"
#include "scene/track/ChoiceGatePrefab.h"

using namespace engine;

namespace track_prefab {

namespace {

struct QuizGateParts {
  GameObject* gate = nullptr;
  // The order matters to whoever reads the controller's renderer lists: index 0 takes a frame
  // material, index 1 an inner one.
  std::vector<MeshRenderer*> rends;  // frame, then the inner panel last
  TextLabel* label = nullptr;
  GameObject* confetti = nullptr;
};

QuizGateParts QuizGate(World& w, const TrackKit& kit, Transform* group, const char* name, float x,
                       const std::shared_ptr<Material>& frame, const std::shared_ptr<Material>& inner,
                       const std::shared_ptr<Material>& labelMat) {
  QuizGateParts p;
  // The gate is raised by kGateY inside a group that BuildQuizGate lowers by kGateY times the
  // group's scale. The two cancel, so the gate's ground stays at y 0 of the root whatever the
  // scale is.
  p.gate = Make(w, name, group, {x, GateController::kGateY, 0});
  Transform* t = &p.gate->transform();
  MeshRenderer* f = Draw(Make(w, "Frame", t, {}), kit.gateFrame, frame);
  p.rends.push_back(f);
  // Depths are layered towards the runner, who comes along +z: the inner panel at 0.02, the plate
  // at -0.1 + 0.01 = -0.09, the text at -0.1 - 0.02 = -0.12. Keep the gaps, or the layers would
  // fight for the same depth.
  GameObject* holder = Make(w, "LabelHolder", t, {0, 1.3f, -0.1f});
  Part(w, "Plate", &holder->transform(), kit.m.quad, kit.labelPlate, {0, 0, 0.01f}, {2.3f, 0.98f, 1})
      ->GetComponent<MeshRenderer>()
      ->castShadows = false;
  p.label = Label(w, &holder->transform(), "Label", {0, 0, -0.02f}, "", 0.38f, Color::white(), labelMat);
  p.label->width = 2.2f;
  MeshRenderer* panel =
      Part(w, "Inner", t, kit.m.quad, inner, {0, 1.08f, 0.02f}, {2.34f, 2.15f, 1})->GetComponent<MeshRenderer>();
  panel->castShadows = false;
  p.rends.push_back(panel);
  // As wide as the frame's beam (2.84) and reaching from the ground to 2.4.
  TriggerBox(p.gate, {2.84f, 2.4f, 0.5f}, {0, 1.2f, 0});
  p.confetti = ShowBurst(w, t, {0, 1.2f, -0.5f});
  return p;
}

// The player above the gate: a jersey (the renderer that takes the player's look) with head and
// arms, standing on a small plinth so it reads as a figure, not a blob.
MeshRenderer* Figure(World& w, const TrackKit& kit, Transform* group, const char* name, float x) {
  // Made anew on each call, so the two figures do not share a skin material.
  auto skin = Material::Create(Color::Hex(0xC98B5E), ShaderKind::Lit, "FigureSkin");
  GameObject* f = Make(w, name, group, {x, GateController::kFigureY, GateController::kFigureZ});
  auto* jersey = Draw(f, kit.m.capsule, kit.gray);
  f->transform().SetLocalScale({0.55f, 0.32f, 0.34f});
  // Children undo the jersey's squash so their own sizes are in plain units.
  GameObject* rest = Make(w, "Parts", &f->transform(), {}, {1 / 0.55f, 1 / 0.32f, 1 / 0.34f});
  // The two scales must be changed together. The head's y of 0.55 becomes 0.55 / 0.32 * 0.32 =
  // 0.55 units above the jersey's middle.
  Transform* r = &rest->transform();
  Part(w, "Head", r, kit.m.sphere, skin, {0, 0.55f, 0}, {0.36f, 0.4f, 0.36f});
  Part(w, "Hair", r, kit.m.sphere, kit.dark, {0, 0.63f, 0.02f}, {0.37f, 0.26f, 0.37f});
  Part(w, "ArmL", r, kit.m.capsule, skin, {-0.36f, 0.02f, 0}, {0.13f, 0.24f, 0.13f}, {0, 0, -12});
  Part(w, "ArmR", r, kit.m.capsule, skin, {0.36f, 0.02f, 0}, {0.13f, 0.24f, 0.13f}, {0, 0, 12});
  Part(w, "Plinth", r, kit.m.cylinder, kit.dark, {0, -0.42f, 0}, {0.7f, 0.06f, 0.5f});
  return jersey;
}

}  // namespace

GameObject* BuildQuizGate(World& w, const TrackKit& kit, Transform* parent) {
  GameObject* root = Make(w, "QuizGate", parent, {});
  auto* ctl = root->AddComponent<GateController>();
  // Set off along -z, so the runner crosses it before reaching the gates; it stands on the ground,
  // from y 0 to 4.
  TriggerBox(root, {11.0f, 4.0f, 0.6f}, {0, 2.0f, -kEntryDistance});
  GameObject* group = Make(w, "Gates", &root->transform(), {0, -GateController::kGateY * kGateGroupScale, 0},
                           Vector3::one() * kGateGroupScale);
  // One material for both labels, new for each quiz gate: a change made through the controller
  // shows on both gates at once and on no other quiz gate.
  ctl->textOuterMat = Material::Create(Color::white(), ShaderKind::Unlit, "QuizTextOutline");
  ctl->textOuterMat->SetColor("_OutlineColor", GateController::kColoredOutline);
  ctl->textOuterMat->SetFloat("_OutlineWidth", 0.25f);
  const float g = GateController::kGateX;
  QuizGateParts green =
      QuizGate(w, kit, &group->transform(), "GreenGate", g, kit.green, kit.innerGreen, ctl->textOuterMat);
  QuizGateParts red = QuizGate(w, kit, &group->transform(), "RedGate", -g, kit.red, kit.innerRed, ctl->textOuterMat);
  ctl->greenObject = Figure(w, kit, &group->transform(), "GreenFigure", g);
  ctl->redObject = Figure(w, kit, &group->transform(), "RedFigure", -g);

  auto* greenGate = green.gate->AddComponent<GateCollisionController>();
  auto* redGate = red.gate->AddComponent<GateCollisionController>();
  greenGate->gateController = ctl;
  redGate->gateController = ctl;
  greenGate->collisionConfetti = ObjectRef(*green.confetti);
  redGate->collisionConfetti = ObjectRef(*red.confetti);
  greenGate->gateText = green.label;
  redGate->gateText = red.label;
  redGate->powerAmount = -5;  // the level's quiz sets the real amounts
  ctl->greenGate = greenGate;
  ctl->redGate = redGate;
  // Copied in order, so the frame stays first and the panel last.
  for (MeshRenderer* r : green.rends) ctl->greenGateRend.emplace_back(r);
  for (MeshRenderer* r : red.rends) ctl->redGateRend.emplace_back(r);
  // These belong to the kit and are shared with the other prefabs built from it. To recolour one
  // gate, swap the renderer's material; editing the material would change them all.
  ctl->greenMat = kit.green;
  ctl->redMat = kit.red;
  ctl->grayMat = kit.gray;
  ctl->greenInnerMat = kit.innerGreen;
  ctl->redInnerMat = kit.innerRed;
  ctl->grayInnerMat = kit.innerGray;
  return root;
}

}  // namespace track_prefab
