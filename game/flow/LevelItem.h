#pragma once

/// The contract of every level object: the loader brings it into its start state when a level is
/// built and lets it undo what the run changed when the level is torn down. An object may carry
/// several components that implement it; each is called, in component order.
class LevelItem {
 public:
  virtual ~LevelItem() = default;
  /// Show the object, enable its triggers, reset counters, read tuning values.
  virtual void OnLevelInit() = 0;
  /// Stop routines and hide effects before the level root is deactivated or rebuilt.
  virtual void OnLevelRefresh() = 0;
};
