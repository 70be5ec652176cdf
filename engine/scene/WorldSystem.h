#pragma once
// A back-end service of one World (physics, tweens, rendering, audio...) driven by the frame loop
// at fixed points. Scene code never calls a system's back end directly; components find their
// system with World::GetSystem<T>() and register with it.

namespace engine {

class World;

class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  /// The world that runs this system (set when the world takes it).
  World* owner() const { return owner_; }
  /// Once per fixed step, after every FixedUpdate (physics steps and sends trigger events here).
  virtual void FixedStep(float /*dt*/) {}
  /// Once per frame after Update and the frame routines, before LateUpdate (animators pose their
  /// bones here, so LateUpdate code sees this frame's pose).
  virtual void AfterUpdate() {}
  /// Once per frame after LateUpdate (tweens advance here).
  virtual void LateFrame() {}
  /// Once per frame after deferred destruction; `alpha` is Time::fixedStepAlpha().
  virtual void Render(float /*alpha*/) {}
  /// Higher runs first within a phase (physics before anything that reads its results).
  virtual int Priority() const { return 0; }

 private:
  friend class World;
  World* owner_ = nullptr;
};

}  // namespace engine
