/*
 * Turns the objects of a level into a list of sightings, each with its distance along the road and
 * its offset across it, sorted by distance. A scan takes the road first, since every placement is
 * measured against it, then walks the holders' children and sorts what it found. After that a
 * cursor moves forward past what lies behind, while moving bodies can be measured again and each
 * sighting checked for still being there. The scan must come before these, and a new one replaces
 * the list, the road and the cursor together.
 */
#include "scene/autoplay/TrackSight.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "game/flow/LevelController.h"
#include "game/runner/AddStackController.h"
#include "game/track/CPIGateCollision.h"
#include "game/track/CPIGateController.h"
#include "game/track/CollectableBarbellController.h"
#include "game/track/CollectableController.h"
#include "game/track/CollectableHolderController.h"
#include "game/track/ConeController.h"
#include "game/track/EnemyController.h"
#include "game/track/GateCollisionController.h"
#include "game/track/GateController.h"
#include "game/track/HoopController.h"
#include "game/track/JumperCollisionController.h"
#include "game/track/MovingEnemyController.h"

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {
// Half widths across the road of what the runner meets, as the objects look (their bodies, a
// little wider than a ball or a cone is drawn).
constexpr float kBallHalf = 0.55f;
constexpr float kBarbellHalf = 0.9f;
constexpr float kConeHalf = 0.45f;
constexpr float kDefenderHalf = 0.65f;
constexpr float kStackHalf = 2.0f;
constexpr float kKeyHalf = 0.6f;
constexpr float kPadHalf = 1.6f;
constexpr float kGateHalf = 2.42f;

// A ball without a `badObject`, or with an inactive one, counts as good.
bool LooksBad(const CollectableController& ball) {
  const GameObject* bad = ball.badObject.Get();
  return bad && bad->activeSelf();
}
}  // namespace

void TrackSight::Clear() {
  sightings_.clear();
  road_.reset();
  // The cursor is an index into the old list, so it has to go back with it.
  next_ = 0;
}

// The rank is the index of the first name equal to the label, 0 to 4, or -1 when none is.
int TrackSight::HoopRank(const std::string& label, const std::array<std::string, 5>& names) {
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == label) return static_cast<int>(i);
  return -1;
}

// Needs `road_` to be set. The offset is the part of the position that lies along the road's
// right: from a road point (0, 0, 10) with right (1, 0, 0), an object at (1.5, 0, 10) gets x =
// 1.5, and one on the left gets a negative x.
void TrackSight::Place(Sighting& sight, Vector3 position) const {
  const float s = road_->GetClosestDistanceAlongPath(position);
  sight.s = s;
  sight.roadPoint = road_->GetPointAtDistance(s);
  sight.roadRight = road_->GetRotationAtDistance(s) * Vector3::right();
  sight.x = Vector3::Dot(position - sight.roadPoint, sight.roadRight);
  // The range swept sideways starts as a single point; Remeasure widens it.
  sight.minX = sight.maxX = sight.x;
}

void TrackSight::Add(SightKind kind, GameObject& object, float halfWidth, Transform* mover) {
  Sighting sight;
  sight.kind = kind;
  sight.object = engine::ObjectRef(object);
  if (mover) sight.mover = mover;
  sight.halfWidth = halfWidth;
  // Where a mover is given, its position counts and not the object's, as the body may stand away
  // from its root.
  Place(sight, mover ? mover->position() : object.transform().position());
  sightings_.push_back(std::move(sight));
}

