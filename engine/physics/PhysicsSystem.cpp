// Keeping Bullet's bodies in step with the components, and one step of the simulation.
//
// One fixed step, in this order:
//   1. Bodies: (re)configured when their mode, mass or volume changed; kinematic bodies take
//      their Transform's pose; a dynamic body whose Transform was moved by hand jumps there.
//   2. Solid colliders without a body (scenery) follow their Transforms.
//   3. Joints whose two bodies are in the simulation are (re)built.
//   4. Bullet integrates one step of `dt`.
//   5. Dynamic bodies write their poses back, parents before children.
//   6. Trigger overlaps are found (PhysicsTriggers.cpp) and their events sent.
//
// NOTE: every body that takes part stands in Bullet's world, the kinematic bones of characters
// nothing dynamic touches too. Bullet solves a falling ragdoll's contacts and joints in an order
// that follows everything in its world and the history of it (its pair and contact arrays, its
// broadphase tree): take bodies out, or add them later, and the same fall comes out different in
// its last bits, which a tumbling ragdoll grows into a different fall, and what the game does
// after it (a trigger its limbs set off) can change with it. So what stands in the world, and
// when, stays as it is; the work nothing reads is what is left out (NearCallback, DynamicsWorld).
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/PhysicsState.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {
using namespace physics_detail;

namespace {
btTransform VolumePose(const Transform& t, Vector3 scaledCenter) {
  Quaternion q = t.rotation();
  return btTransform(ToBt(q), ToBt(t.position() + q * scaledCenter));
}

int Depth(const Transform& t) {
  int d = 0;
  for (const Transform* p = t.parent(); p; p = p->parent()) ++d;
  return d;
}

void CheckLayer(int layer) {
  if (layer < 0 || layer > 31) throw std::out_of_range("layers are numbered 0 to 31");
}

// Bullet's narrow phase for one pair of volumes whose boxes meet. A pair in which neither side is
// moved by the simulation (kinematic bodies, scenery, the ground: the animated bones of every
// standing character touch each other and the ground all the time) gets no response and joins no
// island, so Bullet never reads its contact points; it only needs the pair's contact manifold to
// exist, for as long as the pair does, as before. The pair's first look makes the manifold as
// always; after it, such a pair costs nothing. A body that changes mode is put back into the world
// anew, so a pair never changes kind.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  if (pair.m_algorithm) {
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (a->isStaticOrKinematicObject() && b->isStaticOrKinematicObject()) return;
  }
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}
}  // namespace

void DynamicsWorld::saveKinematicState(btScalar timeStep) {
  // Bullet measures every kinematic body here; solveConstraints measures those it needs.
  kinematicStep_ = timeStep;
  ++steps;
}

void DynamicsWorld::solveConstraints(btContactSolverInfo& info) {
  if (anyDynamic) {
    auto measure = [&](const btCollisionObject* o) {
      btRigidBody* rb = btRigidBody::upcast(const_cast<btCollisionObject*>(o));
      auto* b = rb ? static_cast<BodyProxy*>(rb->getUserPointer()) : nullptr;
      if (!b || b->measuredStep == steps) return;
      b->measuredStep = steps;
      // Where it stood at the step before: kept when its pose was set in this step, else where it
      // still is. The same sum as btRigidBody::saveKinematicState.
      const btTransform& from = b->movedStep == steps ? rb->getInterpolationWorldTransform() : rb->getWorldTransform();
      btVector3 linear, angular;
      btTransformUtil::calculateVelocity(from, rb->getWorldTransform(), kinematicStep_, linear, angular);
      rb->setLinearVelocity(linear);
      rb->setAngularVelocity(angular);
      rb->setInterpolationLinearVelocity(linear);
      rb->setInterpolationAngularVelocity(angular);
      rb->setInterpolationWorldTransform(rb->getWorldTransform());
    };
    // The solver reads a kinematic body's speed where it meets a dynamic one: a contact or a joint.
    btDispatcher* d = getDispatcher();
    for (int i = 0; i < d->getNumManifolds(); ++i) {
      const btPersistentManifold* m = d->getManifoldByIndexInternal(i);
      const btCollisionObject* a = m->getBody0();
      const btCollisionObject* b = m->getBody1();
      if (a->isKinematicObject() && !b->isStaticOrKinematicObject()) measure(a);
      if (b->isKinematicObject() && !a->isStaticOrKinematicObject()) measure(b);
    }
    for (int i = 0; i < getNumConstraints(); ++i) {
      const btTypedConstraint* c = getConstraint(i);
      const btRigidBody& a = c->getRigidBodyA();
      const btRigidBody& b = c->getRigidBodyB();
      if (a.isKinematicObject() && !b.isStaticOrKinematicObject()) measure(&a);
      if (b.isKinematicObject() && !a.isStaticOrKinematicObject()) measure(&b);
    }
  }
  btDiscreteDynamicsWorld::solveConstraints(info);
}

