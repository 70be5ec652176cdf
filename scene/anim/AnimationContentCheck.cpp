/*
 * Checks loaded animation data against the name tables the game plays from and returns the faults
 * as text lines. A Checker collects them while CheckAnimationContent goes through the runner's
 * controller, the defenders' and celebrations' controllers, and two single clips. Each controller
 * is looked up first, and its states and events are examined only if it was found. Checking goes
 * on after a fault, so one call reports them all, and an empty result means nothing was missing.
 */
#include "scene/anim/AnimationContentCheck.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string_view>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationLibrary.h"
#include "engine/anim/AnimatorController.h"
#include "game/runner/AnimationNames.h"
#include "game/runner/PlayerAnimationStates.h"
#include "game/runner/SubCharController.h"
#include "scene/anim/Celebrations.h"
#include "scene/endgame/EndGameAnimations.h"
#include "scene/runner/RunnerPrefab.h"
#include "scene/track/TrackKit.h"

namespace {

namespace fs = std::filesystem;

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

/// A file the library read, as the content folder names it.
std::string FileOf(const std::string& source, const fs::path& contentDir) {
  if (source.empty()) return "anim/";
  // Compares path text only, without touching the disk: with "content" as the folder,
  // "content/anim/a.x" becomes "anim/a.x". A source outside the folder, or one that cannot be made
  // relative, keeps its full path.
  const fs::path rel = fs::path(source).lexically_relative(contentDir);
  return (rel.empty() || *rel.begin() == "..") ? source : rel.generic_string();
}

/// The state named `name` on any layer, or null.
const engine::AnimatorController::State* FindState(const engine::AnimatorController& c, std::string_view name) {
  // The first match in layer order wins, so where two layers share a state name, NeedEvent looks
  // only at the earlier one's clip. The pointer refers into `c`.
  for (const auto& layer : c.layers)
    for (const auto& s : layer.states)
      if (s.name == name) return &s;
  return nullptr;
}

bool Fires(const engine::AnimationClip& clip, std::string_view event) {
  return std::any_of(clip.events.begin(), clip.events.end(), [&](const auto& e) { return e.name == event; });
}

class Checker {
 public:
  Checker(const engine::AnimationLibrary& anims, const fs::path& contentDir) : anims_(anims), dir_(contentDir) {}

  /// The controller, or null after noting that it is missing.
  const engine::AnimatorController* Controller(const char* name, const char* who) {
    const auto c = anims_.Controller(name);
    if (!c) out.push_back("anim/: no controller " + Quoted(name) + " (" + who + " play it)");
    // This pointer does not own the controller, which must be kept alive elsewhere while the
    // checks use it.
    return c.get();
  }

  void NeedStates(const engine::AnimatorController& c, const auto& names) {
    for (std::string_view n : names)
      if (!FindState(c, n))
        out.push_back(FileOf(c.source, dir_) + ": controller " + Quoted(c.name) + " has no state " + Quoted(n));
  }

  /// `state`'s clip must fire `event` (a missing state was noted already).
  void NeedEvent(const engine::AnimatorController& c, std::string_view state, std::string_view event) {
    const auto* s = FindState(c, state);
    if (!s || !s->clip || Fires(*s->clip, event)) return;
    out.push_back(FileOf(s->clip->source, dir_) + ": clip " + Quoted(s->clip->name) + " (state " + Quoted(state) +
                  " of controller " + Quoted(c.name) + ") never fires " + Quoted(event));
  }

  /// Some state of `c` must play a clip that fires `event`.
  void NeedSomeClipFiring(const engine::AnimatorController& c, std::string_view event) {
    // One firing clip on any layer is enough; the fault is added only after every state has been
    // tried.
    for (const auto& layer : c.layers)
      for (const auto& s : layer.states)
        if (s.clip && Fires(*s.clip, event)) return;
    out.push_back(FileOf(c.source, dir_) + ": no clip of controller " + Quoted(c.name) + " fires the event " +
                  Quoted(event));
  }

  void NeedClip(const char* name, const char* who) {
    if (!anims_.Clip(name)) out.push_back("anim/: no clip " + Quoted(name) + " (" + who + ")");
  }

  std::vector<std::string> out;

 private:
  const engine::AnimationLibrary& anims_;
  fs::path dir_;
};

/// Every state a runner model is asked for: each request's state and those played by name.
std::vector<std::string_view> RunnerStates() {
  std::vector<std::string_view> names;
  // TAKESHOT is the last value tried, so a state numbered above it is not covered here. Values
  // with an empty name are skipped.
  for (int v = 0; v <= static_cast<int>(PlayerAnimationStates::TAKESHOT); ++v)
    if (std::string_view n = AnimationStateName(static_cast<PlayerAnimationStates>(v)); !n.empty()) names.push_back(n);
  // Duplicates stay in: a missing state listed in both sources is reported twice.
  names.insert(names.end(), anim_names::kRunnerDirectStates.begin(), anim_names::kRunnerDirectStates.end());
  return names;
}

}  // namespace

std::vector<std::string> CheckAnimationContent(const engine::AnimationLibrary& anims, const fs::path& contentDir) {
  Checker check(anims, contentDir);
  if (const auto* runner = check.Controller(kRunnerControllerName, "the runner's models")) {
    // States come before events because NeedEvent stays silent about a state it cannot find.
    check.NeedStates(*runner, RunnerStates());
    for (const anim_names::StateEvent& se : anim_names::kRunnerStateEvents)
      check.NeedEvent(*runner, se.state, se.event);
    // The events no state must fire in particular (a state that must was checked above).
    std::set<std::string_view> perState;
    // Events tied to a state are left out of the looser search below, so a clip lacking one is not
    // reported a second time for the whole controller.
    for (const anim_names::StateEvent& se : anim_names::kRunnerStateEvents) perState.insert(se.event);
    for (std::string_view e : SubCharController::HandledEvents())
      if (!perState.count(e)) check.NeedSomeClipFiring(*runner, e);
  }
  if (const auto* c = check.Controller(track_prefab::kDefenderControllerName, "the track's and the hoops' defenders"))
    check.NeedStates(*c, anim_names::kTrackDefenderStates);
  if (const auto* c = check.Controller(track_prefab::kSlideControllerName, "the sliding defenders"))
    check.NeedStates(*c, anim_names::kSlideStates);
  if (const auto* c = check.Controller(kCelebrationControllerName, "the shop's celebration previews"))
    check.NeedStates(*c, anim_names::kCelebrations);
  check.NeedClip(endgame_prefab::kDefenderIdleClip, "the end game's defenders wait in it");
  check.NeedClip(endgame_prefab::kDefenderRunClip, "the end game's defenders run with it");
  // A member of a local is not moved implicitly on return; without the move the whole list would
  // be copied.
  return std::move(check.out);
}
