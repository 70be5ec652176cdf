#include "game/track/CPIGateController.h"

#include <algorithm>
#include <cctype>

#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/track/CPIGateCollision.h"
#include "game/track/TrackCalls.h"
#include "game/utils/Utils.h"
#include "sdk/data/DataModel.h"

using engine::Time;
using KiteSDK::DataModel;

namespace {

bool IsBlank(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

void SetObjectActive(engine::Component* c, bool active) {
  if (c) c->gameObject().SetActive(active);
}

// The first child of a gate's frame is its label holder.
void SetLabelHolder(engine::MeshRenderer* frame, bool show) {
  if (frame && frame->transform().childCount() > 0) frame->transform().GetChild(0)->gameObject().SetActive(show);
}

void SetMaterial(engine::MeshRenderer* r, const std::shared_ptr<engine::Material>& m) {
  if (r && m) r->SetSharedMaterial(m);
}

}  // namespace

engine::Collider* CPIGateController::EntryTrigger() const {
  for (engine::Collider* c : gameObject().GetComponents<engine::Collider>())
    if (c->isTrigger()) return c;
  return nullptr;
}

void CPIGateController::OnLevelInit() {
  SetQuestionNSprites();
  if (CPIGateCollision* g = redGate.Get()) g->OnLevelInit();
  if (CPIGateCollision* g = greenGate.Get()) g->OnLevelInit();
  SetGateStatus(true);
  SetPositions();
}

void CPIGateController::OnLevelRefresh() {
  SetGateStatus(true);
  if (engine::Collider* t = EntryTrigger()) t->SetEnabled(true);
  if (CPIGateCollision* g = redGate.Get()) g->OnLevelRefresh();
  if (CPIGateCollision* g = greenGate.Get()) g->OnLevelRefresh();
}

void CPIGateController::SetGateStatus(bool isActive) {
  SetObjectActive(redGate.Get(), isActive);
  SetObjectActive(greenGate.Get(), isActive);
  if (engine::MeshRenderer* sign = greenGateSpriteR.Get())
    if (engine::Transform* group = sign->transform().parent()) group->gameObject().SetActive(isActive);
  // Blank labels are a gate pair without captions: the holders stay hidden whatever the status.
  const bool showLabels = !IsBlank(redGateName);
  SetLabelHolder(redGateR.Get(), showLabels);
  SetLabelHolder(greenGateR.Get(), showLabels);
  if (!isActive) TrackCalls::CloseQuestionPanel();
}

void CPIGateController::SetQuestionNSprites() {
  if (engine::TextLabel* t = greenGateText.Get()) t->SetText(greenGateName);
  if (engine::TextLabel* t = redGateText.Get()) t->SetText(redGateName);
}

void CPIGateController::SetPositions() {
  const float g = engine::Random::Range(0, 2) == 0 ? kGateX : -kGateX;
  if (CPIGateCollision* gate = greenGate.Get()) gate->transform().SetLocalPosition({g, kGateY, 0});
  if (CPIGateCollision* gate = redGate.Get()) gate->transform().SetLocalPosition({-g, kGateY, 0});
  if (engine::MeshRenderer* s = greenGateSpriteR.Get()) s->transform().SetLocalPosition({g, kSignY, kSignZ});
  if (engine::MeshRenderer* s = redGateSpriteR.Get()) s->transform().SetLocalPosition({-g, kSignY, kSignZ});
  // NOTE: the comparison is strict and in floats: with a start level of 3, level 2 is the last in
  // colour.
  if (DataModel::DoorColorStartLevel().Value() > static_cast<float>(DataModel::CurrentLevel().Value()) ||
      DataModel::IsDoorColored().Value() == 1)
    SetGateColored();
  else
    SetGateGray();
}

void CPIGateController::SetGateColored() {
  SetMaterial(redGateR.Get(), red);
  SetMaterial(greenGateR.Get(), green);
  SetMaterial(greenBG.Get(), innerGreen);
  SetMaterial(redBg.Get(), innerRed);
  if (textOuterMat) textOuterMat->SetColor("_OutlineColor", kColoredOutline);
}

void CPIGateController::SetGateGray() {
  SetMaterial(redGateR.Get(), gray);
  SetMaterial(greenGateR.Get(), gray);
  SetMaterial(greenBG.Get(), innerGray);
  SetMaterial(redBg.Get(), innerGray);
  if (textOuterMat) textOuterMat->SetColor("_OutlineColor", kGrayOutline);
}

void CPIGateController::OnTriggerEnter(engine::Collider& other) {
  engine::Collider* entry = EntryTrigger();
  // The gates' own triggers sit below this object; only the entry volume asks the question.
  if (!entry || !entry->enabled()) return;
  if (other.transform().IsChildOf(transform())) return;
  entry->SetEnabled(false);
  if (DataModel::IsGateQuestionSlowMode().Value() == 1) SlowTime();
  TrackCalls::OpenQuestionPanel(question);
}

void CPIGateController::SlowTime() {
  slowing_ = true;
  StartCoroutine(SlowStage(0.55f, 0.25f, 0.25f * 0.02f, true));
}

// One stage of the slow motion: after `delay` game seconds, for 0.25 s of game time each frame
// ease the time scale toward `targetScale` and the fixed step toward `targetStep`, by the share of
// 0.25 s that the last real frame took (nothing on the stage's first frame); then snap to the
// targets.
engine::Routine CPIGateController::SlowStage(float delay, float targetScale, float targetStep, bool startNext) {
  constexpr float kEase = 0.25f;
  bool first = true;
  const bool stepFollowsScale = startNext;  // stage 1 eases the step toward the new scale's step
  co_await Utils::RunCoCurrent(
      &gameObject(), kEase, delay, nullptr,
      [&] {
        const float factor = first ? 0.0f : Time::unscaledDeltaTime() / kEase;
        first = false;
        Time::SetTimeScale(engine::Mathf::Lerp(Time::timeScale(), targetScale, factor));
        const float stepTarget = stepFollowsScale ? Time::timeScale() * 0.02f : targetStep;
        Time::SetFixedDeltaTime(engine::Mathf::Lerp(Time::fixedDeltaTime(), stepTarget, factor));
      },
      [&] {
        Time::SetTimeScale(targetScale);
        Time::SetFixedDeltaTime(stepFollowsScale ? targetScale * 0.02f : targetStep);
      });
  if (startNext) {
    co_await SlowStage(0.25f, 1.0f, 0.02f, false);
  } else {
    slowing_ = false;
  }
}
