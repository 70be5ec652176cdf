#pragma once
// A player that never tires: it plays the game through the touch screen, as a person does. Once
// a frame (a TouchSource, fed by the platform before the frame runs) it looks at the game as the
// screen shows it and moves one finger:
//   - on the start screen it touches a spot clear of the buttons, and keeps the finger down;
//   - in the run it drags the runner toward the best line down the road: into the good gate,
//     through good pickups, around cones, defenders and bad pickups, onto jump pads;
//   - in the duel at the finish it swipes against each defender's side;
//   - on a result it lets go, and taps through a screen that waits for a touch.
// It reads only what the screen shows (TrackSight, GateSense), learns how the runner answers the
// finger by watching it (SteeringFeel), and draws its own random numbers from the seed, so a
// run with the same seed plays the same way.
//
// The random style steers to random places across the road at random moments and swipes at
// random: the yardstick of a player who does not look.
#include <cstdint>
#include <string>

#include "engine/input/TouchSource.h"
#include "engine/scene/ComponentRef.h"
#include "engine/scene/ObjectRef.h"
#include "game/flow/GameStates.h"
#include "scene/autoplay/BotRandom.h"
#include "scene/autoplay/GateSense.h"
#include "scene/autoplay/SteeringFeel.h"
#include "scene/autoplay/TrackSight.h"

class EndgameDefender;

enum class AutoplayStyle { Good, Random };

/// "good" or "random"; false for anything else.
bool ParseAutoplayStyle(const std::string& text, AutoplayStyle& style);
const char* AutoplayStyleName(AutoplayStyle style);

class AutoplayBot : public engine::TouchSource {
 public:
  /// The finger the bot uses, and the swipe it makes in the duel (pixels; the duel reads a swipe
  /// of about a tenth of a phone's width as one to the right).
  static constexpr int kFinger = 0;
  static constexpr float kSwipePixels = 150.0f;

  AutoplayBot(AutoplayStyle style, std::uint64_t seed, GateSense sense);

  void Feed(double now) override;

  AutoplayStyle style() const { return style_; }
  const SteeringFeel& feel() const { return feel_; }
  const TrackSight& sight() const { return sight_; }
  /// Where the bot last aimed the runner across the road.
  float target() const { return target_; }
  /// What it did so far: touches begun, swipes to the right made in duels.
  int presses() const { return presses_; }
  int rightSwipes() const { return rightSwipes_; }

 private:
  void Press(float x, float y);
  void MoveTo(float x);
  void Lift();
  /// A spot on the screen with no button or panel under it, near (fx, fy) as fractions of it.
  void ClearSpot(float fx, float fy, float& x, float& y) const;

  void LookAtLevel();
  void Run(double now);
  float Plan(float s, float x);
  float RandomTarget(double now);
  void Duel();
  void JudgeGates(Sighting& sight, float ahead);

  AutoplayStyle style_;
  BotRandom random_;
  GateSense sense_;
  SteeringFeel feel_;
  TrackSight sight_;

  GameStates lastState_ = GameStates::Wait;
  double stateSince_ = 0.0;
  double lastTapAt_ = -1e9;
  bool looked_ = false;
  float tapDelay_ = 0.5f;

  // The finger.
  bool down_ = false;
  float fx_ = 0.0f, fy_ = 0.0f;
  bool repress_ = false;  // lifted to start a fresh touch next frame

  // Watching the runner answer the finger: the frame before.
  bool watching_ = false;
  float watchFinger_ = 0.0f, watchX_ = 0.0f;

  // The line down the road.
  float target_ = 0.0f;
  int framesSincePlan_ = 1000;
  std::uint64_t planSignature_ = 0;  // what was in view when the line was last thought out
  int plansKept_ = 0;
  double randomNextAt_ = 0.0;

  // The duel.
  bool duelLooked_ = false;
  struct DuelDefender {
    engine::ComponentRef<engine::Transform> body;
    engine::ComponentRef<EndgameDefender> model;
    bool fromLeft = false;
  };
  std::vector<DuelDefender> duelDefenders_;
  int armedFor_ = -1;
  int armStep_ = 0;
  bool wantRight_ = false;

  int presses_ = 0, rightSwipes_ = 0;
};
