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

struct ColliderProxy {
  /// Builds (or rebuilds) the volume when the collider's size, flag or world scale changed;
  /// whatever held the old volume lets go of it first. True when the volume was replaced.
  bool EnsureShape(PhysicsState& s);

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
  bool hasPose = false;
  bool participating = false;  // takes part in this step's overlap tests
  bool hasBody = false;        // a participating Rigidbody is on its object
  bool moved = false;          // pose differs from the previous step's
  btDbvtNode* leaf = nullptr;
  // Solid static scenery (no body on the object): stands in the dynamics world.
  std::unique_ptr<btCollisionObject> staticObject;
  bool staticInWorld = false;
};

struct BodyProxy {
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

struct PhysicsState {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};

  std::unique_ptr<btStaticPlaneShape> groundShape;
  std::unique_ptr<btCollisionObject> ground;

  std::vector<std::unique_ptr<ColliderProxy>> colliders;  // registration order
  std::vector<std::unique_ptr<BodyProxy>> bodies;
  std::vector<std::unique_ptr<JointProxy>> joints;
  std::unordered_map<const GameObject*, BodyProxy*> bodyByObject;
  std::uint32_t nextColliderId = 1;

  btDbvt tree;                                    // every participating collider's swept box, for overlap candidates
  std::unordered_set<std::uint64_t> overlapping;  // pair keys after the last step
  std::vector<PendingEnter> enters;
};

/// Takes a body (and the joints that hold it) out of the simulation.
void RemoveBodyFromWorld(PhysicsState& s, BodyProxy& b);

inline std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
  if (a > b) std::swap(a, b);
  return (static_cast<std::uint64_t>(a) << 32) | b;
}

}  // namespace engine::physics_detail
