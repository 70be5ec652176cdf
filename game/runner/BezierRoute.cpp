/*
 * Turns four control points into world positions along a cubic curve and lets callers move either
 * end. Moving an end also puts its neighbouring inner point at the same x and z, at the route
 * height. Enabling stores the local layout that a later reset restores.
 */
#include "game/runner/BezierRoute.h"

#include "engine/scene/Transform.h"

using engine::Vector3;

Vector3 BezierRoute::Evaluate(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
  const float u = 1.0f - t;
  return p0 * (u * u * u) + p1 * (3.0f * t * u * u) + p2 * (3.0f * t * t * u) + p3 * (t * t * t);
}

void BezierRoute::OnEnable() {
  // A missing point is stored as zero so that the indexes still match controlPoints.
  pozList.clear();
  for (const auto& cp : controlPoints) pozList.push_back(cp.Get() ? cp->localPosition() : Vector3::zero());
}

std::vector<Vector3> BezierRoute::GetMovePointsArray() {
  std::vector<Vector3> out;
  Vector3 p[4];
  for (int i = 0; i < 4; ++i) {
    engine::Transform* t = controlPoints[static_cast<std::size_t>(i)].Get();
    p[i] = t ? t->position() : Vector3::zero();
  }
  // NOTE: a step that does not move forward would never reach 1; it samples the two ends only.
  if (stepSize > 0.0f) {
    // The default step of 0.15 samples 0 to 0.9, seven points, and the push after the loop adds P3
    // as the eighth. A step of 0.25 reaches 1 exactly, so P3 is then listed twice.
    for (float t = 0.0f; t <= 1.0f; t += stepSize) {
      gizmosPosition = Evaluate(p[0], p[1], p[2], p[3], t);
      out.push_back(gizmosPosition);
    }
  } else {
    gizmosPosition = p[0];
    out.push_back(p[0]);
  }
  out.push_back(p[3]);
  return out;
}

void BezierRoute::SetRouteStartPosition(Vector3 p) {
  if (engine::Transform* t = controlPoints[0].Get()) t->SetPosition(p);
  if (engine::Transform* t = controlPoints[1].Get()) t->SetPosition(Vector3(p.x, float_RouteHeight, p.z));
}

void BezierRoute::SetRouteFinalPosition(Vector3 p) {
  if (engine::Transform* t = controlPoints[3].Get()) t->SetPosition(p);
  if (engine::Transform* t = controlPoints[2].Get()) t->SetPosition(Vector3(p.x, float_RouteHeight, p.z));
}

void BezierRoute::SetRouteFinalPositionLocal(Vector3 p) {
  if (engine::Transform* t = controlPoints[3].Get()) t->SetLocalPosition(p);
  if (engine::Transform* t = controlPoints[2].Get()) t->SetLocalPosition(Vector3(p.x, float_RouteHeight, p.z));
}

Vector3 BezierRoute::GetEndPosition() const {
  engine::Transform* t = controlPoints[3].Get();
  return t ? t->position() : Vector3::zero();
}

Vector3 BezierRoute::GetEndPositionLocal() const {
  engine::Transform* t = controlPoints[3].Get();
  return t ? t->localPosition() : Vector3::zero();
}

void BezierRoute::ResetRoute() {
  // Until the component has been enabled pozList is empty, so nothing moves.
  for (std::size_t i = 0; i < controlPoints.size() && i < pozList.size(); ++i)
    if (engine::Transform* t = controlPoints[i].Get()) t->SetLocalPosition(pozList[i]);
}
