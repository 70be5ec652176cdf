#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/scene/Coroutine.h"

namespace engine {

class GameObject;
class Transform;
class Collider;
class World;

/// Base of everything attached to a GameObject. The callbacks follow the lifecycle written down
/// in WorldLifecycle.cpp; override the ones a component needs. Components are owned by their GameObject
/// and made with GameObject::AddComponent.
class Component {
 public:
  Component();
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const { return *transform_; }
  World& world() const;
  /// The owning object's name (what log lines and errors name a component by).
  const std::string& name() const;
  /// A readable type name for diagnostics ("CharController"); derived classes may override.
  virtual std::string TypeName() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;
  bool CompareTag(std::string_view tag) const;

  /// Disabled components get no Update/FixedUpdate/LateUpdate; their routines keep running, as
  /// only deactivating or destroying the object stops those.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  /// Enabled and its object active in the hierarchy (and neither destroyed). A read of this
  /// component alone: the world keeps it current as the component and its object switch.
  bool isActiveAndEnabled() const { return activeAndEnabled_; }
  /// Its type overrides OnBecameVisible or OnBecameInvisible.
  bool hearsVisibility() const { return (phases_ & kHearsVisibility) != 0; }

  // Frame routines owned by this component.
  Coroutine StartCoroutine(Routine routine);
  void StopCoroutine(const Coroutine& handle);
  void StopAllCoroutines();

  // --- Lifecycle callbacks ---
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationQuit() {}
  virtual void OnApplicationFocus(bool /*hasFocus*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  // --- Engine events ---
  /// A collider of this object started to overlap a trigger, or this trigger was entered.
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  /// A renderer on this object left the view of every camera / came back into view.
  virtual void OnBecameInvisible() {}
  virtual void OnBecameVisible() {}
  /// A named event of an animation clip played by an animator on this object.
  virtual void OnAnimationEvent(std::string_view /*eventName*/) {}

  /// True when the component was destroyed (or its object is about to be).
  bool IsDestroyed() const { return gone_; }
  /// A number unique to this component within the process (what ComponentRef holds).
  std::uint64_t componentId() const { return id_; }
  /// Where it is in the table of live components (what ComponentRef holds beside the id).
  std::uint32_t componentSlot() const { return slot_; }

 private:
  friend class GameObject;
  friend class World;
  // The frame phases a component type takes part in, found from what it overrides when it is
  // added: the world walks only the components of a phase, so one that overrides none of them
  // costs nothing per frame.
  //
  // A type whose frame callbacks only change what is drawn (a pickup that spins, a bar kept over
  // a head) says so with `static constexpr bool kPicturesOnly = true;`: a simulation-only world
  // (World::SetSimulationOnly) then leaves it out of the phases, while every other callback,
  // its routines included, still reaches it. Nothing the game or a player's input reads may
  // depend on what such a callback does.
  enum Phase : std::uint8_t {
    kFixedUpdatePhase = 1,
    kUpdatePhase = 2,
    kLateUpdatePhase = 4,
    kHearsVisibility = 8,
    kPicturesOnlyType = 16
  };
  template <class T>
  static constexpr std::uint8_t PhasesOf() {
    using Plain = void (Component::*)();
    std::uint8_t phases = 0;
    if constexpr (requires { T::kPicturesOnly; })
      if constexpr (T::kPicturesOnly) phases |= kPicturesOnlyType;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), Plain>) phases |= kFixedUpdatePhase;
    if constexpr (!std::is_same_v<decltype(&T::Update), Plain>) phases |= kUpdatePhase;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Plain>) phases |= kLateUpdatePhase;
    if constexpr (!std::is_same_v<decltype(&T::OnBecameVisible), Plain> ||
                  !std::is_same_v<decltype(&T::OnBecameInvisible), Plain>)
      phases |= kHearsVisibility;
    return phases;
  }
  /// Works out the cached flags again from the component's and its object's own; called by every
  /// code path that changes one of them.
  void RefreshFlags();
  GameObject* gameObject_ = nullptr;
  Transform* transform_ = nullptr;  // its object's Transform, cached: transform() is one read
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable yet
  bool destroyed_ = false;
  bool finalized_ = false;  // its end-of-life OnDisable/OnDestroy ran
  // Cached from the above and the object's flags (RefreshFlags): what isActiveAndEnabled and
  // IsDestroyed answer, so the loops that ask thousands of components a step touch only them.
  bool activeAndEnabled_ = false;
  bool gone_ = false;
  std::uint8_t phases_ = 0;  // Phase bits
  std::uint64_t order_ = 0;  // creation order: the order callbacks are called in
  std::uint64_t id_;
  std::uint32_t slot_;  // in the table of live components that ComponentRef reads
};

}  // namespace engine
