#pragma once
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/Transform.h"

namespace engine {

class AnimatorController;
class AnimationClip;
class AnimationSystem;

/// Plays the states of an AnimatorController on its object's bones and sends the clips' events
/// to the components of its object (Component::OnAnimationEvent). Advances once per frame in
/// game time, after LateUpdate (AnimationSystem).
///
/// - A disabled animator holds its pose; enabled again, it goes on where it stopped.
/// - When its object is deactivated and activated again, every layer restarts its default
///   state, so a pop-up animation plays again each time its object is shown.
/// - An event fires exactly once per pass over its time, also when one long or slowed frame
///   steps over it; a looping clip passed several times in one frame fires it once per pass.
///   A handler that destroys or deactivates the object, or disables the animator, stops the
///   events still due this frame.
/// - Bones are found by name when a clip first plays; call Rebind() after changing the bones.
///   A bone that is destroyed is let go of; Rebind() then finds one that took its name.
/// - The pose of each bone is worked out when something first reads or changes that bone (see
///   Transform::OwePose), from the times of the frame that posed it: what a reader sees is
///   exactly what writing every bone each frame would leave, and a bone nobody reads costs
///   nothing. In a frame that switches a bone's object on or off, the whole pose is written at
///   once, in curve order, since the switch runs callbacks that may read it.
class Animator : public Component, public PoseSource {
 public:
  /// A `normalizedTime` meaning "not given".
  static constexpr float kNoTime = -std::numeric_limits<float>::infinity();

  ~Animator() override;
  std::string TypeName() const override { return "Animator"; }

  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* controller() const { return controller_.get(); }

  /// Plays `state` on `layer` (-1: the first layer that has it). Without a normalised time a
  /// state that is already playing goes on undisturbed and another one starts at its beginning;
  /// with one (0 = start, 1 = end) the state jumps there. An unknown state is logged and ignored.
  void Play(std::string_view state, int layer = -1, float normalizedTime = kNoTime);

  void SetFloat(std::string_view parameter, float value);
  /// 0 for a parameter that was never set and that the controller does not declare.
  float GetFloat(std::string_view parameter) const;

  /// The current state of `layer` ("" without a controller).
  std::string currentStateName(int layer = 0) const;
  /// How far through its clip the current state is: 0 start, 1 end; grows past 1 with each
  /// pass of a looping state.
  float normalizedTime(int layer = 0) const;
  bool IsPlaying(std::string_view state, int layer = 0) const { return currentStateName(layer) == state; }

  /// Multiplies every state's speed (1 by default).
  float speed() const { return speed_; }
  void SetSpeed(float s) { speed_ = s; }

  /// Moves the animation on by `dt` seconds, writes the pose and sends the events passed.
  void Advance(float dt);
  void Rebind();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AnimationSystem;
  struct LayerState {
    int state = -1;
    float time = 0.0f;    // seconds into the clip
    float passes = 0.0f;  // whole passes of a looping clip
    bool finished = false;
  };
  /// A curve target and the bone it names.
  struct Slot {
    std::string target;
    Transform* bone = nullptr;  // null: not looked for yet, or no such bone (looked for once)
    ObjectRef object;           // turns null when the bone's object is destroyed
    bool lookedFor = false;
    bool owed = false;  // the bone owes this animator its pose (bone->poseOwedBy() == this)
  };
  /// A state's clip with its curves bound to slots, made when the state first plays.
  struct BoundClip {
    const AnimationClip* clip = nullptr;
    std::vector<std::uint32_t> curveSlot;  // per curve
    std::vector<std::uint32_t> hint;       // per curve: the key sampled last
    // The position, rotation and scale curves of slot i, in curve order:
    // byBone[boneStart[i] .. boneStart[i + 1]); slots made after this clip have none.
    std::vector<std::uint32_t> byBone, boneStart;
    std::vector<std::uint8_t> boneMask;  // per slot: the properties written (kPosition...)
    bool hasActive = false;
    // AnimationSystem::sample(samples + curve) is the world's last sample of each curve.
    std::uint32_t samples = 0;
    bool shared = false;  // made while in a system
  };
  /// What the owed poses are sampled at: each layer's state and time when it was posed.
  struct Posed {
    int state = -1;
    float time = 0.0f;
  };

  void ResetToDefaults();
  void StartState(int layer, int state, float timeSeconds);
  void WritePose();
  BoundClip& Bound(int layer, int state);
  Transform* Bone(std::uint32_t slot);
  void LetGoOfDestroyedBones();
  /// Writes every owed pose now (before the bones or the controller change).
  void PayAll();
  AnimationSystem::CurveSample* Shared(const BoundClip& b, std::size_t curve) const;
  void PayPose(Transform& t) override;
  void ForgetPose(Transform& t) override;

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<LayerState> layers_;
  std::map<std::string, float, std::less<>> floats_;
  std::vector<Slot> slots_;
  std::unordered_map<std::string, std::uint32_t> slotOf_;
  std::vector<std::vector<std::unique_ptr<BoundClip>>> bound_;  // [layer][state]
  std::vector<Posed> posed_;
  std::vector<std::uint8_t> posedMask_;  // per slot, over the posed layers
  std::uint64_t destroysSeen_ = 0;       // World::destroyCount() when the slots were checked
  std::uint64_t rebinds_ = 0;            // Rebind() calls so far
  float speed_ = 1.0f;
  bool restartOnEnable_ = false;
  AnimationSystem* system_ = nullptr;
};

}  // namespace engine
