/*
 * Runs a quiz gate pair from setup to closing. Level init prepares both gates, draws their sides
 * and applies materials and labels; the player entering the root trigger opens the question panel,
 * and a touched gate calls back into CloseGates. A refresh shows the gates and figures again and
 * re-arms the triggers, but keeps the sides, colours and labels of the last init.
 */
#include "game/track/GateController.h"

#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/track/GateCollisionController.h"
#include "game/track/TrackCalls.h"
#include "sdk/data/DataModel.h"

using KiteSDK::DataModel;

namespace {
// A missing renderer or material leaves things as they are, so an unset material field never
// blanks a gate.
void SetMaterial(const engine::ComponentRef<engine::MeshRenderer>& r, const std::shared_ptr<engine::Material>& m) {
  if (engine::MeshRenderer* mr = r.Get(); mr && m) mr->SetSharedMaterial(m);
}
}  // namespace

engine::Collider* GateController::EntryTrigger() const {
  for (engine::Collider* c : gameObject().GetComponents<engine::Collider>())
    if (c->isTrigger()) return c;
  return nullptr;
}

void GateController::OnLevelInit() {
  if (GateCollisionController* g = greenGate.Get()) g->OnLevelInit();
  if (GateCollisionController* g = redGate.Get()) g->OnLevelInit();
  SetGateData();
}

void GateController::OnLevelRefresh() {
  if (GateCollisionController* g = greenGate.Get()) g->gameObject().SetActive(true);
  if (GateCollisionController* g = redGate.Get()) g->gameObject().SetActive(true);
  SetFigures(true);
  // Showing the gates is not enough: each touched gate switched its own trigger off, and only its
  // refresh turns that back on.
  if (GateCollisionController* g = greenGate.Get()) g->OnLevelRefresh();
  if (GateCollisionController* g = redGate.Get()) g->OnLevelRefresh();
  if (engine::Collider* t = EntryTrigger()) t->SetEnabled(true);
}

// Called from inside the touched gate's OnTriggerEnter. Deactivating the other gate here is what
// makes a contact with it in the same step return early.
void GateController::CloseGates() {
  if (GateCollisionController* g = greenGate.Get()) g->gameObject().SetActive(false);
  if (GateCollisionController* g = redGate.Get()) g->gameObject().SetActive(false);
  SetFigures(false);
  TrackCalls::CloseQuestionPanel();
}

void GateController::SetFigures(bool active) {
  if (engine::MeshRenderer* f = greenObject.Get()) f->gameObject().SetActive(active);
  if (engine::MeshRenderer* f = redObject.Get()) f->gameObject().SetActive(active);
}

void GateController::SetGateData() {
  SwichGatePos();
  SetGateColors();
  if (engine::MeshRenderer* f = greenObject.Get(); f && greenPlayer && greenPlayer->playerMaterial)
    f->SetSharedMaterial(greenPlayer->playerMaterial);
  if (engine::MeshRenderer* f = redObject.Get(); f && redPlayer && redPlayer->playerMaterial)
    f->SetSharedMaterial(redPlayer->playerMaterial);
  const bool colour = questionType == QuestionType::Color;
  auto label = [colour](const std::shared_ptr<const BasketPlayerData>& p) {
    // A missing player gives an empty label instead of a null access.
    if (!p) return std::string();
    return colour ? p->formColor : p->playerName;
  };
  if (GateCollisionController* g = greenGate.Get()) g->SetGateVaribles(label(greenPlayer));
  if (GateCollisionController* g = redGate.Get()) g->SetGateVaribles(label(redPlayer));
}

void GateController::SwichGatePos() {
  // One draw places everything: 0 puts green at x = 1.44 and red at -1.44, another value swaps
  // them. Each figure takes its gate's x, so player and label stay together.
  const float g = engine::Random::Range(0, 2) == 0 ? kGateX : -kGateX;
  if (GateCollisionController* gate = greenGate.Get()) gate->transform().SetLocalPosition({g, kGateY, 0});
  if (GateCollisionController* gate = redGate.Get()) gate->transform().SetLocalPosition({-g, kGateY, 0});
  if (engine::MeshRenderer* f = greenObject.Get()) f->transform().SetLocalPosition({g, kFigureY, kFigureZ});
  if (engine::MeshRenderer* f = redObject.Get()) f->transform().SetLocalPosition({-g, kFigureY, kFigureZ});
}

void GateController::SetGateColors() {
  // The comparison is strict: a level value of 2 still gets green and red, 3 gets grey.
  const bool gray = DataModel::CurrentLevel().Value() > kLastColoredLevel;
  // The frame pass counts by the green array for both gates; the red one is guarded so a shorter
  // red array (an authoring slip) is skipped rather than read past its end.
  const std::size_t n = greenGateRend.size();
  // Written as i + 1 < n because n is unsigned and n - 1 would wrap on an empty array. With n = 4,
  // indexes 0 to 2 get the frame material and 3 is left to the inner panel pass.
  for (std::size_t i = 0; i + 1 < n; ++i) {
    SetMaterial(greenGateRend[i], gray ? grayMat : greenMat);
    if (i < redGateRend.size()) SetMaterial(redGateRend[i], gray ? grayMat : redMat);
  }
  if (!greenGateRend.empty()) SetMaterial(greenGateRend.back(), gray ? grayInnerMat : greenInnerMat);
  if (!redGateRend.empty()) SetMaterial(redGateRend.back(), gray ? grayInnerMat : redInnerMat);
  if (textOuterMat) textOuterMat->SetColor("_OutlineColor", gray ? kGrayOutline : kColoredOutline);
}

void GateController::OnTriggerEnter(engine::Collider& other) {
  if (!other.CompareTag("Player")) return;
  engine::Collider* entry = EntryTrigger();
  if (!entry || !entry->enabled()) return;
  // Switched off before the panel opens, so the question is asked once until a refresh re-enables
  // the trigger.
  entry->SetEnabled(false);
  TrackCalls::OpenQuestionPanel(question);
}
