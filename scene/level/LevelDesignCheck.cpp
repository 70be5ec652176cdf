/*
 * Simulates an ideal run through each level and reports what would make the level unplayable.
 * BestRunHoops turns items and jump pads into events, sorts them by distance along the track and
 * carries a running power through them, noting its value at each hoop. CheckLevelRules compares
 * those values with the hoops' levels and also looks for a finish line and badly placed video
 * stacks. CheckLevelDesign runs the same rules and adds the limits on track length.
 */
#include "scene/level/LevelDesignCheck.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>

#include "engine/path/BezierPath.h"
#include "scene/level/LevelBuilder.h"
#include "scene/level/LevelFile.h"
#include "scene/track/JumpPadPrefab.h"
#include "scene/track/PickupPrefabs.h"

namespace {

// The runner's defaults (CharController): the step thresholds, the power a level starts with,
// what a dunk adds; and a good pickup's amount (DataModel::PositiveItemPoints).
constexpr std::array<int, 5> kSteps{15, 35, 60, 90, 100};
constexpr int kStartPower = 10;
constexpr int kDunkPower = 10;
constexpr int kGoodPickup = 1;

// Counts the thresholds reached among the first four, so the result runs from 0 to 4: power 34 is
// step 1, 35 is step 2, and both 90 and 100 are step 4. The fifth entry is no step of its own but
// the top of the last one.
int StepOf(int power) {
  int step = 0;
  for (int i = 0; i < 4; ++i)
    if (power >= kSteps[static_cast<std::size_t>(i)]) step = i + 1;
  return step;
}

std::string Fmt(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.0f", static_cast<double>(v));
  return buf;
}

// Indexed by hoop level, so the order must follow the HoopLevel values.
const char* const kHoopNames[] = {"ROOKIE", "SOPHOMORE", "STAR", "SUPERSTAR", "HALL_OF_FAMER"};

enum class Kind { Pickup, Gate, Hoop };

// Filled by position in brace lists below, so reordering the fields would silently change what
// those lists mean.
struct Event {
  float at;
  Kind kind;
  int amount = 0;        // pickups: power added
  int hoopLevel = 0;     // hoops
  std::size_t item = 0;  // hoops: the record
};

// The key is tested first because reading a missing key from a const JSON object is not allowed.
bool IsBad(const nlohmann::json& params) {
  return params.is_object() && params.contains("collectableType") && params["collectableType"] == "BAD";
}

}  // namespace

std::vector<HoopReach> BestRunHoops(const LevelFileData& level, const std::vector<PoolEntry>& pools) {
  std::map<ItemType, std::string> prefabOf;
  for (const PoolEntry& p : pools) prefabOf[p.type] = p.prefab;
  const engine::BezierPath track(level.track);
  std::vector<Event> events;
  for (std::size_t i = 0; i < level.items.size(); ++i) {
    const LevelItemRecord& rec = level.items[i];
    auto pool = prefabOf.find(rec.data.itemType);
    // Without a pool the record's prefab is unknown, so it can't be given an effect on the power.
    if (pool == prefabOf.end()) continue;  // the content check reports it
    const std::string& prefab = pool->second;
    // Projects the item onto the track, so items at different sideways offsets are ordered by
    // distance alone.
    const float at = track.GetClosestDistanceAlongPath(rec.data.localPosition);
    if (prefab == "Ball" && rec.data.collectableType == CollectableType::GOOD)
      events.push_back({at, Kind::Pickup, kGoodPickup});
    else if (prefab == "BallRow" && !IsBad(rec.params))
      events.push_back({at, Kind::Pickup, kGoodPickup * track_prefab::kBallRowCount});
    else if (prefab == "Barbell")
      events.push_back({at, Kind::Pickup, kGoodPickup});
    else if (prefab == "ChoiceGate" || prefab == "QuizGate")
      events.push_back({at, Kind::Gate});
    else if (prefab == "Hoop")
      events.push_back({at, Kind::Hoop, 0, static_cast<int>(rec.data.hoopLevel), i});
  }
  for (const LevelHolder& holder : level.holders)
    for (const LevelObject& o : holder.objects)
      if (o.prefab == "JumpPad") {
        // The balls on its arc, then the rookie hoop at its end, dunked from the air.
        const float at = track.GetClosestDistanceAlongPath(ResolveSpot(o.spot, track).first);
        events.push_back({at, Kind::Pickup, kGoodPickup * track_prefab::kPadBallCount + kDunkPower});
      }
  // The stable sort keeps events at equal distance in the order they were added: items in record
  // order, then jump pads.
  std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.at < b.at; });
  std::vector<HoopReach> out;
  int power = kStartPower;
  for (const Event& e : events) {
    switch (e.kind) {
      case Kind::Pickup:
        power += e.amount;
        break;
      case Kind::Gate:  // the right gate lifts the power to the top of its step
        // The entry at index step is the next threshold. Power 20 is step 1 and rises to 35; power
        // 95 is step 4 and rises to 100.
        power = kSteps[static_cast<std::size_t>(StepOf(power))];
        break;
      case Kind::Hoop:
        // The power is noted before the dunk adds to it. At power 35 a level 2 hoop is recorded
        // with 35 and then lifts the run to 45; a level 3 hoop is recorded too but adds nothing.
        out.push_back({e.item, e.at, e.hoopLevel, power});
        if (StepOf(power) >= e.hoopLevel) power += kDunkPower;
        break;
    }
    // Capped after each event, so surplus from early pickups can't carry past 100.
    power = std::min(power, kSteps.back());
  }
  return out;
}