PhysicsSystem::PhysicsSystem() : state_(std::make_unique<PhysicsState>()) {
  layerMasks_.fill(0xFFFFFFFFu);
  state_->world.setGravity(ToBt(gravity_));
  state_->dispatcher.setNearCallback(NearCallback);
}

PhysicsSystem::~PhysicsSystem() {
  // Components can outlive their system (a world swapped its physics out); cut them loose.
  PhysicsState& s = *state_;
  for (auto& j : s.joints) {
    if (j->constraint) s.world.removeConstraint(j->constraint.get());
    j->joint->system_ = nullptr;
    j->joint->proxy_ = nullptr;
  }
  for (auto& b : s.bodies) {
    if (b->inWorld) s.world.removeRigidBody(b->body.get());
    b->rb->system_ = nullptr;
    b->rb->proxy_ = nullptr;
  }
  for (auto& c : s.colliders) {
    if (c->staticInWorld) s.world.removeCollisionObject(c->staticObject.get());
    c->collider->system_ = nullptr;
    c->collider->proxy_ = nullptr;
  }
  if (s.ground) s.world.removeCollisionObject(s.ground.get());
}

PhysicsSystem& PhysicsSystem::Current() {
  World* w = World::Current();
  if (!w) throw std::logic_error("no world: make an engine::World before using physics");
  return w->GetSystem<PhysicsSystem>();
}

void PhysicsSystem::SetGravity(Vector3 g) {
  gravity_ = g;
  state_->world.setGravity(ToBt(g));
  // Bodies that ignore gravity keep none (Bullet hands the new value to every body).
  for (auto& b : state_->bodies)
    if (b->inWorld && !b->rb->useGravity()) b->body->setGravity(btVector3(0, 0, 0));
}

void PhysicsSystem::EnableGroundPlane(float y) {
  PhysicsState& s = *state_;
  DisableGroundPlane();
  s.groundShape = std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), y);
  s.ground = std::make_unique<btCollisionObject>();
  s.ground->setCollisionShape(s.groundShape.get());
  s.world.addCollisionObject(s.ground.get(), btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter);
}

void PhysicsSystem::DisableGroundPlane() {
  PhysicsState& s = *state_;
  if (s.ground) s.world.removeCollisionObject(s.ground.get());
  s.ground.reset();
  s.groundShape.reset();
}

bool PhysicsSystem::hasGroundPlane() const { return static_cast<bool>(state_->ground); }

void PhysicsSystem::IgnoreLayerCollision(int a, int b, bool ignore) {
  CheckLayer(a);
  CheckLayer(b);
  auto set = [&](int x, int y) {
    std::uint32_t bit = 1u << static_cast<unsigned>(y);
    auto& m = layerMasks_[static_cast<std::size_t>(x)];
    m = ignore ? (m & ~bit) : (m | bit);
  };
  set(a, b);
  set(b, a);
  // Bodies and scenery already in the simulation pick the new masks up when re-added.
  for (auto& body : state_->bodies) body->configuredRevision = 0;
  for (auto& c : state_->colliders)
    if (c->staticInWorld) {
      state_->world.removeCollisionObject(c->staticObject.get());
      c->staticInWorld = false;
    }
}

