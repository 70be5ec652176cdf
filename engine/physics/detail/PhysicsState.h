#pragma once
// Internal to engine/physics: the Bullet objects behind the components. Only .cpp files of
// engine/physics include this (it pulls in Bullet).
#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/detail/PairTable.h"
#include "engine/physics/detail/Volume.h"

namespace engine {
class Collider;
class Rigidbody;
class CharacterJoint;
class GameObject;
class Transform;
}  // namespace engine

namespace engine::physics_detail {

inline btVector3 ToBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

struct PhysicsState;
struct BodyProxy;

struct ColliderProxy {
  /// Builds (or rebuilds) the volume when the collider's size, flag or world scale changed;
  /// whatever held the old volume lets go of it first. True when the volume was replaced.
  bool EnsureShape(PhysicsState& s);
  /// The proxy of a collider, or null while it is not registered.
  static ColliderProxy* Of(const Collider& c);

  Collider* collider = nullptr;
  std::uint32_t id = 0;  // registration order; pair keys and event order use it
  std::unique_ptr<btConvexShape> shape;
  std::uint64_t shapeRevision = 0;  // collider revision the shape was built for
  Vector3 shapeScale{};
  float thickness = 0.0f;
  btTransform pose = btTransform::getIdentity();
  btTransform prevPose = btTransform::getIdentity();
  btVector3 aabbMin{0, 0, 0}, aabbMax{0, 0, 0};
  std::uint64_t poseVersion = 0;   // Transform::version() the pose was read at
  std::uint64_t poseRevision = 0;  // collider revision (its centre) the pose was read with
  // Transform::version() the scenery copy in the dynamics world was placed at. Kept apart from
  // poseVersion: the static sync runs first in a step, and taking the same number would leave
  // the overlap tests with the volume where it stood before.
  std::uint64_t staticVersion = 0;
  bool hasPose = false;
  bool participating = false;  // takes part in this step's overlap tests
  bool hasBody = false;        // a participating Rigidbody is on its object
  bool moved = false;          // pose differs from the previous step's
  bool joined = false;         // between its OnEnable and OnDisable: listed in PhysicsState::live
  bool inSweep = false;        // listed in PhysicsState::sweep
  std::uint8_t kind = 0;       // its ColliderKind as of this step
  bool boxStale = true;        // the volume was rebuilt since its box was last taken
  // The body physics pairs it with: the one PhysicsState::bodyByObject names for its object.
  BodyProxy* body = nullptr;
  // Every body on its object, whose volume this collider may give.
  std::vector<BodyProxy*> bodies;
  // Solid static scenery (no body on the object): stands in the dynamics world.
  std::unique_ptr<btCollisionObject> staticObject;
  bool staticInWorld = false;

  // Overlap tests (PhysicsTriggers.cpp).
  Volume volume;                     // the volume in closed form, made with the shape
  std::uint64_t volumeRevision = 0;  // shapeRevision and shapeScale the volume was made for
  Vector3 volumeScale{};
  // Bumped whenever the pose or the volume may have changed: a pair tested before at the same
  // two stamps has the same answer.
  std::uint32_t stamp = 0;
  // The box it swept since the last step.
  btDbvtVolume swept = btDbvtVolume::FromMM(btVector3(0, 0, 0), btVector3(0, 0, 0));
};

struct BodyProxy {
  /// The proxy of a body, or null while it is not registered.
  static BodyProxy* Of(const Rigidbody& rb);

  Rigidbody* rb = nullptr;
  std::unique_ptr<btRigidBody> body;
  std::unique_ptr<btSphereShape> placeholder;  // for a body with no solid collider
  Collider* shapeFrom = nullptr;
  btConvexShape* shapeUsed = nullptr;
  std::uint64_t configuredRevision = 0;
  std::uint64_t writtenVersion = 0;  // Transform::version() right after the last write-back
  Vector3 center{};                  // collider centre at world scale, in the body's axes
  bool inWorld = false;
  bool dynamic = false;
  std::uint64_t generation = 0;  // bumped every time the body (re)enters the world
  int depth = 0;                 // hierarchy depth: parents are written back first
  // The registered colliders of its object, in the object's component order (the first solid
  // one that takes part gives the body its volume).
  std::vector<ColliderProxy*> colliders;