std::vector<std::string> CheckLevelRules(const LevelContent& content,
                                         const std::function<bool(const std::string&)>& knownPrefab) {
  std::vector<std::string> out;
  for (std::size_t index = 0; index < content.levels.size(); ++index) {
    const LevelFileData& level = content.levels[index];
    const std::string& w = level.where;
    bool finish = false, unknown = false;
    for (std::size_t h = 0; h < level.holders.size(); ++h)
      for (std::size_t i = 0; i < level.holders[h].objects.size(); ++i) {
        const std::string& prefab = level.holders[h].objects[i].prefab;
        if (prefab == "FinishLine") finish = true;
        if (knownPrefab && !knownPrefab(prefab)) unknown = true;
        // The index is the level's place in content.levels, so the order in which files were read
        // decides which two count as first.
        if (prefab == "VideoStack" && index < 2)
          out.push_back(w + ": holders[" + std::to_string(h) + "].objects[" + std::to_string(i) +
                        "]: a video stack in the first two levels stays hidden");
      }
    // A misspelt finish line is reported as the unknown prefab it is, once.
    if (!finish && !unknown) out.push_back(w + ": holders: no FinishLine, so the run would never reach its end game");
    // A level 0 hoop always passes, since no step is below 0. A level 3 hoop needs at least 60
    // power, so reaching it with 59 is reported.
    for (const HoopReach& h : BestRunHoops(level, content.pools))
      if (StepOf(h.power) < h.hoopLevel)
        out.push_back(w + ": items[" + std::to_string(h.item) + "]: a " + kHoopNames[h.hoopLevel] + " hoop at " +
                      Fmt(h.at) + " that the best run reaches with power " + std::to_string(h.power) + " (step " +
                      std::to_string(StepOf(h.power)) + "), so no run can dunk it");
  }
  return out;
}

std::vector<std::string> CheckLevelDesign(const LevelContent& content) {
  std::vector<std::string> out = CheckLevelRules(content);
  for (const LevelFileData& level : content.levels) {
    // The path is built only to measure it. Both limits are inclusive, so exactly 250 or 420
    // passes.
    const float length = engine::BezierPath(level.track).length();
    if (length < kMinRunMetres || length > kMaxRunMetres)
      out.push_back(level.where + ": track: " + Fmt(length) + " long; a level of the game runs " + Fmt(kMinRunMetres) +
                    " to " + Fmt(kMaxRunMetres) + " (about 30 to 45 seconds)");
  }
  return out;
}