bool PhysicsSystem::GetIgnoreLayerCollision(int a, int b) const {
  CheckLayer(a);
  CheckLayer(b);
  return (LayerMask(a) & (1u << static_cast<unsigned>(b))) == 0;
}

std::size_t PhysicsSystem::OverlapCount() const {
  std::size_t n = 0;
  const std::uint64_t step = state_->detectStep;
  state_->pairs.ForEach([&](const PairRecord& r) { n += step != 0 && r.insideAt == step; });
  return n;
}

bool PhysicsSystem::AreOverlapping(const Collider& a, const Collider& b) const {
  if (!a.proxy_ || !b.proxy_) return false;
  const PairRecord* r = state_->pairs.Find(PairKey(a.proxy_->id, b.proxy_->id));
  return r && state_->detectStep != 0 && r->insideAt == state_->detectStep;
}

// --- Registration ---

ColliderProxy* ColliderProxy::Of(const Collider& c) { return c.proxy_; }
BodyProxy* BodyProxy::Of(const Rigidbody& rb) { return rb.proxy_; }

namespace {
// The registered colliders of `g`, in its component order.
void ListColliders(const GameObject& g, BodyProxy& b) {
  b.colliders.clear();
  for (const auto& comp : g.components())
    if (auto* c = dynamic_cast<Collider*>(comp.get()))
      if (ColliderProxy* p = ColliderProxy::Of(*c)) b.colliders.push_back(p);
}

// Every registered body of `g`.
template <class F>
void ForEachBody(const GameObject& g, F&& f) {
  for (const auto& comp : g.components())
    if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()))
      if (BodyProxy* p = BodyProxy::Of(*rb)) f(*p);
}

// The colliders of a body's object learn which body physics pairs them with.
void PointCollidersAt(PhysicsState& s, const GameObject& g, const std::vector<ColliderProxy*>& colliders) {
  auto it = s.bodyByObject.find(&g);
  BodyProxy* body = it == s.bodyByObject.end() ? nullptr : it->second;
  for (ColliderProxy* c : colliders) c->body = body;
}
}  // namespace

void PhysicsSystem::Add(Collider& c) {
  if (c.system_) return;
  PhysicsState& s = *state_;
  auto p = std::make_unique<ColliderProxy>();
  p->collider = &c;
  p->id = s.nextColliderId++;
  c.system_ = this;
  c.proxy_ = p.get();
  ColliderProxy* raw = p.get();
  s.colliders.push_back(std::move(p));
  const GameObject& g = c.gameObject();
  ForEachBody(g, [&](BodyProxy& b) {
    ListColliders(g, b);
    raw->bodies.push_back(&b);
  });
  auto it = s.bodyByObject.find(&g);
  raw->body = it == s.bodyByObject.end() ? nullptr : it->second;
}

void PhysicsSystem::Joined(Collider& c) {
  ColliderProxy* p = c.proxy_;
  if (!p || p->joined) return;
  p->joined = true;
  auto& live = state_->live;
  // Kept in registration order, the order the step has always taken them in.
  auto at = std::lower_bound(live.begin(), live.end(), p,
                             [](const ColliderProxy* x, const ColliderProxy* y) { return x->id < y->id; });
  if (at == live.end() || *at != p) live.insert(at, p);
}

void physics_detail::RemoveBodyFromWorld(PhysicsState& s, BodyProxy& b) {
  if (!b.inWorld) return;
  // Joints hold the body: they go first and are rebuilt when it comes back.
  for (auto& j : s.joints) {
    if (!j->constraint) continue;
    if (&j->constraint->getRigidBodyA() == b.body.get() || &j->constraint->getRigidBodyB() == b.body.get()) {
      s.world.removeConstraint(j->constraint.get());
      j->constraint.reset();
    }
  }
  s.world.removeRigidBody(b.body.get());
  b.inWorld = false;
}

