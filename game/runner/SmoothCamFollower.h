#pragma once
// The game camera: it sits under the runner root (so it rides along the track path), slides
// sideways with the runner's steering offset, rises with an air jump, shakes on a failure and
// swoops down for an air dunk.
#include <string>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Coroutine.h"

class SmoothCamFollower : public engine::Component {
 public:
  /// The registered camera follower; a second one logs an error and stays unregistered.
  static inline SmoothCamFollower* Instance = nullptr;

  std::string TypeName() const override { return "SmoothCamFollower"; }

  float shakeAmount = 0.7f;              // shake size on each axis
  float minX = -2.0f, maxX = 2.0f;       // bounds of the camera's sideways position
  float followSpeed = 6.0f;              // follow rate per second
  float yMinus = 3.0f;                   // how far the camera drops for an air dunk
  float zOnEnd = -6.5f;                  // local depth during an air dunk
  float animTime = 0.5f;                 // seconds of the drop
  bool isShaking = false;                // following is suspended (shake or drop running)
  float newCamX = 0.0f, newCamY = 5.5f;  // the follow target
  engine::Coroutine goDownRoutine;
  // Declared by the authored camera; the follow does not use them.
  float smoothTime = 0.3f;
  engine::Vector3 velocity{};

  /// The resting pose: depth and pitch the follow keeps.
  static constexpr float kRestY = 5.5f;
  static constexpr float kRestZ = -7.5f;
  static constexpr float kRestPitch = 22.5f;

  void Awake() override;
  void OnDestroy() override;
  /// The follow, after the runner has set its target for the frame.
  void LateUpdate() override;

  /// Sets the follow target from the runner's local offset (x sideways, y air height).
  void SetCamPosition(engine::Vector3 newPos);
  void ResetCamPos();
  engine::Routine Shake(float _time);
  void GoDown();
  void ReturnOrigin();

 private:
  bool registered_ = false;
};
