// Trigger overlaps: which pairs of colliders started to overlap in this step, and their events.
//
// A pair counts when at least one of the two is a trigger and at least one sits on an object
// with a Rigidbody; colliders of the same object never pair, nor a collider that ignores its own
// children with the colliders below it. Each step tests every candidate pair (found by sweeping
// over the boxes they swept) where it ended up; a pair that did not overlap before and does not
// overlap now is also tested along the way it came, in sub-steps no longer than
// half the thicker volume, so a mover cannot pass through a thin trigger between two steps.
//
// Spheres, capsules and boxes are tested in closed form (detail/Volume.h); Bullet's iterative
// convex test is left for volumes of any other kind. A pair whose two poses and volumes did not
// change since its last test keeps that answer (PairTable remembers it with the stamps).
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsState.h"
#include "engine/physics/detail/Volume.h"
#include "engine/scene/Broadcast.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
using namespace physics_detail;

namespace {
// Sweeps never take more sub-steps than this; beyond it a mover is treated as having jumped.
constexpr int kMaxSweepSamples = 64;

// Stale pair records are dropped this often (in steps); a pair not looked at for that long is
// tested afresh when it comes back.
constexpr std::uint64_t kPairTableSweep = 64;

bool Overlap(const ColliderProxy& a, const btTransform& ta, const ColliderProxy& b, const btTransform& tb) {
  if (a.volume.kind != Volume::Kind::Other && b.volume.kind != Volume::Kind::Other)
    return VolumesOverlap(a.volume, ta, b.volume, tb);
  btGjkEpaSolver2::sResults r;
  // Distance works on the volumes without their margins (a sphere is its centre, a capsule its
  // segment) and reports false when those cores already meet.
  if (!btGjkEpaSolver2::Distance(a.shape.get(), ta, b.shape.get(), tb, tb.getOrigin() - ta.getOrigin(), r)) return true;
  return r.distance < a.shape->getMargin() + b.shape->getMargin();
}

// The collider's object, or one of its ancestors (a level root), was teleported this step.
bool Teleported(const ColliderProxy& p) {
  for (const Transform* t = &p.collider->transform(); t; t = t->parent())
    if (t->WasTeleported()) return true;
  return false;
}

btTransform Between(const btTransform& from, const btTransform& to, btScalar t) {
  btTransform out;
  out.setOrigin(from.getOrigin().lerp(to.getOrigin(), t));
  out.setRotation(from.getRotation().slerp(to.getRotation(), t));
  return out;
}

// The sweep looks along another axis once the boxes spread this many times wider along it.
constexpr float kAxisSwitch = 2.0f;
}  // namespace

// Tests a pair whose swept boxes meet, if the pair rules let it count.
struct PhysicsSystem::PairTester {
  PhysicsSystem& physics;
  PhysicsState& s;
  std::uint64_t step;

  void Candidates(ColliderProxy* a, ColliderProxy* b) {
    if (!Intersect(a->swept, b->swept)) return;
    // Tested from the side of the body; between two bodies, from the one registered first.
    if (!a->hasBody || (b->hasBody && b->id < a->id)) std::swap(a, b);
    Test(*a, *b);
  }

  void Test(ColliderProxy& a, ColliderProxy& b) {
    const GameObject& ga = a.collider->gameObject();
    const GameObject& gb = b.collider->gameObject();
    if (&ga == &gb) return;
    if (a.collider->ignoresOwnChildren() && gb.transform().IsChildOf(ga.transform())) return;
    if (b.collider->ignoresOwnChildren() && ga.transform().IsChildOf(gb.transform())) return;
    if ((physics.LayerMask(ga.layer()) & (1u << static_cast<unsigned>(gb.layer()))) == 0) return;
    PairRecord& rec = s.pairs.FindOrAdd(PairKey(a.id, b.id));
    const bool before = rec.insideAt != 0 && rec.insideAt + 1 == step;
    // Neither pose nor volume changed since the pair was last tested: the same answer.
    const ColliderProxy& low = a.id < b.id ? a : b;
    const ColliderProxy& high = a.id < b.id ? b : a;
    if (rec.testedAt == 0 || rec.stampLow != low.stamp || rec.stampHigh != high.stamp) {
      rec.inside = Overlap(a, a.pose, b, b.pose);
      rec.stampLow = low.stamp;
      rec.stampHigh = high.stamp;
    }
    rec.testedAt = step;
    const bool inside = rec.inside;
    if (inside) rec.insideAt = step;
    if (before) return;
    bool passed = false;
    if (!inside && (a.moved || b.moved)) {
      btVector3 da = a.pose.getOrigin() - a.prevPose.getOrigin();
      btVector3 db = b.pose.getOrigin() - b.prevPose.getOrigin();
      // A jump (an explicit Teleport, or a move too long for one step) is not swept.
      const float jump = physics.teleportDistance_;
      if (!Teleported(a) && !Teleported(b) && da.length() <= jump && db.length() <= jump) {
        const float spacing = 0.5f * std::max(a.thickness, b.thickness);
        const float travel = (da - db).length();
        int n = static_cast<int>(std::ceil(travel / spacing));
        n = std::min(std::max(n, 1), kMaxSweepSamples);
        for (int k = 1; k < n && !passed; ++k) {
          const btScalar t = static_cast<btScalar>(k) / static_cast<btScalar>(n);
          passed = Overlap(a, Between(a.prevPose, a.pose, t), b, Between(b.prevPose, b.pose, t));
        }
      }
    }
    if (inside || passed) s.enters.push_back({a.id < b.id ? &a : &b, a.id < b.id ? &b : &a});
  }
};

