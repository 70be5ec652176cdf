#pragma once
// Turns its object about the vertical axis and bobs it, so pickups catch the eye on the track.
#include <string>

#include "engine/scene/Component.h"

class Spinner : public engine::Component {
 public:
  std::string TypeName() const override { return "Spinner"; }
  // It turns and bobs the look of a pickup, which no collider, script or player input reads.
  static constexpr bool kPicturesOnly = true;
  float degreesPerSecond = 90.0f;
  float bobHeight = 0.12f;  // world units up and down
  float bobPeriod = 1.6f;   // seconds
  void Start() override;
  void Update() override;

 private:
  float baseY_ = 0.0f;
  float time_ = 0.0f;
};
