#pragma once
// What makes the game's own levels playable, beyond what the loader needs: a finish line to end
// every run, no video stack where it never shows, no hoop that even the best run could not dunk,
// and a run of about half a minute. Each fault is one message naming the
// file and the entry, as the content check's are.
//
// CheckLevelRules holds for any level the game can be given (the content check runs it);
// CheckLevelDesign adds the targets of the game's own levels (their length), which short test
// levels do not meet.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

struct LevelContent;

/// Shortest and longest track of a level of the game, in metres: the runner runs about 9 a
/// second, so these are about 28 and 47 seconds of running before the finish.
inline constexpr float kMinRunMetres = 250.0f;
inline constexpr float kMaxRunMetres = 420.0f;

/// The rules for every level: a finish line, no video stack in the first two levels (it stays
/// hidden there), and every hoop within reach of the best run. `knownPrefab` (when given) tells
/// the prefabs there are, so a misspelt finish line is not reported a second time as missing.
std::vector<std::string> CheckLevelRules(const LevelContent& content,
                                         const std::function<bool(const std::string&)>& knownPrefab = {});

/// The targets of the game's own levels: the rules above and a track of kMinRunMetres to
/// kMaxRunMetres.
std::vector<std::string> CheckLevelDesign(const LevelContent& content);

/// The power of the best run at each hoop of a level, in track order: every good pickup taken,
/// every right gate, every dunk, no bump, the video stack left alone.
struct HoopReach {
  std::size_t item = 0;  // index of the hoop's record in the level's items
  float at = 0.0f;       // metres along the track
  int hoopLevel = 0;
  int power = 0;  // power of the best run when it reaches the hoop
};
struct LevelFileData;
struct PoolEntry;
std::vector<HoopReach> BestRunHoops(const LevelFileData& level, const std::vector<PoolEntry>& pools);