void PhysicsSystem::Remove(Collider& c) {
  PhysicsState& s = *state_;
  ColliderProxy* p = c.proxy_;
  if (!p) return;
  for (auto& b : s.bodies) {
    if (b->shapeFrom == &c) {
      RemoveBodyFromWorld(s, *b);
      b->shapeFrom = nullptr;
      b->shapeUsed = nullptr;
      b->configuredRevision = 0;
    }
  }
  if (p->staticInWorld) s.world.removeCollisionObject(p->staticObject.get());
  LeaveSweep(s, *p);
  for (BodyProxy* b : p->bodies) std::erase(b->colliders, p);
  std::erase(s.live, p);
  for (auto& e : s.enters) {
    if (e.a == p) e.a = nullptr;
    if (e.b == p) e.b = nullptr;
  }
  c.system_ = nullptr;
  c.proxy_ = nullptr;
  s.colliders.erase(std::remove_if(s.colliders.begin(), s.colliders.end(), [&](auto& q) { return q.get() == p; }),
                    s.colliders.end());
}

void PhysicsSystem::Left(Collider& c) {
  ColliderProxy* p = c.proxy_;
  if (!p) return;
  // NOTE: a collider switched off and on again between two steps is never seen off by the step
  // itself, so its pairs are dropped here; back inside a trigger, it enters anew.
  state_->pairs.ForEach([&](PairRecord& r) {
    if (static_cast<std::uint32_t>(r.key >> 32) == p->id || static_cast<std::uint32_t>(r.key) == p->id) r.insideAt = 0;
  });
  p->hasPose = false;  // back later: a fresh start where it then is, not a sweep from here
  // NOTE: it stays in the live list until the next step has taken its volume out of the
  // simulation (if it stood there as scenery), at the place in the order it always had.
  p->joined = false;
}

void PhysicsSystem::Add(Rigidbody& rb) {
  if (rb.system_) return;
  auto p = std::make_unique<BodyProxy>();
  p->rb = &rb;
  rb.system_ = this;
  rb.proxy_ = p.get();
  const GameObject& g = rb.gameObject();
  ListColliders(g, *p);
  for (ColliderProxy* c : p->colliders) c->bodies.push_back(p.get());
  state_->bodyByObject.emplace(&g, p.get());
  state_->jointBodiesStale = true;
  PointCollidersAt(*state_, g, p->colliders);
  state_->bodies.push_back(std::move(p));
}

void PhysicsSystem::Remove(Rigidbody& rb) {
  PhysicsState& s = *state_;
  BodyProxy* p = rb.proxy_;
  if (!p) return;
  RemoveBodyFromWorld(s, *p);
  for (auto& j : s.joints)
    if (j->joint->connectedBody_ == &rb) {
      j->joint->connectedBody_ = nullptr;
      j->framesKnown = false;
    }
  s.jointBodiesStale = true;
  auto it = s.bodyByObject.find(&rb.gameObject());
  if (it != s.bodyByObject.end() && it->second == p) {
    s.bodyByObject.erase(it);
    // Another body on the same object takes its place.
    for (auto& other : s.bodies)
      if (other.get() != p && &other->rb->gameObject() == &rb.gameObject()) {
        s.bodyByObject.emplace(&rb.gameObject(), other.get());
        break;
      }
  }
  for (ColliderProxy* c : p->colliders) std::erase(c->bodies, p);
  PointCollidersAt(s, rb.gameObject(), p->colliders);
  rb.system_ = nullptr;
  rb.proxy_ = nullptr;
  s.bodies.erase(std::remove_if(s.bodies.begin(), s.bodies.end(), [&](auto& q) { return q.get() == p; }),
                 s.bodies.end());
}

