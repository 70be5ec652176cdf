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
  btDbvtNode* leaf = nullptr;
  bool leafInTriggers = false;  // which of the two trees the leaf is in
  bool boxStale = true;         // the volume was rebuilt since its box was last taken
  // The body physics pairs it with: the one PhysicsState::bodyByObject names for its object.
  BodyProxy* body = nullptr;
  // Every body on its object, whose volume this collider may give.
  std::vector<BodyProxy*> bodies;
  // Solid static scenery (no body on the object): stands in the dynamics world.
  std::unique_ptr<btCollisionObject> staticObject;
  bool staticInWorld = false;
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
};

struct JointProxy {
  CharacterJoint* joint = nullptr;
  std::unique_ptr<btConeTwistConstraint> constraint;
  std::uint64_t genA = 0, genB = 0;
  std::uint64_t builtRevision = 0;
  bool framesKnown = false;  // frames are taken once, from the bind pose
  btTransform frameA, frameB;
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
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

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

  // Every participating collider's swept box, for overlap candidates: triggers and solid
  // volumes apart, as a solid mover only looks for triggers.
  btDbvt triggerTree, solidTree;
  std::unordered_set<std::uint64_t> overlapping;  // pair keys after the last step
  std::vector<PendingEnter> enters;
  std::vector<ColliderProxy*> movers, candidates;  // a step's scratch, kept for its memory
};

/// Takes a body (and the joints that hold it) out of the simulation.
void RemoveBodyFromWorld(PhysicsState& s, BodyProxy& b);

inline std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<std::uint64_t>(a) << 32) | b;
}

}  // namespace engine::physics_detail