  // --- A kinematic body's speed, worked out when something dynamic meets it (DynamicsWorld) ---
  // The step its pose was last set in; the pose it had before is kept as Bullet's
  // interpolation transform, where Bullet's own pass over kinematic bodies would have put it.
  std::uint64_t movedStep = 0;
  std::uint64_t measuredStep = 0;  // the step its speed was last worked out in
};

struct JointProxy {
  CharacterJoint* joint = nullptr;
  std::unique_ptr<btConeTwistConstraint> constraint;
  std::uint64_t genA = 0, genB = 0;
  std::uint64_t builtRevision = 0;
  bool framesKnown = false;  // frames are taken once, from the bind pose
  btTransform frameA, frameB;
  // The body on the joint's own object (PhysicsState::bodyByObject), kept so a step does not
  // look it up; taken again whenever a body comes or goes (PhysicsState::jointBodiesStale).
  BodyProxy* bodyA = nullptr;
};

// Bullet's dynamics world, which works out a kinematic body's speed (how far it moved since the
// step before) only for the bodies that meet a dynamic one in the step, just before its solver
// reads them, from the same two poses Bullet's own pass over every kinematic body would take: the
// numbers are the same, and the hundreds of animated bones nothing dynamic touches cost nothing.
class DynamicsWorld : public btDiscreteDynamicsWorld {
 public:
  using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
  /// Steps taken so far; BodyProxy::movedStep is measured against it.
  std::uint64_t steps = 0;
  /// Whether any dynamic body is in the world (set before each step): without one, nothing reads
  /// a kinematic body's speed.
  bool anyDynamic = true;

 protected:
  void saveKinematicState(btScalar timeStep) override;
  void solveConstraints(btContactSolverInfo& info) override;

 private:
  btScalar kinematicStep_ = 0;
};

struct PendingEnter {
  ColliderProxy* a;
  ColliderProxy* b;
};

// Bullet keeps its contact manifolds and pair algorithms in pools sized up front, 4096 of each by
// default (about 4 MB); the game touches a few dozen at a time (ragdolls, balls). A pool that runs
// out is not a fault: the dispatcher takes further ones from the heap.
inline btDefaultCollisionConstructionInfo PoolSizes() {
  btDefaultCollisionConstructionInfo info;
  info.m_defaultMaxPersistentManifoldPoolSize = 256;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
  return info;
}

struct PhysicsState {
  btDefaultCollisionConfiguration config{PoolSizes()};
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  DynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

  std::unique_ptr<btStaticPlaneShape> groundShape;
  std::unique_ptr<btCollisionObject> ground;

  std::vector<std::unique_ptr<ColliderProxy>> colliders;  // registration order
  // The colliders a step looks at, in registration order: those that joined (OnEnable) and those
  // that left but still have something in the simulation to take out. Only these cost a step.
  std::vector<ColliderProxy*> live;
  std::vector<std::unique_ptr<BodyProxy>> bodies;
  std::vector<std::unique_ptr<JointProxy>> joints;
  std::unordered_map<const GameObject*, BodyProxy*> bodyByObject;
  std::uint32_t nextColliderId = 1;

  // Every participating collider, by where its swept box starts along sweepAxis: candidate
  // pairs come from one sweep along it. Nearly in order from one step to the next.
  struct SweepEntry {
    float low;  // swept.Mins()[sweepAxis]
    ColliderProxy* proxy;
  };
  std::vector<SweepEntry> sweep;
  int sweepAxis = 2;
  // The sweep's scratch: boxes still open where it stands, by ColliderKind.
  std::vector<ColliderProxy*> open[4];
  // The pairs tested lately; those with insideAt == detectStep overlap after the last step.
  PairTable pairs;
  std::uint64_t detectStep = 0;  // trigger steps run so far
  std::vector<PendingEnter> enters;

  // A body was registered or let go since the joints last took their JointProxy::bodyA.
  bool jointBodiesStale = true;
  std::vector<BodyProxy*> writeBackScratch;  // WriteBackBodies' list, kept for its memory
};

/// What a collider may pair with: a pair needs a trigger and a body.
enum ColliderKind : std::uint8_t { kSolidWithoutBody, kTriggerWithoutBody, kSolidOnBody, kTriggerOnBody };

/// Takes a collider out of the overlap search (it is going away).
inline void LeaveSweep(PhysicsState& s, ColliderProxy& p) {
  if (!p.inSweep) return;
  std::erase_if(s.sweep, [&](const PhysicsState::SweepEntry& e) { return e.proxy == &p; });
  p.inSweep = false;
}

/// Takes a body (and the joints that hold it) out of the simulation.
void RemoveBodyFromWorld(PhysicsState& s, BodyProxy& b);

inline std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<std::uint64_t>(a) << 32) | b;
}

}  // namespace engine::physics_detail
