#pragma once
// The fixed-step clock of the frame loop, on its own so it can be reasoned about and tested
// without a world: real frame time goes in; the fixed steps the frame owes, its scaled time and
// the blend factor between the last step and the next come out. It reads no global state: the
// caller passes the step, the scale and the cap as they are now (the loop reads Time's).
//
// The rules ("Fix Your Timestep"): the real frame time is capped first (so a stall does not run
// a burst of steps), then scaled; the scaled time is owed to an accumulator that pays one fixed
// step at a time; a frame runs at most kMaxStepsPerFrame steps and drops the rest of the debt
// (the game slows down instead of spiralling); what is left over, divided by the step, is the
// blend factor for drawing moved bodies between their last two steps.
namespace engine {

class FixedStepClock {
 public:
  static constexpr int kMaxStepsPerFrame = 64;

  /// Starts a frame of `realSeconds` (a negative or NaN frame counts as 0): capped at
  /// `maximumDeltaSeconds`, times `timeScale`, added to what is owed. Returns the frame's scaled
  /// seconds.
  double BeginFrame(double realSeconds, double maximumDeltaSeconds, double timeScale);
  /// Pays one step of `stepSeconds` when that much is owed and returns true. Returns false when
  /// less is owed, or when the frame has run kMaxStepsPerFrame steps already (the rest of the
  /// debt is then dropped). The step is read per call: a step changed by the step that just ran
  /// applies to the next one.
  bool TakeStep(double stepSeconds);
  /// Steps paid since BeginFrame.
  int stepsThisFrame() const { return steps_; }
  /// Scaled seconds owed and not yet paid.
  double owed() const { return accumulator_; }
  /// How far the frame ends between the last step and the next one, 0..1.
  float BlendFactor(double stepSeconds) const;

 private:
  double accumulator_ = 0.0;
  int steps_ = 0;
};

}  // namespace engine