void PhysicsSystem::Add(CharacterJoint& j) {
  if (j.system_) return;
  auto p = std::make_unique<JointProxy>();
  p->joint = &j;
  j.system_ = this;
  j.proxy_ = p.get();
  state_->joints.push_back(std::move(p));
  state_->jointBodiesStale = true;
}

void PhysicsSystem::Remove(CharacterJoint& j) {
  PhysicsState& s = *state_;
  JointProxy* p = j.proxy_;
  if (!p) return;
  if (p->constraint) s.world.removeConstraint(p->constraint.get());
  j.system_ = nullptr;
  j.proxy_ = nullptr;
  s.joints.erase(std::remove_if(s.joints.begin(), s.joints.end(), [&](auto& q) { return q.get() == p; }),
                 s.joints.end());
}

// --- The step ---

void PhysicsSystem::FixedStep(float dt) {
  if (!(dt > 0.0f)) return;
  stepping_ = true;
  SyncBodies();
  SyncStaticColliders();
  SyncJoints();
  state_->world.stepSimulation(dt, 0);
  WriteBackBodies();
  DetectTriggers();
  stepping_ = false;
  ++stepCount_;
  DispatchEnters();
}

bool physics_detail::ColliderProxy::EnsureShape(PhysicsState& s) {
  ColliderProxy& p = *this;
  Collider& c = *p.collider;
  Vector3 scale = c.transform().lossyScale();
  if (p.shape && p.shapeRevision == c.revision_ && p.shapeScale == scale) return false;
  // Whoever holds the old volume lets go of it first.
  if (p.body && p.body->shapeFrom == &c) {
    RemoveBodyFromWorld(s, *p.body);
    p.body->configuredRevision = 0;
  }
  if (p.staticInWorld) {
    s.world.removeCollisionObject(p.staticObject.get());
    p.staticInWorld = false;
  }
  p.shape = c.BuildShape(scale);
  p.thickness = c.Thickness(scale);
  p.shapeRevision = c.revision_;
  p.shapeScale = scale;
  p.boxStale = true;
  return true;
}

