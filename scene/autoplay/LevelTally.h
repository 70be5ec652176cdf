#pragma once
// The tally of levels played, for `--levels N`: one record per level from its first touch to the
// next level's start screen (the result and whatever screens follow it), with the runner's power
// at the finish, the gold the level paid, the simulated seconds it took, and a hash of the state
// it left behind (the runner's pose at the result, power, gold, the saved progress), so two runs
// can be shown to have played alike.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

struct LevelRecord {
  int level = 0;    // the level number the player sees (CurrentLevel when it started)
  int content = 0;  // the authored level it was (its index in content/levels)
  bool won = false;
  int power = 0;         // at the finish line, or where the level was lost
  int gold = 0;          // what the level paid
  double seconds = 0.0;  // simulated, from the first touch to the next start screen
  std::uint64_t hash = 0;

  /// "level 3 content 3 won power 62 gold 150 time 41.27 s hash 0123456789abcdef".
  std::string Line() const;
};

struct TallySummary {
  int levels = 0, won = 0, lost = 0, gold = 0;
  double simulated = 0.0, cpu = 0.0;
  /// "levels N won W lost L gold G simulated S s cpu C s speed X x" (speed: simulated seconds per
  /// CPU second; 0 when the CPU time is too short to measure).
  std::string Line() const;
};

class LevelTally : public engine::Component {
 public:
  std::string TypeName() const override { return "LevelTally"; }

  /// Ask the program to stop once this many levels are recorded (0: never).
  int wanted = 0;
  /// Simulated seconds a level (or a wait for one to start) may take before the run is called
  /// stuck and stopped.
  double patience = 600.0;
  /// Called with each record as it completes.
  std::function<void(const LevelRecord&)> onRecord;

  const std::vector<LevelRecord>& records() const { return records_; }
  bool stuck() const { return stuck_; }
  TallySummary Summary(double simulated, double cpu) const;

  void LateUpdate() override;

 private:
  std::vector<LevelRecord> records_;
  bool inLevel_ = false, resultSeen_ = false, stuck_ = false;
  double since_ = 0.0, lastProgress_ = 0.0;
  int goldAtStart_ = 0;
  std::uint64_t resultHash_ = 0;
  LevelRecord current_;
};

/// Starts the saved progress at level `level` (the number the player sees): the authored level
/// it maps to, as the game cycles its levels, and the season it is in. Needs the game built.
void StartAtLevel(int level);
