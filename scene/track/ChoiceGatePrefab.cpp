#include "scene/track/ChoiceGatePrefab.h"

#include "engine/physics/BoxCollider.h"
#include "engine/render/TextLabel.h"
#include "game/track/CPIGateCollision.h"
#include "game/track/CPIGateController.h"

using namespace engine;

namespace track_prefab {

namespace {

struct GateParts {
  GameObject* gate = nullptr;
  MeshRenderer* frame = nullptr;
  MeshRenderer* inner = nullptr;
  TextLabel* label = nullptr;
  GameObject* confetti = nullptr;
};

// One gate in the controllers' layout units: origin on the road, frame, see-through panel, and the
// frame's first child the label holder (a dark plate with the label on it).
GateParts Gate(World& w, const TrackKit& kit, Transform* group, const char* name, float x,
               const std::shared_ptr<Material>& frame, const std::shared_ptr<Material>& inner,
               const std::shared_ptr<Material>& labelMat) {
  GateParts p;
  p.gate = Make(w, name, group, {x, CPIGateController::kGateY, 0});
  Transform* t = &p.gate->transform();
  // The group sits kGateY above the road, so the gate's origin is on it.
  p.frame = Draw(Make(w, "Frame", t, {}), kit.gateFrame, frame);
  GameObject* holder = Make(w, "LabelHolder", &p.frame->transform(), {0, 1.3f, -0.1f});
  Part(w, "Plate", &holder->transform(), kit.m.quad, kit.labelPlate, {0, 0, 0.01f}, {2.3f, 0.78f, 1})
      ->GetComponent<MeshRenderer>()
      ->castShadows = false;
  p.label = Label(w, &holder->transform(), "Label", {0, 0, -0.02f}, "", 0.46f, Color::white(), labelMat);
  p.label->width = 2.2f;
  p.inner = Part(w, "Inner", t, kit.m.quad, inner, {0, 1.08f, 0.02f}, {2.34f, 2.15f, 1})->GetComponent<MeshRenderer>();
  p.inner->castShadows = false;
  TriggerBox(p.gate, {2.84f, 2.4f, 0.5f}, {0, 1.2f, 0});
  p.confetti = ShowBurst(w, t, {0, 1.2f, -0.5f});
  return p;
}

// A round sign over a gate with a tick or a cross, so the good side reads without any text.
MeshRenderer* Sign(World& w, const TrackKit& kit, Transform* signs, const char* name, float x,
                   const std::shared_ptr<Material>& color, const std::shared_ptr<Mesh>& symbol) {
  GameObject* s = Make(w, name, signs, {x, CPIGateController::kSignY, CPIGateController::kSignZ});
  auto* disc = Draw(s, kit.disc, color);
  Draw(Make(w, "Symbol", &s->transform(), {0, 0, -0.05f}), symbol, kit.white)->castShadows = false;
  return disc;
}

}  // namespace

GameObject* BuildChoiceGate(World& w, const TrackKit& kit, Transform* parent) {
  GameObject* root = Make(w, "ChoiceGate", parent, {});
  auto* ctl = root->AddComponent<CPIGateController>();
  TriggerBox(root, {11.0f, 4.0f, 0.6f}, {0, 2.0f, -kEntryDistance});
  GameObject* group = Make(w, "Gates", &root->transform(), {0, -CPIGateController::kGateY * kGateGroupScale, 0},
                           Vector3::one() * kGateGroupScale);
  // Each pair gets its own outline material: the controller recolours it for the level.
  ctl->textOuterMat = Material::Create(Color::white(), ShaderKind::Unlit, "GateTextOutline");
  ctl->textOuterMat->SetColor("_OutlineColor", CPIGateController::kColoredOutline);
  ctl->textOuterMat->SetFloat("_OutlineWidth", 0.25f);
  const float g = CPIGateController::kGateX;
  GateParts green = Gate(w, kit, &group->transform(), "GreenGate", g, kit.green, kit.innerGreen, ctl->textOuterMat);
  GateParts red = Gate(w, kit, &group->transform(), "RedGate", -g, kit.red, kit.innerRed, ctl->textOuterMat);
  GameObject* signs = Make(w, "Signs", &group->transform(), {});
  ctl->greenGateSpriteR = Sign(w, kit, &signs->transform(), "GreenSign", g, kit.signGreen, kit.check);
  ctl->redGateSpriteR = Sign(w, kit, &signs->transform(), "RedSign", -g, kit.signRed, kit.cross);

  auto* greenGate = green.gate->AddComponent<CPIGateCollision>();
  auto* redGate = red.gate->AddComponent<CPIGateCollision>();
  greenGate->collisionConfetti = ObjectRef(*green.confetti);
  redGate->collisionConfetti = ObjectRef(*red.confetti);
  greenGate->gateController = ctl;
  redGate->gateController = ctl;
  redGate->isBad = true;  // the level's record may swap it
  ctl->greenGate = greenGate;
  ctl->redGate = redGate;
  ctl->greenGateR = green.frame;
  ctl->redGateR = red.frame;
  ctl->greenBG = green.inner;
  ctl->redBg = red.inner;
  ctl->greenGateText = green.label;
  ctl->redGateText = red.label;
  ctl->green = kit.green;
  ctl->red = kit.red;
  ctl->gray = kit.gray;
  ctl->innerGreen = kit.innerGreen;
  ctl->innerRed = kit.innerRed;
  ctl->innerGray = kit.innerGray;
  ctl->question = "哪个门更好？";
  ctl->greenGateName = "投篮 +1";
  ctl->redGateName = "犯规 -3";
  return root;
}

}  // namespace track_prefab