void PhysicsSystem::SyncBodies() {
  PhysicsState& s = *state_;
  bool anyDynamic = false;
  for (auto& bp : s.bodies) {
    BodyProxy& b = *bp;
    Rigidbody& rb = *b.rb;
    if (!rb.isActiveAndEnabled()) {
      RemoveBodyFromWorld(s, b);
      continue;
    }
    Collider* shapeFrom = nullptr;
    for (ColliderProxy* cp : b.colliders)
      if (cp->collider->isActiveAndEnabled() && !cp->collider->isTrigger()) {
        shapeFrom = cp->collider;
        break;
      }
    if (shapeFrom) shapeFrom->proxy_->EnsureShape(s);
    btConvexShape* shape = shapeFrom ? shapeFrom->proxy_->shape.get() : nullptr;
    Transform& t = rb.transform();
    const int layer = rb.gameObject().layer();
    const bool reconfigure = !b.inWorld || shapeFrom != b.shapeFrom || shape != b.shapeUsed ||
                             rb.revision_ != b.configuredRevision || !b.body->getBroadphaseHandle() ||
                             b.body->getBroadphaseHandle()->m_collisionFilterGroup != static_cast<int>(1u << layer);
    if (reconfigure) {
      RemoveBodyFromWorld(s, b);
      if (!shape) {
        if (!b.placeholder) b.placeholder = std::make_unique<btSphereShape>(0.05f);
        shape = b.placeholder.get();
      }
      if (!b.body) {
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, shape);
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserPointer(&b);
      }
      btRigidBody& body = *b.body;
      body.setCollisionShape(shape);
      b.center = shapeFrom ? Vector3::Scale(shapeFrom->center(), t.lossyScale()) : Vector3::zero();
      btTransform pose = VolumePose(t, b.center);
      body.setWorldTransform(pose);
      body.setInterpolationWorldTransform(pose);
      // NOTE: setMassProps(0) marks a body static; the flags are set after it on purpose.
      int flags =
          body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT |
                                       btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_STATIC_OBJECT);
      if (!shapeFrom) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
      if (rb.isKinematic()) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setCollisionFlags(flags);
        body.forceActivationState(DISABLE_DEACTIVATION);
      } else {
        btVector3 inertia(0, 0, 0);
        shape->calculateLocalInertia(rb.mass(), inertia);
        body.setMassProps(rb.mass(), inertia);
        body.setCollisionFlags(flags);
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0);
      }
      body.updateInertiaTensor();
      body.setDamping(std::min(rb.drag(), 1.0f), std::min(rb.angularDrag(), 1.0f));
      int rbFlags = body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY;
      if (!rb.useGravity()) rbFlags |= BT_DISABLE_WORLD_GRAVITY;
      body.setFlags(rbFlags);
      body.setLinearVelocity(rb.isKinematic() ? btVector3(0, 0, 0) : ToBt(rb.velocity_));
      body.setAngularVelocity(rb.isKinematic() ? btVector3(0, 0, 0) : ToBt(rb.angularVelocity_));
      rb.velocityDirty_ = false;
      s.world.addRigidBody(&body, static_cast<int>(1u << layer), static_cast<int>(LayerMask(layer)));
      if (!rb.useGravity()) body.setGravity(btVector3(0, 0, 0));
      b.shapeFrom = shapeFrom;
      b.shapeUsed = shapeFrom ? shape : nullptr;
      b.configuredRevision = rb.revision_;
      b.inWorld = true;
      b.dynamic = !rb.isKinematic();
      ++b.generation;
      b.writtenVersion = t.version();
      anyDynamic = anyDynamic || b.dynamic;
      continue;
    }
    anyDynamic = anyDynamic || b.dynamic;
    const std::uint64_t v = t.version();
    if (v != b.writtenVersion) {
      btTransform pose = VolumePose(t, b.center);
      if (!b.dynamic && b.movedStep != s.world.steps + 1) {
        // Where it stood at the last step, for its speed (DynamicsWorld::solveConstraints).
        b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
        b.movedStep = s.world.steps + 1;
      }
      b.body->setWorldTransform(pose);
      if (b.dynamic) {
        // Moved by hand: the body is put there, keeping its speed.
        b.body->setInterpolationWorldTransform(pose);
        b.body->activate(true);
      }
      b.writtenVersion = v;
    }
    if (rb.velocityDirty_) {
      if (b.dynamic) {
        b.body->setLinearVelocity(ToBt(rb.velocity_));
        b.body->setAngularVelocity(ToBt(rb.angularVelocity_));
        b.body->activate(true);
      }
      rb.velocityDirty_ = false;
    }
  }
  s.world.anyDynamic = anyDynamic;
}

void PhysicsSystem::SyncStaticColliders() {
  PhysicsState& s = *state_;
  for (ColliderProxy* cp : s.live) {
    ColliderProxy& p = *cp;
    Collider& c = *p.collider;
    const bool part = c.isActiveAndEnabled();
    BodyProxy* body = p.body && p.body->inWorld ? p.body : nullptr;
    const bool wantsStatic = part && !c.isTrigger() && !(body && body->shapeFrom == &c);
    if (!wantsStatic) {
      if (p.staticInWorld) {
        s.world.removeCollisionObject(p.staticObject.get());
        p.staticInWorld = false;
      }
      continue;
    }
    p.EnsureShape(s);
    Transform& t = c.transform();
    const std::uint64_t v = t.version();
    if (!p.staticObject) p.staticObject = std::make_unique<btCollisionObject>();
    if (!p.staticInWorld) {
      p.staticObject->setCollisionShape(p.shape.get());
      p.staticObject->setWorldTransform(VolumePose(t, Vector3::Scale(c.center(), p.shapeScale)));
      const int layer = c.gameObject().layer();
      s.world.addCollisionObject(p.staticObject.get(), static_cast<int>(1u << layer),
                                 static_cast<int>(LayerMask(layer)));
      p.staticInWorld = true;
      p.staticVersion = v;
    } else if (v != p.staticVersion) {
      p.staticObject->setWorldTransform(VolumePose(t, Vector3::Scale(c.center(), p.shapeScale)));
      s.world.updateSingleAabb(p.staticObject.get());
      p.staticVersion = v;
    }
  }
}

