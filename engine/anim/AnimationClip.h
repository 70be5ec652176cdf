#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

/// Keyframed local position, rotation, scale and active flag of named bones, and named events at
/// set times. Authored as JSON (the format is written down in content/anim/README.md).
class AnimationClip {
 public:
  enum class Property { Position, Rotation, Scale, Active };
  struct Key {
    float time = 0.0f;    // seconds from the start of the clip
    Vector3 value{};      // position or scale; Euler degrees for a rotation; x != 0 for active
    Quaternion rotation;  // rotation keys, from `value`
  };
  /// What a rotation curve's sampling needs from key i on, worked out once (see
  /// SampleLocalRotation and PrepareRotations).
  struct RotationSpan {
    Quaternion atKey;          // key i's rotation as a Transform keeps it (normalised once more)
    bool holdsToNext = false;  // key i + 1 has the same rotation, bit for bit
    Quaternion held;           // then: the local rotation anywhere between the two
    SlerpArc arc;              // else: Slerp's arc from key i to key i + 1
  };
  struct Curve {
    /// The bone: "" for the animator's own object, a name found among its descendants, or a
    /// path of names separated by '/' from the animator's object.
    std::string target;
    Property property = Property::Position;
    std::vector<Key> keys;  // ascending time
    /// One per key once prepared (rotation curves read from JSON are); empty: sampled from
    /// the keys alone.
    std::vector<RotationSpan> spans;
  };
  struct Event {
    float time = 0.0f;
    std::string name;
  };

  std::string name;
  /// The rig the clip was made for ("" when it names none); the library checks the clip fits.
  std::string rig;
  /// The file it was read from ("" when built in code), for messages about its content.
  std::string source;
  float length = 1.0f;  // seconds; longer than zero
  bool loop = false;
  std::vector<Curve> curves;
  std::vector<Event> events;  // ascending time, all within 0..length

  /// Parses one clip; `source` names the file in error messages. Throws std::runtime_error
  /// naming the source and the entry when the clip is malformed.
  static AnimationClip FromJson(std::string_view text, std::string_view source);

  // Curve values at `time` (clamped to the first and last key; linear in between, shortest-arc
  // for rotations, stepped for the active flag).
  static Vector3 SampleVector(const Curve& c, float time);
  static Quaternion SampleRotation(const Curve& c, float time);
  static bool SampleActive(const Curve& c, float time);

  // The same, for a player that samples a curve again and again at nearby times: `hint` is the
  // key found last time (any number will do; it is updated), where the search starts.
  static Vector3 SampleVector(const Curve& c, float time, std::uint32_t& hint);
  /// SampleRotation(c, time).Normalized(), the rotation Transform::SetLocalRotation keeps, bit
  /// for bit; without the work where the keys give it ready-made (before the first key, after
  /// the last, between two equal keys).
  static Quaternion SampleLocalRotation(const Curve& c, float time, std::uint32_t& hint);
  static bool SampleActive(const Curve& c, float time, std::uint32_t& hint);
  /// Fills `spans` of a rotation curve from its keys (FromJson does; for curves built in code it
  /// is optional, and makes sampling cheaper).
  static void PrepareRotations(Curve& c);
};

}  // namespace engine
