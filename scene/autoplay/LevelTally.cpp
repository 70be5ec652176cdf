/*
 * Follows the game's state frame by frame and turns each level played into a record. Play opens a
 * level, Success or Fail fixes its result and hashes the runner, and the return to BeforeStart
 * closes it with the gold, the time and the final hash. The flags `inLevel_` and `resultSeen_`
 * keep these steps in order and let each happen once per level. The same update asks the program
 * to quit when enough levels are recorded or one takes too long. Separately, a starting level can
 * be written into the progress values, mapped to its authored content.
 */
#include "scene/autoplay/LevelTally.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "engine/loop/Time.h"
#include "engine/scene/Transform.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/runner/CharController.h"
#include "sdk/data/DataModel.h"

using KiteSDK::DataModel;

namespace {

// FNV-1a, 64 bits, over the bytes of plain values.
class Hash {
 public:
  template <class T>
  Hash& Add(const T& value) {
    // The raw bytes are hashed, padding included, so a struct should be added field by field, as
    // AddVector does.
    unsigned char bytes[sizeof(T)];
    std::memcpy(bytes, &value, sizeof(T));
    for (unsigned char b : bytes) h_ = (h_ ^ b) * 0x100000001B3ull;
    return *this;
  }
  Hash& AddVector(const engine::Vector3& v) { return Add(v.x).Add(v.y).Add(v.z); }
  std::uint64_t value() const { return h_; }

 private:
  std::uint64_t h_ = 0xCBF29CE484222325ull;
};

}  // namespace

std::string LevelRecord::Line() const {
  char line[192];
  std::snprintf(line, sizeof line, "level %d content %d %s power %d gold %d time %.2f s hash %016" PRIx64, level,
                content, won ? "won" : "lost", power, gold, seconds, hash);
  return line;
}

std::string TallySummary::Line() const {
  char line[192];
  std::snprintf(line, sizeof line, "levels %d won %d lost %d gold %d simulated %.2f s cpu %.3f s speed %.1f x", levels,
                won, lost, gold, simulated, cpu, cpu > 0.0 ? simulated / cpu : 0.0);
  return line;
}

TallySummary LevelTally::Summary(double simulated, double cpu) const {
  TallySummary s;
  s.simulated = simulated;
  s.cpu = cpu;
  for (const LevelRecord& r : records_) {
    ++s.levels;
    (r.won ? s.won : s.lost) += 1;
    s.gold += r.gold;
  }
  return s;
}

void LevelTally::LateUpdate() {
  // Once the run is called stuck, nothing more is recorded.
  if (stuck_) return;
  const double now = engine::Time::unscaledTimeAsDouble();
  const GameStates state = GameManager::gameState;
  CharController* runner = CharController::Instance;

  if (state == GameStates::Play && !inLevel_) {
    inLevel_ = true;
    resultSeen_ = false;
    since_ = now;
    current_ = {};
    current_.level = DataModel::CurrentLevel().Value();
    current_.content = LevelManager::instance ? LevelManager::instance->tmpCurrentLevel : 0;
    // The level's pay is the difference from this count, so whatever is paid up to the next start
    // screen is included.
    goldAtStart_ = DataModel::GoldCount().Value();
  }
  // Stops following once the run has ended or is lost, so the last power before that stays in the
  // record.
  if (state == GameStates::Play && runner && !runner->runEnded && !runner->gameOver)
    current_.power = runner->totalPowerAmount;

  if (inLevel_ && !resultSeen_ && (state == GameStates::Success || state == GameStates::Fail)) {
    // Later frames of the result screen must not hash the runner again, as its pose may have
    // changed by then.
    resultSeen_ = true;
    current_.won = state == GameStates::Success;
    Hash h;
    if (runner) {
      h.AddVector(runner->transform().position())
          .AddVector(runner->transform().rotation() * engine::Vector3::forward());
      if (const engine::Transform* ct = runner->charTransform.Get()) h.AddVector(ct->localPosition());
      h.Add(runner->totalPowerAmount).Add(runner->powerStepCounter);
    }
    // The elapsed time goes in too: the same pose reached at another moment gives another hash.
    resultHash_ = h.Add(now - since_).value();
  }

  if (inLevel_ && resultSeen_ && state == GameStates::BeforeStart) {
    inLevel_ = false;
    // From here the wait for the next level is measured against `patience`.
    lastProgress_ = now;
    current_.gold = DataModel::GoldCount().Value() - goldAtStart_;
    current_.seconds = now - since_;
    Hash h;
    // The order of these calls is part of the hash; changing it makes the hashes incomparable with
    // those of earlier runs.
    h.Add(resultHash_).Add(current_.level).Add(current_.content).Add(current_.won).Add(current_.power);
    h.Add(current_.gold).Add(DataModel::CurrentLevel().Value()).Add(DataModel::InGameLevel().Value());
    h.Add(DataModel::GoldCount().Value()).Add(DataModel::DiamondCount().Value()).Add(DataModel::SeasonCount().Value());
    for (int v : DataModel::RoadMapStates().Value()) h.Add(v);
    current_.hash = h.value();
    records_.push_back(current_);
    if (onRecord) onRecord(current_);
    if (wanted > 0 && static_cast<int>(records_.size()) >= wanted) engine::Application::Quit();
    return;
  }

  // A level that never ends, or a start screen nobody touches, stops the run.
  if (now - (inLevel_ ? since_ : lastProgress_) > patience) {
    stuck_ = true;
    engine::Application::Quit();
  }
}

void StartAtLevel(int level) {
  const int count = LevelManager::instance ? LevelManager::instance->GetLevelCount() : 0;
  // A level below the count maps to itself. With 20 levels, level 27 gives 5 + 22 % 15 = 12; with
  // 3 levels, level 7 gives 7 % 3 = 1. With no levels known the number is used as it is.
  int content = level;
  // The first five are played once; after the last the game cycles from the sixth.
  if (count > 5 && level >= count)
    content = 5 + (level - 5) % (count - 5);
  else if (count > 0 && level >= count)
    content = level % count;
  DataModel::CurrentLevel().SetValue(level);
  DataModel::InGameLevel().SetValue(content);
  // Ten levels make a season, counted from 0: level 27 is in season 2.
  DataModel::SeasonCount().SetValue(level / 10);
}