void PhysicsSystem::SyncJoints() {
  PhysicsState& s = *state_;
  if (s.jointBodiesStale) {
    for (auto& jp : s.joints) {
      auto it = s.bodyByObject.find(&jp->joint->gameObject());
      jp->bodyA = it == s.bodyByObject.end() ? nullptr : it->second;
    }
    s.jointBodiesStale = false;
  }
  for (auto& jp : s.joints) {
    JointProxy& j = *jp;
    CharacterJoint& joint = *j.joint;
    BodyProxy* a = j.bodyA;
    BodyProxy* b = joint.connectedBody_ ? joint.connectedBody_->proxy_ : nullptr;
    const bool wanted = joint.isActiveAndEnabled() && a && b && a != b && a->inWorld && b->inWorld;
    const bool stale = j.constraint && (!wanted || j.genA != a->generation || j.genB != b->generation ||
                                        j.builtRevision != joint.revision_);
    if (stale) {
      s.world.removeConstraint(j.constraint.get());
      j.constraint.reset();
    }
    if (!wanted || j.constraint) continue;
    if (!j.framesKnown || j.builtRevision != joint.revision_) {
      // Frames from the current (bind) pose: the pivot and twist axis in each body's own space.
      Transform& t = joint.transform();
      Vector3 pivotWorld = t.TransformPoint(joint.anchor_);
      Vector3 axisWorld = t.TransformDirection(joint.axis_).Normalized();
      // Bullet twists about the frame's x axis.
      Quaternion frameRot = Quaternion::FromToRotation(Vector3::right(), axisWorld);
      btTransform frameWorld(ToBt(frameRot), ToBt(pivotWorld));
      btTransform poseA = a->body->getWorldTransform();
      btTransform poseB = b->body->getWorldTransform();
      j.frameA = poseA.inverse() * frameWorld;
      j.frameB = poseB.inverse() * frameWorld;
      j.framesKnown = true;
    }
    j.constraint = std::make_unique<btConeTwistConstraint>(*a->body, *b->body, j.frameA, j.frameB);
    j.constraint->setLimit(joint.swing1_ * SIMD_RADS_PER_DEG, joint.swing2_ * SIMD_RADS_PER_DEG,
                           joint.twist_ * SIMD_RADS_PER_DEG);
    s.world.addConstraint(j.constraint.get(), /*disableCollisionsBetweenLinkedBodies=*/true);
    j.genA = a->generation;
    j.genB = b->generation;
    j.builtRevision = joint.revision_;
  }
}

void PhysicsSystem::WriteBackBodies() {
  PhysicsState& s = *state_;
  std::vector<BodyProxy*>& moving = s.writeBackScratch;
  moving.clear();
  for (auto& bp : s.bodies)
    if (bp->inWorld && bp->dynamic && bp->body->isActive()) {
      bp->depth = Depth(bp->rb->transform());
      moving.push_back(bp.get());
    }
  std::stable_sort(moving.begin(), moving.end(), [](BodyProxy* x, BodyProxy* y) { return x->depth < y->depth; });
  for (BodyProxy* b : moving) {
    const btTransform& pose = b->body->getWorldTransform();
    Quaternion q = FromBt(pose.getRotation());
    Vector3 p = FromBt(pose.getOrigin()) - q * b->center;
    Transform& t = b->rb->transform();
    t.SetPositionAndRotation(p, q);
    b->writtenVersion = t.version();
  }
}

}  // namespace engine
