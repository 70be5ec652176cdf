#pragma once
// What the bot has seen of the level it is playing: every object on the track, once, when the
// level waits for its first touch (the player's look down the road), kept in track order with
// where it stands along the road and across it. Objects that move (walking and sliding defenders)
// are looked at again each time the bot plans; taken ones drop out by themselves (their object
// is hidden or gone).
//
// What is read is what the screen shows: an object's kind and place, the look of a ball or a
// barbell (good or bad), the label over a hoop, the labels on the gates. Nothing the player cannot
// see (which gate the author marked right, an amount a gate will pay) is read.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/path/BezierPath.h"
#include "engine/render/TextLabel.h"
#include "engine/scene/ComponentRef.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/Transform.h"

class LevelController;

enum class SightKind {
  GoodBall,
  BadBall,
  GoodBarbell,
  BadBarbell,
  Cone,
  Defender,
  VideoStack,
  Key,
  JumpPad,
  Hoop,
  ChoiceGate,
  QuizGate,
};

/// One gate of a pair: where it stands across the road, and its label.
struct SightGate {
  float x = 0.0f;
  engine::ComponentRef<engine::TextLabel> label;
  engine::ObjectRef object;  // hidden once the pair has been decided
  bool green = false;        // the green one, with the tick sign over it
};

struct Sighting {
  SightKind kind = SightKind::GoodBall;
  engine::ObjectRef object;  // gone or hidden: taken
  /// For a moving object, what to look at again (its body); null for one that stays.
  engine::ComponentRef<engine::Transform> mover;
  float s = 0.0f;  // along the road from its start
  float x = 0.0f;  // across it, right positive
  /// For a moving object, the span across the road it has been seen to cover (from x to x for
  /// one that stays).
  float minX = 0.0f, maxX = 0.0f;
  float halfWidth = 0.5f;
  // Where the road is at `s`, to place a moving object across it again.
  engine::Vector3 roadPoint{}, roadRight{1, 0, 0};
  int hoopLevel = 0;     // Hoop: its label's rank
  SightGate gates[2];    // ChoiceGate and QuizGate
  bool decided = false;  // a gate pair the bot has made up its mind about
  int pick = -1;         // which gate (index into gates) it takes, -1: no idea
};

class TrackSight {
 public:
  /// Looks at the level `level` down `road` (the path the runner follows). Replaces what was seen.
  void Scan(const LevelController& level, std::shared_ptr<const engine::BezierPath> road);
  void Clear();

  /// Everything seen, in road order.
  std::vector<Sighting>& sightings() { return sightings_; }
  const std::vector<Sighting>& sightings() const { return sightings_; }
  /// The first sighting not yet behind `s` (minus `behind`); moves forward only.
  std::size_t Advance(float s, float behind);
  /// Where a moving sighting stands across the road now.
  static void Remeasure(Sighting& sight);
  /// Whether it is still on the track to be met.
  static bool Present(const Sighting& sight);

  const engine::BezierPath* road() const { return road_.get(); }
  /// Rank of a hoop label ("新秀" 0 … "名人堂" 4), by the labels the hoop itself lists; -1: unknown.
  static int HoopRank(const std::string& label, const std::array<std::string, 5>& names);

 private:
  void Add(SightKind kind, engine::GameObject& object, float halfWidth, engine::Transform* mover = nullptr);
  void AddObject(engine::GameObject& object);
  void Place(Sighting& sight, engine::Vector3 position) const;

  std::shared_ptr<const engine::BezierPath> road_;
  std::vector<Sighting> sightings_;
  std::size_t next_ = 0;
};
