#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AnimationClip;
class AnimatorController;
class Rig;

/// The content's clips, controllers and rigs, by name. Loads a folder in which every
/// "*.clip.json", "*.controller.json" and "*.rig.json" (at any depth) is one entry.
class AnimationLibrary {
 public:
  AnimationLibrary();
  ~AnimationLibrary();

  /// Loads a whole folder: rigs and clips first, then controllers (which name clips). Throws
  /// std::runtime_error naming the file and the entry on the first thing it cannot use; a clip
  /// that names a rig ("rig": ...) must fit it.
  void LoadDirectory(const std::string& folder);

  void AddClip(std::shared_ptr<const AnimationClip> clip);
  void AddController(std::shared_ptr<const AnimatorController> controller);
  void AddRig(std::shared_ptr<const Rig> rig);

  std::shared_ptr<const AnimationClip> Clip(std::string_view name) const;
  std::shared_ptr<const AnimatorController> Controller(std::string_view name) const;
  std::shared_ptr<const Rig> FindRig(std::string_view name) const;
  std::size_t ClipCount() const { return clips_.size(); }
  std::size_t ControllerCount() const { return controllers_.size(); }

 private:
  std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips_;
  std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers_;
  std::map<std::string, std::shared_ptr<const Rig>, std::less<>> rigs_;
};

}  // namespace engine
