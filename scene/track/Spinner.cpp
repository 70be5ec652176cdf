#include "scene/track/Spinner.h"

#include <cmath>

#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"

void Spinner::Start() { baseY_ = transform().localPosition().y; }

void Spinner::Update() {
  // Game time: the spin slows with the rest of the world in slow motion.
  time_ += engine::Time::deltaTime();
  transform().Rotate({0, degreesPerSecond * engine::Time::deltaTime(), 0});
  engine::Vector3 p = transform().localPosition();
  p.y = baseY_ + bobHeight * std::sin(time_ / bobPeriod * 2.0f * engine::Mathf::PI);
  transform().SetLocalPosition(p);
}
