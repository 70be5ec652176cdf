#pragma once

namespace engine {

/// The value a tween drives. A tween reads the start once, when it starts (after its delay),
/// then writes the value for its eased progress every frame. Ready-made targets for a
/// Transform's position, scale and rotation and for any getter/setter pair are in TweenTargets.h;
/// anything else (an interface element's anchored position) is a getter/setter pair too.
class TweenTarget {
 public:
  virtual ~TweenTarget() = default;
  virtual void Begin() = 0;
  /// `t` is 0 at the start and 1 at the end; overshooting curves leave 0..1 in between.
  virtual void Apply(float t) = 0;
  /// A stop ended the tween after it began. Most values stay where they are; a shake, which
  /// is only an offset around where it began, goes back there.
  virtual void Stopped() {}
};

}  // namespace engine
