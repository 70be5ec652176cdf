/*
 * Checks level content against the prefabs, pools and quizzes it refers to and gathers the faults
 * as text, going on after a fault where it can. CheckContent and CheckLevelFiles both go through
 * CheckAgainstContent, which loads the animations, registers the prefabs, loads the quizzes and
 * then reads the levels; CheckLevelContent compares these with one another. OffTrack does the
 * geometry for items, holder objects and the key. An empty result means that no fault was found.
 */
#include "scene/level/ContentCheck.h"

#include <cmath>
#include <map>

#include "engine/anim/AnimationLibrary.h"
#include "engine/path/BezierPath.h"
#include "scene/anim/AnimationContentCheck.h"
#include "scene/characters/CharacterContentCheck.h"
#include "scene/endgame/EndGamePrefabs.h"
#include "scene/level/FinishLinePrefab.h"
#include "scene/level/LevelBuilder.h"
#include "scene/level/LevelDesignCheck.h"
#include "scene/level/PrefabRegistry.h"
#include "scene/track/QuizContent.h"
#include "scene/track/TrackParameters.h"
#include "scene/track/TrackPrefabs.h"

namespace {

// How far beside the road's edge an item may stand before it counts as off its track (a cone on
// the kerb is fine, one in the grass is not).
constexpr float kEdgeSlack = 1.0f;
// Upper limit of an item's height over the road, measured in the track's own frame and not in
// world space.
constexpr float kMaxHeight = 12.0f;

std::string Fmt(float v) {
  char buf[32];
  // One decimal, so 6.54 becomes "6.5". snprintf keeps the text within the 32 bytes and cuts what
  // does not fit.
  std::snprintf(buf, sizeof buf, "%.1f", static_cast<double>(v));
  return buf;
}

/// Why `p` is not on the road of `track`, or empty.
std::string OffTrack(const engine::BezierPath& track, float roadWidth, engine::Vector3 p) {
  // Turns the offset from the nearest track point into the track's frame at that point: x is
  // sideways, y up and z along. Beside the track z stays near 0, as the offset to the nearest
  // point is square to the path; it grows when `p` lies beyond an end. The first limit broken
  // returns, so a point gives at most one message.
  const float d = track.GetClosestDistanceAlongPath(p);
  const engine::Vector3 on = track.GetPointAtDistance(d);
  const engine::Vector3 local = engine::Quaternion::Inverse(track.GetRotationAtDistance(d)) * (p - on);
  const float half = roadWidth * 0.5f;
  // For a road 10 wide half is 5, so x up to 6 passes and 6.5 is reported.
  if (std::fabs(local.x) > half + kEdgeSlack)
    return "stands " + Fmt(std::fabs(local.x)) + " units beside the track (the road is " + Fmt(half) +
           " wide on each side)";
  if (std::fabs(local.z) > 0.5f) return "stands " + Fmt(std::fabs(local.z)) + " units past an end of the track";
  if (local.y < -1.0f || local.y > kMaxHeight) return "stands " + Fmt(local.y) + " units above the road";
  return {};
}

}  // namespace