void PhysicsSystem::DetectTriggers() {
  PhysicsState& s = *state_;
  const std::uint64_t step = ++s.detectStep;
  // 1. Where every taking part collider is now, and the box it swept since the last step. Only
  // the live colliders are looked at; one that stood still for two steps keeps its box.
  for (ColliderProxy* cp : s.live) {
    ColliderProxy& p = *cp;
    Collider& c = *p.collider;
    p.participating = c.isActiveAndEnabled();
    if (!p.participating) {
      p.hasPose = false;  // coming back later is a fresh start, not a sweep from here
      continue;
    }
    p.EnsureShape(s);
    if (p.volumeRevision != p.shapeRevision || p.volumeScale != p.shapeScale) {
      p.volume = c.ExactVolume(p.shapeScale);
      p.volumeRevision = p.shapeRevision;
      p.volumeScale = p.shapeScale;
      ++p.stamp;
    }
    p.hasBody = p.body && p.body->rb->isActiveAndEnabled();
    p.kind = static_cast<std::uint8_t>((p.hasBody ? kSolidOnBody : kSolidWithoutBody) + (c.isTrigger() ? 1 : 0));
    Transform& t = c.transform();
    const std::uint64_t v = t.version();
    const bool sweptBefore = p.moved;
    const bool fresh = !p.hasPose;
    p.prevPose = p.hasPose ? p.pose : p.prevPose;
    // The centre can move the volume without the Transform moving.
    if (!p.hasPose || v != p.poseVersion || c.revision_ != p.poseRevision) {
      Quaternion q = t.rotation();
      p.pose = btTransform(ToBt(q), ToBt(t.position() + q * Vector3::Scale(c.center(), p.shapeScale)));
      p.poseVersion = v;
      p.poseRevision = c.revision_;
    }
    if (!p.hasPose) p.prevPose = p.pose;
    p.hasPose = true;
    p.moved = p.pose.getOrigin() != p.prevPose.getOrigin() || p.pose.getRotation() != p.prevPose.getRotation();
    if (fresh || p.moved) ++p.stamp;
    if (!p.inSweep) {
      s.sweep.push_back({0.0f, &p});
      p.inSweep = true;
    }
    // Still where it was at the last step, which had not swept it either: the same box.
    if (!fresh && !p.boxStale && !p.moved && !sweptBefore) continue;
    // The box of the last step is where it came from, unless the volume changed since.
    const btVector3 lastMin = p.aabbMin, lastMax = p.aabbMax;
    btVector3 mn, mx;
    p.shape->getAabb(p.pose, mn, mx);
    p.aabbMin = mn;
    p.aabbMax = mx;
    if (p.moved) {
      btVector3 pmn = lastMin, pmx = lastMax;
      if (p.boxStale) p.shape->getAabb(p.prevPose, pmn, pmx);
      mn.setMin(pmn);
      mx.setMax(pmx);
    }
    p.boxStale = false;
    p.swept = btDbvtVolume::FromMM(mn, mx);
  }
  // Those that stopped taking part leave the sweep; what left and has nothing more in the
  // simulation is looked at no more.
  std::erase_if(s.sweep, [](const PhysicsState::SweepEntry& e) {
    if (e.proxy->participating) return false;
    e.proxy->inSweep = false;
    return true;
  });
  std::erase_if(s.live, [](const ColliderProxy* p) { return !p->joined && !p->staticInWorld && !p->inSweep; });

  // 2. Candidate pairs: one sweep along the axis the boxes spread most along, in the order their
  // boxes start; a box meets those still open where it starts.
  btVector3 lowest(BT_LARGE_FLOAT, BT_LARGE_FLOAT, BT_LARGE_FLOAT), highest = -lowest;
  for (PhysicsState::SweepEntry& e : s.sweep) {
    const btVector3& mn = e.proxy->swept.Mins();
    lowest.setMin(mn);
    highest.setMax(mn);
    e.low = mn[s.sweepAxis];
  }
  const btVector3 spread = highest - lowest;
  const int widest = spread.maxAxis();
  if (!s.sweep.empty() && spread[widest] > kAxisSwitch * spread[s.sweepAxis]) {
    s.sweepAxis = widest;
    for (PhysicsState::SweepEntry& e : s.sweep) e.low = e.proxy->swept.Mins()[widest];
  }
  const int axis = s.sweepAxis;
  // Nearly sorted already: boxes move little between two steps.
  for (std::size_t i = 1; i < s.sweep.size(); ++i)
    for (std::size_t j = i; j > 0 && s.sweep[j - 1].low > s.sweep[j].low; --j) std::swap(s.sweep[j - 1], s.sweep[j]);

  s.enters.clear();
  PairTester tester{*this, s, step};
  for (auto& list : s.open) list.clear();
  for (const PhysicsState::SweepEntry& e : s.sweep) {
    ColliderProxy* p = e.proxy;
    auto meet = [&](ColliderKind kind) {
      std::vector<ColliderProxy*>& list = s.open[kind];
      for (std::size_t i = 0; i < list.size();) {
        ColliderProxy* q = list[i];
        if (q->swept.Maxs()[axis] < e.low) {  // closed before this box starts: done with it
          list[i] = list.back();
          list.pop_back();
          continue;
        }
        tester.Candidates(p, q);
        ++i;
      }
    };
    switch (p->kind) {
      case kSolidOnBody:
        meet(kTriggerWithoutBody);
        meet(kTriggerOnBody);
        break;
      case kTriggerOnBody:
        meet(kTriggerWithoutBody);
        meet(kTriggerOnBody);
        meet(kSolidWithoutBody);
        meet(kSolidOnBody);
        break;
      case kTriggerWithoutBody:
        meet(kSolidOnBody);
        meet(kTriggerOnBody);
        break;
      default:  // a solid without a body pairs only with a trigger on one
        meet(kTriggerOnBody);
        break;
    }
    s.open[p->kind].push_back(p);
  }
  if (step % kPairTableSweep == 0) s.pairs.DropTestedBefore(step - kPairTableSweep + 1);
  std::sort(s.enters.begin(), s.enters.end(), [](const PendingEnter& x, const PendingEnter& y) {
    return x.a->id != y.a->id ? x.a->id < y.a->id : x.b->id < y.b->id;
  });
}

