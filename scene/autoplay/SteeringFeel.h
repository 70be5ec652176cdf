#pragma once
// How the runner answers a finger, learnt as a player learns it: by watching. While a finger is
// held the runner heads for a point that moves with the finger; each frame it covers a share of
// the way there. The bot does not know the game's tuning; it fits, over the frames it watches,
//
//   dx = rate * dt * (x0 + (finger - finger0) / pixelsPerUnit - bias - x)
//
// (x0 and finger0 the runner's offset and the finger where the touch began), and aims the finger
// by the fit. Until the fit has seen enough it aims by a first guess from the screen's width.
#include <array>

class SteeringFeel {
 public:
  /// `screenWidth` in pixels gives the first guess of the feel.
  explicit SteeringFeel(float screenWidth);

  /// A steering touch began at `finger` (pixels) with the runner at `runnerX`.
  void BeginTouch(float finger, float runnerX);
  /// One frame of free running watched: the finger was at `finger` through a frame of `dt` game
  /// seconds that took the runner from `before` to `after`.
  void Observe(float finger, float before, float after, float dt);
  /// Where the finger goes to aim the runner at `targetX`.
  float FingerFor(float targetX) const;
  /// The point the runner heads for with the finger at `finger`.
  float AimOf(float finger) const;

  float pixelsPerUnit() const { return pixelsPerUnit_; }
  float bias() const { return bias_; }
  /// The share of the way covered per second of game time.
  float rate() const { return rate_; }
  bool fitted() const { return fitted_; }
  int samples() const { return samples_; }

 private:
  void Refit();

  float finger0_ = 0.0f, x0_ = 0.0f;
  float pixelsPerUnit_, bias_ = 0.0f, rate_ = 10.0f;
  bool fitted_ = false;
  int samples_ = 0;
  // Normal equations of the least-squares fit of dx against dt * (x0 - x), dt * u, dt.
  std::array<double, 9> m_{};
  std::array<double, 3> v_{};
  double yy_ = 0.0;
};
