/*
 * Reads a content folder into three maps keyed by the name inside each file, not by the file's
 * name, and hands entries out as shared pointers. LoadDirectory first sorts the paths by suffix
 * into rigs, clips and controllers, then loads them in that order, because clips are checked
 * against rigs and controllers are parsed with this library at hand. The first bad file throws,
 * and whatever was added before it stays in the maps.
 */
#include "engine/anim/AnimationLibrary.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Rig.h"
#include "engine/core/BoundedFile.h"

namespace engine {
namespace fs = std::filesystem;

AnimationLibrary::AnimationLibrary() = default;
AnimationLibrary::~AnimationLibrary() = default;

namespace {
// The size test comes first because the subtraction would wrap for a name shorter than the tail.
bool EndsWith(const std::string& s, std::string_view tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// A rig, clip or controller is a few KiB; this is far above any, and keeps a wrong file (a disk
// image named *.clip.json) from being read into memory.
constexpr std::size_t kMaxContentBytes = 8u << 20;

// Reading errors are rethrown as std::runtime_error with the path in front, the type LoadDirectory
// promises its callers.
std::string ReadFile(const fs::path& p) {
  try {
    return BoundedFile::Read(p.string(), kMaxContentBytes, "content file");
  } catch (const BoundedFileError& e) {
    throw std::runtime_error(p.string() + ": " + e.what());
  }
}
}  // namespace

void AnimationLibrary::LoadDirectory(const std::string& folder) {
  if (!fs::is_directory(folder)) throw std::runtime_error(folder + ": no such folder");
  std::vector<fs::path> rigs, clips, controllers;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    // Anything named as content is read, so that one which is not a file (a directory, a FIFO)
    // is refused by name instead of being left out without a word.
    const std::string name = entry.path().filename().string();
    // Files with other endings are passed over, so notes can sit beside the content.
    if (EndsWith(name, ".rig.json"))
      rigs.push_back(entry.path());
    else if (EndsWith(name, ".clip.json"))
      clips.push_back(entry.path());
    else if (EndsWith(name, ".controller.json"))
      controllers.push_back(entry.path());
  }
  // Sorted, so a duplicate is always reported against the same file.
  for (auto* list : {&rigs, &clips, &controllers}) std::sort(list->begin(), list->end());
  for (const fs::path& p : rigs) {
    auto rig = std::make_shared<Rig>(Rig::FromJson(ReadFile(p), p.string()));
    // Checked before adding, because AddRig would silently replace the earlier entry. Names from
    // an earlier LoadDirectory call or a direct Add count as duplicates too.
    if (rigs_.count(rig->name)) throw std::runtime_error(p.string() + ": rig \"" + rig->name + "\" is defined twice");
    AddRig(std::move(rig));
  }
  for (const fs::path& p : clips) {
    auto clip = std::make_shared<AnimationClip>(AnimationClip::FromJson(ReadFile(p), p.string()));
    if (clips_.count(clip->name))
      throw std::runtime_error(p.string() + ": clip \"" + clip->name + "\" is defined twice");
    // A clip that names no rig skips the bone check and is accepted as it is.
    if (!clip->rig.empty()) {
      auto rig = FindRig(clip->rig);
      if (!rig)
        throw std::runtime_error(p.string() + ": clip \"" + clip->name + "\" names rig \"" + clip->rig +
                                 "\", which is not loaded");
      auto missing = rig->MissingBones(*clip);
      if (!missing.empty())
        throw std::runtime_error(p.string() + ": clip \"" + clip->name + "\" animates \"" + missing.front() +
                                 "\", which is no bone of rig \"" + clip->rig + "\"");
    }
    AddClip(std::move(clip));
  }
  for (const fs::path& p : controllers) {
    // The library is passed in so that the controller can find its clips, which are all in place
    // by now.
    auto ctrl = AnimatorController::FromJson(ReadFile(p), p.string(), *this);
    if (controllers_.count(ctrl->name))
      throw std::runtime_error(p.string() + ": controller \"" + ctrl->name + "\" is defined twice");
    AddController(std::move(ctrl));
  }
}

// Replaces any clip of the same name; holders of the old one keep it alive through their own
// pointer. The clip must not be null, as its name is read for the key.
void AnimationLibrary::AddClip(std::shared_ptr<const AnimationClip> clip) { clips_[clip->name] = std::move(clip); }
void AnimationLibrary::AddController(std::shared_ptr<const AnimatorController> c) {
  controllers_[c->name] = std::move(c);
}
void AnimationLibrary::AddRig(std::shared_ptr<const Rig> rig) { rigs_[rig->name] = std::move(rig); }

// Gives null for an unknown name. The map's std::less<> lets a string_view be looked up without
// building a std::string.
std::shared_ptr<const AnimationClip> AnimationLibrary::Clip(std::string_view name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second;
}
std::shared_ptr<const AnimatorController> AnimationLibrary::Controller(std::string_view name) const {
  auto it = controllers_.find(name);
  return it == controllers_.end() ? nullptr : it->second;
}
std::shared_ptr<const Rig> AnimationLibrary::FindRig(std::string_view name) const {
  auto it = rigs_.find(name);
  return it == rigs_.end() ? nullptr : it->second;
}

}  // namespace engine