void PhysicsSystem::DispatchEnters() {
  PhysicsState& s = *state_;
  // NOTE: a handler may disable a collider or deactivate an object; events of this step that
  // involve it are then dropped, so "the first gate touched closes both" holds within one step.
  std::vector<PendingEnter> enters = std::move(s.enters);
  s.enters.clear();
  auto live = [&](const PendingEnter& e) {
    return e.a && e.b && e.a->collider->isActiveAndEnabled() && e.b->collider->isActiveAndEnabled();
  };
  auto send = [&](Collider& to, Collider& other) {
    BroadcastToObject(to.gameObject(), "OnTriggerEnter", [&other](Component& c) { c.OnTriggerEnter(other); });
  };
  // Pointers in `enters` may go stale if a handler destroys a collider's memory; that only
  // happens at the end of the frame, but Remove() clears them from s.enters, so keep the list
  // visible there while sending.
  s.enters = std::move(enters);
  for (std::size_t i = 0; i < s.enters.size(); ++i) {
    PendingEnter e = s.enters[i];
    if (!live(e)) continue;
    // The trigger's object hears first; between two triggers, the one registered first.
    Collider* first = e.a->collider;
    Collider* second = e.b->collider;
    if (!first->isTrigger() && second->isTrigger()) std::swap(first, second);
    send(*first, *second);
    e = s.enters[i];
    if (!live(e)) continue;
    send(*second, *first);
  }
  s.enters.clear();
}

}  // namespace engine
