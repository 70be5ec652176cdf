/*
 * Takes a hoop from arming through contact to closing. A contact switches the trigger off, locks
 * the runner and hands it the aim point and this hoop; the public effect methods then act on the
 * ball, particles and defender when called. Init and refresh both cancel a pending close,
 * re-enable the trigger and put the ball away, but only init resets the label and the starting
 * colours.
 */
#include "game/track/HoopController.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/track/EnemyController.h"
#include "game/track/TrackCalls.h"
#include "game/track/TrackLayers.h"
#include "game/utils/Utils.h"

namespace {

// Colour arrays are authored; a short one must not be read past its end.
engine::Color Pick(const std::vector<engine::Color>& colors, int index, engine::Color fallback) {
  // An index past the end takes the last colour: index 1 in a one-colour array gives colour 0.
  // Only the upper end is limited, so index must not be negative.
  if (colors.empty()) return fallback;
  return colors[static_cast<std::size_t>(std::min<int>(index, static_cast<int>(colors.size()) - 1))];
}

void SetPlateColor(engine::MeshRenderer* plate, engine::Color c) {
  if (!plate) return;
  engine::MaterialPropertyBlock block;
  // Reading the current block first keeps the plate's other property overrides; only the colour is
  // replaced.
  plate->GetPropertyBlock(block);
  block.SetColor("_Color", c);
  plate->SetPropertyBlock(block);
}

}  // namespace

engine::Collider* HoopController::HoopTrigger() const {
  for (engine::Collider* c : gameObject().GetComponents<engine::Collider>())
    if (c->isTrigger()) return c;
  return nullptr;
}

void HoopController::OnLevelInit() {
  // A close still pending from the last run would otherwise switch the freshly reset hoop off.
  Utils::TryStopRoutine(*this, closeRoutine);
  closeRoutine = {};
  if (EnemyController* d = m_Defender.Get()) d->OnLevelInit();
  if (engine::Collider* t = HoopTrigger()) t->SetEnabled(true);
  SetStartColors();
  // Must follow SetStartColors, which would paint the plate and text back to colour 0. At step 1,
  // ROOKIE and SOPHOMORE hoops get index 1, STAR and higher get 0.
  if (isEndGame) UpdateHoopLevel(1);
  if (engine::GameObject* p = ponParent.Get()) p->SetActive(isEndGame);
  if (EnemyController* d = m_Defender.Get()) d->OnLevelRefresh();
  CloseAfter();
}

void HoopController::OnLevelRefresh() {
  Utils::TryStopRoutine(*this, closeRoutine);
  closeRoutine = {};
  if (engine::Collider* t = HoopTrigger()) t->SetEnabled(true);
  if (EnemyController* d = m_Defender.Get()) d->OnLevelRefresh();
  CloseAfter();
}

void HoopController::SetStartColors() {
  // Keeps the index within hoopNames, 0 to 4, even if the loaded level lies outside the enum.
  const int level = std::clamp(static_cast<int>(currentRivalLevel), 0, kHoopLevelCount - 1);
  const engine::Color start = Pick(backSpriteColors, 0, engine::Color::white());
  if (EnemyController* d = m_Defender.Get()) d->SetHeadText(hoopNames[static_cast<std::size_t>(level)], start);
  SetPlateColor(hoopLevelBackSprite.Get(), start);
}

void HoopController::UpdateHoopLevel(int level) {
  const int index = ColorIndexFor(level);
  colorIndex_ = index;
  SetPlateColor(hoopLevelBackSprite.Get(), Pick(backSpriteColors, index, engine::Color::white()));
  if (EnemyController* d = m_Defender.Get()) d->SetJustColor(Pick(textColors, index, engine::Color::white()));
  // The arch's block is built anew rather than read back as for the plate, so it carries the
  // colour alone.
  mpb = engine::MaterialPropertyBlock();
  mpb.SetColor("_Color", Pick(gateColors, index, engine::Color::white()));
  if (engine::MeshRenderer* r = GateBackRend.Get()) r->SetPropertyBlock(mpb);
}

void HoopController::PlayAnim(const std::string& animN) {
  if (EnemyController* d = m_Defender.Get())
    if (engine::Animator* a = d->m_Animator.Get()) a->Play(animN);
}

void HoopController::OpenConf() {
  if (engine::ParticleSystem* p = particle.Get()) p->Play();
  if (engine::GameObject* b = ball.Get()) b->SetActive(true);
  if (EnemyController* d = m_Defender.Get()) d->SetRagdoll(true);
}

void HoopController::OpenFailBall() {
  engine::GameObject* b = ball.Get();
  if (!b) return;
  if (auto* body = b->GetComponent<engine::Rigidbody>()) {
    // Clears motion left from earlier use, so the ball does not fly off from the aim point.
    body->SetVelocity(engine::Vector3::zero());
    body->SetAngularVelocity(engine::Vector3::zero());
  }
  if (engine::Transform* at = hitLoc.Get()) b->transform().SetPosition(at->position());
  b->transform().Teleport();
  b->SetActive(true);
}

void HoopController::CloseHoop() {
  // Stopping the earlier routine means a second call restarts the 0.65 second wait instead of
  // running two closes.
  Utils::TryStopRoutine(*this, closeRoutine);
  closeRoutine = {};
  if (!gameObject().activeInHierarchy()) return;
  closeRoutine = StartCoroutine(Utils::RunAfter(&gameObject(), kCloseDelay, nullptr, [this] {
    // The handle is cleared before the object goes inactive, so a later stop does not act on a
    // finished routine.
    closeRoutine = {};
    gameObject().SetActive(false);
  }));
}

void HoopController::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().layer() == kRagdollLayer) return;
  engine::Collider* trigger = HoopTrigger();
  if (!trigger || !trigger->enabled()) return;
  // The hoop's own ball falling back through its trigger is no runner.
  if (other.transform().IsChildOf(transform())) return;
  trigger->SetEnabled(false);
  if (TrackCalls::RunnerGameOver()) TrackCalls::StopEndGame();
  if (EnemyController* d = m_Defender.Get()) d->SetTextFollowHips();
  // Locked before the hit is reported, so the runner's hit handling already sees isLocked set.
  TrackCalls::LockRunner();
  engine::Transform* aim = hitLoc.Get();
  TrackCalls::HoopHit(aim ? aim->position() : transform().position(), this);
}

// Undoes what OpenConf and OpenFailBall leave behind: the ball is hidden and returned to its
// parent's origin, and the particles stop.
void HoopController::CloseAfter() {
  if (engine::GameObject* b = ball.Get()) {
    b->SetActive(false);
    b->transform().SetLocalPosition(engine::Vector3::zero());
    b->transform().Teleport();
  }
  if (engine::ParticleSystem* p = particle.Get()) p->Stop();
}
