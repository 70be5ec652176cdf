#pragma once
#include <array>
#include <cstdint>
#include <memory>

#include "engine/math/Vector3.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

class Collider;
class Rigidbody;
class CharacterJoint;
namespace physics_detail {
struct PhysicsState;
}

/// The physics of one World: Bullet moves the rigid bodies once per fixed step (so it follows
/// Time::fixedDeltaTime and the time scale), then trigger overlaps are found and their
/// OnTriggerEnter events sent, all inside World::FixedStep after every FixedUpdate.
///
/// Colliders, bodies and joints register themselves; scene code only sets up the world-wide
/// settings here (gravity, ground, which layers meet).
class PhysicsSystem : public WorldSystem {
 public:
  PhysicsSystem();
  ~PhysicsSystem() override;
  PhysicsSystem(const PhysicsSystem&) = delete;
  PhysicsSystem& operator=(const PhysicsSystem&) = delete;

  void FixedStep(float dt) override;
  /// Before anything else that runs in the fixed step.
  int Priority() const override { return 100; }

  /// Units per second squared; (0, -9.81, 0) by default.
  Vector3 gravity() const { return gravity_; }
  void SetGravity(Vector3 g);

  /// An endless solid floor at world height `y` (the track), for bodies that have no box to land
  /// on. Off until asked for.
  void EnableGroundPlane(float y = 0.0f);
  void DisableGroundPlane();
  bool hasGroundPlane() const;

  /// Objects on layers `a` and `b` neither collide nor trigger each other (both ways).
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool GetIgnoreLayerCollision(int a, int b) const;

  /// NOTE: a collider that moves further than this in one step (world units) jumped there (a
  /// level reset puts the runner back at the start): its path is not swept for triggers, only
  /// where it landed is tested. The fastest movers of the game cover well under a unit a step.
  float teleportDistance() const { return teleportDistance_; }
  void SetTeleportDistance(float d) { teleportDistance_ = d; }

  /// Steps run so far (tests and benchmarks read it).
  std::uint64_t stepCount() const { return stepCount_; }
  /// Pairs of colliders overlapping after the last step.
  std::size_t OverlapCount() const;
  bool AreOverlapping(const Collider& a, const Collider& b) const;

  // Registration, called by the components themselves.
  void Add(Collider& c);
  void Remove(Collider& c);
  /// The collider takes part from now on (enabled on an active object).
  void Joined(Collider& c);
  /// The collider stopped taking part (disabled, deactivated, destroyed): it overlaps nothing.
  void Left(Collider& c);
  void Add(Rigidbody& b);
  void Remove(Rigidbody& b);
  void Add(CharacterJoint& j);
  void Remove(CharacterJoint& j);

  /// The system of the current world (made on first use).
  static PhysicsSystem& Current();

 private:
  void SyncBodies();
  void SyncStaticColliders();
  void WriteBackBodies();
  void SyncJoints();
  void DetectTriggers();
  struct PairTester;
  void DispatchEnters();
  std::uint32_t LayerMask(int layer) const { return layerMasks_[static_cast<std::size_t>(layer)]; }

  std::unique_ptr<physics_detail::PhysicsState> state_;
  Vector3 gravity_{0.0f, -9.81f, 0.0f};
  std::array<std::uint32_t, 32> layerMasks_{};
  float teleportDistance_ = 2.0f;
  std::uint64_t stepCount_ = 0;
  bool stepping_ = false;
};

}  // namespace engine
