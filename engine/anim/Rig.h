#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class AnimationClip;
class Transform;

/// A skeleton that character models and clips share: the bone hierarchy with each bone's bind
/// pose, and optionally the ragdoll volume and joint limits of the bones that get a body.
/// Authored as JSON (content/anim/README.md); the humanoid's hips bone is "mixamorig:Hips".
class Rig {
 public:
  struct RagdollPart {
    enum class Shape { Capsule, Box, Sphere } shape = Shape::Capsule;
    float radius = 0.1f;
    float height = 0.3f;             // capsule, caps included
    int direction = 1;               // capsule axis: 0 x, 1 y, 2 z
    Vector3 size{0.2f, 0.2f, 0.2f};  // box
    Vector3 center{};                // volume offset in the bone's space
    float mass = 1.0f;               // kg
    // The joint to the nearest ancestor bone that has a body (none for the first such bone).
    Vector3 axis{0, 1, 0};                                // twist axis in the bone's space
    float swing1 = 30.0f, swing2 = 30.0f, twist = 20.0f;  // degrees
  };
  struct Bone {
    std::string name;
    std::string parent;  // "" for the root bone
    Vector3 position{};  // bind pose, relative to the parent bone
    Vector3 rotation{};  // Euler degrees
    std::optional<RagdollPart> ragdoll;
  };

  std::string name;
  std::vector<Bone> bones;  // parents before their children

  static Rig FromJson(std::string_view text, std::string_view source);

  const Bone* Find(std::string_view boneName) const;
  /// Makes a GameObject per bone under `root`, in the bind pose; returns the root bone.
  Transform& Build(Transform& root) const;
  /// The curve targets of `clip` that name no bone of this rig (empty when the clip fits).
  std::vector<std::string> MissingBones(const AnimationClip& clip) const;
};

}  // namespace engine