void TrackSight::AddObject(GameObject& object) {
  // An inactive object is left out together with everything below it.
  if (!object.activeInHierarchy()) return;
  // The first component that matches decides the kind, so the order of these branches matters for
  // an object that carries several.
  if (auto* ball = object.GetComponent<CollectableController>()) {
    Add(LooksBad(*ball) ? SightKind::BadBall : SightKind::GoodBall, object, kBallHalf);
  } else if (object.GetComponent<CollectableHolderController>()) {
    Transform& t = object.transform();
    // Children go through the same sorting, so a holder may contain any kind, even another holder.
    for (int i = 0; i < t.childCount(); ++i) AddObject(t.GetChild(i)->gameObject());
  } else if (auto* barbell = object.GetComponent<CollectableBarbellController>()) {
    // The plates and the ring on the road show which kind it is.
    Add(barbell->isBad ? SightKind::BadBarbell : SightKind::GoodBarbell, object, kBarbellHalf);
  } else if (object.GetComponent<ConeController>()) {
    Add(SightKind::Cone, object, kConeHalf);
  } else if (auto* slider = object.GetComponent<MovingEnemyController>()) {
    // A slider without its enemy leaves no sighting.
    if (EnemyController* enemy = slider->enemyController.Get())
      Add(SightKind::Defender, object, kDefenderHalf, enemy->hipsTransformRef.Get());
  } else if (auto* enemy = object.GetComponent<EnemyController>()) {
    if (!enemy->isPotBottom) Add(SightKind::Defender, object, kDefenderHalf, enemy->hipsTransformRef.Get());
  } else if (auto* hoop = object.GetComponent<HoopController>()) {
    // The end-game hoop is not recorded.
    if (hoop->isEndGame) return;
    Add(SightKind::Hoop, object, 5.0f);
    const EnemyController* guard = hoop->m_Defender.Get();
    const engine::TextLabel* label = guard ? guard->m_Text.Get() : nullptr;
    // Add has just appended the hoop, so it is the last entry. Its level stays -1 without a guard
    // or label, or when the text is none of the hoop's names.
    sightings_.back().hoopLevel = label ? HoopRank(label->text(), hoop->hoopNames) : -1;
  } else if (auto* pad = object.GetComponent<JumperCollisionController>()) {
    Add(SightKind::JumpPad, object, kPadHalf);
    // The pickups along the arc show once the runner is in the air; where they will be is plain.
    if (GameObject* items = pad->itemHolder.Get()) {
      // These children are added directly, because AddObject would drop the ones that are still
      // inactive.
      Transform& t = items->transform();
      for (int i = 0; i < t.childCount(); ++i) {
        GameObject& child = t.GetChild(i)->gameObject();
        if (auto* ball = child.GetComponent<CollectableController>())
          Add(LooksBad(*ball) ? SightKind::BadBall : SightKind::GoodBall, child, kBallHalf);
      }
    }
  } else if (object.GetComponent<AddStackController>()) {
    Add(SightKind::VideoStack, object, kStackHalf);
  } else if (auto* choice = object.GetComponent<CPIGateController>()) {
    CPIGateCollision* green = choice->greenGate.Get();
    CPIGateCollision* red = choice->redGate.Get();
    // Both gates are needed, since their objects are dereferenced below without another check.
    if (!green || !red) return;
    Add(SightKind::ChoiceGate, object, kGateHalf);
    // This reference is good only until the next Add, which may move the list's storage.
    Sighting& s = sightings_.back();
    const SightGate sides[2] = {{0.0f, choice->greenGateText, engine::ObjectRef(green->gameObject()), true},
                                {0.0f, choice->redGateText, engine::ObjectRef(red->gameObject()), false}};
    for (int i = 0; i < 2; ++i) {
      s.gates[i] = sides[i];
      // Replaces the 0 set above. Each gate is measured from the pair's own road point, so its x
      // compares directly with the sighting's.
      s.gates[i].x = Vector3::Dot(s.gates[i].object.Get()->transform().position() - s.roadPoint, s.roadRight);
    }
  } else if (auto* quiz = object.GetComponent<GateController>()) {
    GateCollisionController* green = quiz->greenGate.Get();
    GateCollisionController* red = quiz->redGate.Get();
    if (!green || !red) return;
    Add(SightKind::QuizGate, object, kGateHalf);
    Sighting& s = sightings_.back();
    // Here each gate carries its own text, while a choice gate's texts come from its controller.
    const SightGate sides[2] = {{0.0f, green->gateText, engine::ObjectRef(green->gameObject()), true},
                                {0.0f, red->gateText, engine::ObjectRef(red->gameObject()), false}};
    for (int i = 0; i < 2; ++i) {
      s.gates[i] = sides[i];
      s.gates[i].x = Vector3::Dot(s.gates[i].object.Get()->transform().position() - s.roadPoint, s.roadRight);
    }
  }
}

void TrackSight::Scan(const LevelController& level, std::shared_ptr<const engine::BezierPath> road) {
  Clear();
  road_ = std::move(road);
  // Without a road nothing can be placed, and the list stays empty.
  if (!road_) return;
  for (const engine::ObjectRef& holder : level.holders) {
    GameObject* h = holder.Get();
    if (!h) continue;
    Transform& t = h->transform();
    for (int i = 0; i < t.childCount(); ++i) AddObject(t.GetChild(i)->gameObject());
  }
  // The key is reached through the level's own reference, apart from the holders.
  if (GameObject* key = level.Key.Get(); key && key->activeInHierarchy()) Add(SightKind::Key, *key, kKeyHalf);
  // Advance relies on this ascending order. Sightings at the same distance keep the order in which
  // they were added.
  std::stable_sort(sightings_.begin(), sightings_.end(),
                   [](const Sighting& a, const Sighting& b) { return a.s < b.s; });
}

// Skips what lies more than `behind` back: at s = 50 with behind = 2, entries below 48 are passed.
// The cursor never goes back, even for a smaller `s`, until the next scan; past the last entry it
// equals the list's size.
std::size_t TrackSight::Advance(float s, float behind) {
  while (next_ < sightings_.size() && sightings_[next_].s < s - behind) ++next_;
  return next_;
}

// Only the sideways offset is renewed, against the road point fixed at the scan; `s` stays, so the
// list remains sorted. Sightings without a mover are left as they are.
void TrackSight::Remeasure(Sighting& sight) {
  if (const Transform* body = sight.mover.Get()) {
    sight.x = Vector3::Dot(body->position() - sight.roadPoint, sight.roadRight);
    sight.minX = std::min(sight.minX, sight.x);
    sight.maxX = std::max(sight.maxX, sight.x);
  }
}

bool TrackSight::Present(const Sighting& sight) {
  const GameObject* object = sight.object.Get();
  if (!object || !object->activeInHierarchy()) return false;
  if (sight.kind == SightKind::ChoiceGate || sight.kind == SightKind::QuizGate) {
    const GameObject* a = sight.gates[0].object.Get();
    const GameObject* b = sight.gates[1].object.Get();
    // A pair counts as present only while both its gates are active; losing either one ends it.
    return a && b && a->activeInHierarchy() && b->activeInHierarchy();
  }
  return true;
}
