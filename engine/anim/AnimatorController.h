#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimationClip;
class AnimationLibrary;

/// The named states an Animator plays, in layers; each state plays a clip. Authored as JSON
/// (content/anim/README.md); clips are found by name in an AnimationLibrary.
class AnimatorController {
 public:
  struct State {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;
    float speed = 1.0f;
    /// A float parameter the speed is multiplied by ("" for none).
    std::string speedParameter;
    bool loop = false;  // the clip's own setting unless the state overrides it
    /// For a state that does not loop: the state to move on to when the clip ends ("" to hold
    /// the last pose).
    std::string next;
  };
  struct Layer {
    std::string name;
    std::string defaultState;
    std::vector<State> states;
  };

  std::string name;
  /// The file it was read from ("" when built in code), for messages about its content.
  std::string source;
  std::vector<Layer> layers;
  /// Float parameters and their starting values.
  std::map<std::string, float, std::less<>> parameters;

  /// Throws std::runtime_error naming `source` and the entry on a malformed controller, a clip
  /// the library does not have, or a default or next state that does not exist.
  static std::shared_ptr<AnimatorController> FromJson(std::string_view text, std::string_view source,
                                                      const AnimationLibrary& clips);

  /// The state's index in `layer`, or -1.
  int FindState(int layer, std::string_view stateName) const;
};

}  // namespace engine
