/*
 * Moves the runner by distance along its path, hangs the camera off the runner's pose and re-fires
 * particle bursts on a countdown.
 */
#include "scene/showcase/ShowcaseRunner.h"

#include "engine/loop/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

using namespace engine;

void ShowcaseRunner::Update() {
  distance += speed * Time::deltaTime();
  // Overshoot is dropped: 21.05 becomes exactly 6.0.
  if (distance > loopEnd) distance = loopStart;
  Place();
}

void ShowcaseRunner::Place() {
  if (!path) return;
  transform().SetPositionAndRotation(path->GetPointAtDistance(distance), path->GetRotationAtDistance(distance));
}

void ShowcaseCamera::LateUpdate() { Place(); }

void ShowcaseCamera::Place() {
  const Transform* t = target.Get();
  if (!t) return;
  Vector3 p = t->position();
  Quaternion r = t->rotation();
  // Both offsets turn with the target, so the camera swings round bends behind it.
  Vector3 eye = p + r * Vector3{0.0f, 5.2f, -7.5f};
  Vector3 look = p + r * Vector3{0.0f, 1.0f, 5.0f};
  transform().SetPositionAndRotation(eye, Quaternion::LookRotation(look - eye));
}

void ShowcaseBurster::Update() {
  timer -= Time::deltaTime();
  if (timer > 0.0f) return;
  // Starting at zero, the timer fires on the first Update.
  timer = period;
  if (auto* ps = GetComponent<ParticleSystem>()) ps->Restart();
}
