#include "scene/showcase/ShowcaseRunner.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/loop/Time.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;

void ShowcaseRunner::Update() {
  distance += speed * Time::deltaTime();
  if (distance > loopEnd) distance = loopStart;
  cycle += Time::deltaTime() * 11.0f;
  Pose();
}

void ShowcaseRunner::Pose() {
  if (!path) return;
  transform().SetPositionAndRotation(path->GetPointAtDistance(distance), path->GetRotationAtDistance(distance));
  float s = std::sin(cycle);
  if (hips) hips->SetLocalPosition({0, 1.0f + std::fabs(std::cos(cycle)) * 0.08f, 0});
  if (leftArm) leftArm->SetLocalEulerAngles({s * 50.0f, 0, -8});
  if (rightArm) rightArm->SetLocalEulerAngles({-s * 50.0f, 0, 8});
  if (leftLeg) leftLeg->SetLocalEulerAngles({-s * 40.0f, 0, 0});
  if (rightLeg) rightLeg->SetLocalEulerAngles({s * 40.0f, 0, 0});
  // Dribbling: the ball drops from the right hand to the floor and back twice per cycle.
  if (ball) ball->SetLocalPosition({0.42f, 0.18f + std::fabs(std::sin(cycle)) * 0.55f, 0.45f});
}

void ShowcaseCamera::LateUpdate() { Place(); }

void ShowcaseCamera::Place() {
  if (!target) return;
  Vector3 p = target->position();
  Quaternion r = target->rotation();
  Vector3 eye = p + r * Vector3{0.0f, 5.2f, -7.5f};
  Vector3 look = p + r * Vector3{0.0f, 1.0f, 5.0f};
  transform().SetPositionAndRotation(eye, Quaternion::LookRotation(look - eye));
}

void ShowcaseBurster::Update() {
  timer -= Time::deltaTime();
  if (timer > 0.0f) return;
  timer = period;
  if (auto* ps = GetComponent<ParticleSystem>()) ps->Restart();
}