std::vector<std::string> CheckLevelContent(const LevelContent& content, const PrefabRegistry& registry,
                                           const QuizContent& quiz, bool wholeList) {
  // Faults met while reading come first in the list.
  std::vector<std::string> out = content.errors;
  const int levelCount = static_cast<int>(content.levels.size());
  if (wholeList && levelCount < kMinimumLevels)
    out.push_back("levels/: " + std::to_string(levelCount) + " usable levels; at least " +
                  std::to_string(kMinimumLevels) + " are needed, as the levels cycle from the sixth on");
  // Points into content.pools, which does not change here. If two pools share a type, the later
  // one replaces the earlier in this map and the items are checked against it.
  std::map<ItemType, const PoolEntry*> pools;
  for (std::size_t i = 0; i < content.pools.size(); ++i) {
    const PoolEntry& p = content.pools[i];
    pools[p.type] = &p;
    if (!registry.Has(p.prefab))
      out.push_back(content.poolsWhere + ": pools[" + std::to_string(i) + "].prefab: no prefab named \"" + p.prefab +
                    "\"");
    else
      for (std::string& e : CheckTrackPool(content.poolsWhere + ": pools[" + std::to_string(i) + "]", p.type, p.prefab))
        out.push_back(std::move(e));
  }
  for (const LevelFileData& level : content.levels) {
    const engine::BezierPath track(level.track);
    const std::string& w = level.where;
    // front() needs at least one point, here and for finishPath below, so a level without them
    // must not reach this loop.
    if (level.track.front().position.Magnitude() > 0.01f)
      out.push_back(w + ": track.points[0]: must be [0, 0, 0], where the start area is");
    std::map<ItemType, int> used;
    for (std::size_t i = 0; i < level.items.size(); ++i) {
      const LevelItemRecord& rec = level.items[i];
      const std::string entry = w + ": items[" + std::to_string(i) + "]";
      const ItemType type = rec.data.itemType;
      if (type == ItemType::Type_9) continue;  // places nothing
      auto pool = pools.find(type);
      // The continue also keeps the type out of `used`, which the count check below relies on.
      if (pool == pools.end()) {
        out.push_back(entry + ".type: no pool serves " + ItemTypeName(type));
        continue;
      }
      used[type] += 1;
      // Holders sit at the level root's origin, so a record's position is where it stands.
      if (std::string why = OffTrack(track, level.roadWidth, rec.data.localPosition); !why.empty())
        out.push_back(entry + ": " + why);
      for (std::string& p : CheckTrackParameters(entry, pool->second->prefab, rec.params, quiz))
        out.push_back(std::move(p));
    }
    for (const auto& [type, count] : used) {
      // A type gets into `used` only after its pool was found, so operator[] finds an entry here
      // and does not insert a null pointer.
      const PoolEntry& pool = *pools[type];
      if (count > pool.size)
        out.push_back(w + ": items: " + std::to_string(count) + " records of " + ItemTypeName(type) +
                      " but its pool (" + pool.prefab + ") holds " + std::to_string(pool.size));
    }
    for (std::size_t h = 0; h < level.holders.size(); ++h)
      for (std::size_t i = 0; i < level.holders[h].objects.size(); ++i) {
        const LevelObject& o = level.holders[h].objects[i];
        const std::string entry = w + ": holders[" + std::to_string(h) + "].objects[" + std::to_string(i) + "]";
        // An unknown prefab ends the checks of this object; its spot and parameters are looked at
        // once the name is right.
        if (!registry.Has(o.prefab)) {
          out.push_back(entry + ".prefab: no prefab named \"" + o.prefab + "\"");
          continue;
        }
        // Half a unit of tolerance: on a track 200 long, 200.4 goes on to the OffTrack test and
        // 200.6 is reported. The else keeps one bad distance from giving two messages.
        if (o.spot.alongTrack && !o.spot.atEnd && o.spot.at > track.length() + 0.5f)
          out.push_back(entry + ".at: " + Fmt(o.spot.at) + " is past the end of the track (" + Fmt(track.length()) +
                        ")");
        else if (std::string why = OffTrack(track, level.roadWidth, ResolveSpot(o.spot, track).first); !why.empty())
          out.push_back(entry + ": " + why);
        for (std::string& p : CheckTrackParameters(entry, o.prefab, o.params, quiz)) out.push_back(std::move(p));
      }
    for (std::size_t i = 0; i < level.placed.size(); ++i) {
      const LevelPlacement& p = level.placed[i];
      const std::string entry = w + ": placed[" + std::to_string(i) + "]";
      // Looks up with count, which adds nothing to the map. Both tests run, so one placement can
      // give two messages.
      if (!pools.count(p.type)) out.push_back(entry + ".type: no pool serves " + ItemTypeName(p.type));
      if (p.spot.alongTrack && !p.spot.atEnd && p.spot.at > track.length() + 0.5f)
        out.push_back(entry + ".at: " + Fmt(p.spot.at) + " is past the end of the track (" + Fmt(track.length()) + ")");
    }
    if (level.key) {
      if (!registry.Has("Key")) out.push_back(w + ": key: no prefab named \"Key\"");
      if (std::string why = OffTrack(track, level.roadWidth, ResolveSpot(*level.key, track).first); !why.empty())
        out.push_back(w + ": key: " + why);
    }
    const engine::Vector3 end = track.GetPointAtDistance(track.length());
    // The finish path has to join on to the track; a gap of up to 1 unit passes.
    if ((level.finishPath.front().position - end).Magnitude() > 1.0f)
      out.push_back(w + ": finishPath.points[0]: must start where the track ends (" + Fmt(end.x) + ", " + Fmt(end.y) +
                    ", " + Fmt(end.z) + ")");
  }
  // The level rules are handed a yes-or-no question about prefab names, not the registry itself.
  for (std::string& e : CheckLevelRules(content, [&](const std::string& p) { return registry.Has(p); }))
    out.push_back(std::move(e));
  return out;
}

namespace {

// The prefabs and quizzes of the content folder, then the check of `read()`'s levels against them.
template <class ReadLevels>
std::vector<std::string> CheckAgainstContent(const std::filesystem::path& contentDir, bool wholeList,
                                             ReadLevels&& read) {
  std::vector<std::string> out;
  auto anims = std::make_shared<engine::AnimationLibrary>();
  try {
    anims->LoadDirectory((contentDir / "anim").string());
  } catch (const std::exception& e) {
    // The prefabs are registered with this library, so without it the check ends here with this
    // one message.
    out.push_back(std::string("anim/: ") + e.what());
    return out;
  }
  for (std::string& e : CheckAnimationContent(*anims, contentDir)) out.push_back(std::move(e));
  PrefabRegistry registry;
  RegisterTrackPrefabs(registry, anims);
  RegisterEndGamePrefabs(registry, anims);
  RegisterFinishLinePrefab(registry);
  const QuizContent quiz = QuizContent::Load((contentDir / "quiz").string());
  for (const std::string& p : quiz.problems) out.push_back(p);
  // Reading goes through the caller's function; that and `wholeList` are what set the two entry
  // points apart.
  const LevelContent content = read();
  for (std::string& e : CheckLevelContent(content, registry, quiz, wholeList)) out.push_back(std::move(e));
  for (std::string& e : CheckCharacterContent(contentDir)) out.push_back(std::move(e));
  return out;
}

}  // namespace

std::vector<std::string> CheckContent(const std::filesystem::path& contentDir) {
  return CheckAgainstContent(contentDir, true, [&] { return ReadLevelContent(contentDir / "levels"); });
}

std::vector<std::string> CheckLevelFiles(const std::filesystem::path& contentDir,
                                         const std::vector<std::filesystem::path>& files,
                                         const std::filesystem::path& poolsFile) {
  return CheckAgainstContent(contentDir, false, [&] { return ReadLevelFiles(files, poolsFile); });
}
