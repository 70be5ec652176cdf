#pragma once
// The flight of a jump pad: a cubic Bezier curve through four control points, sampled into the
// points whose heights the runner follows in the air.
#include <array>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"

namespace engine {
class Transform;
}

class BezierRoute : public engine::Component {
 public:
  std::string TypeName() const override { return "BezierRoute"; }

  /// P0 (start), P1, P2, P3 (end).
  std::array<engine::ComponentRef<engine::Transform>, 4> controlPoints{};
  float float_RouteHeight = 3.0f;        // world height of P1 and P2 when the route is moved
  float stepSize = 0.15f;                // sampling step of the curve parameter
  std::vector<engine::Vector3> pozList;  // control-point local positions kept when enabled
  engine::Vector3 gizmosPosition{};      // the last sampled point

  void OnEnable() override;

  /// Samples t = 0, stepSize, ... while t <= 1 (float accumulation), then P3 itself.
  std::vector<engine::Vector3> GetMovePointsArray();
  void SetRouteStartPosition(engine::Vector3 p);
  void SetRouteFinalPosition(engine::Vector3 p);
  void SetRouteFinalPositionLocal(engine::Vector3 p);
  engine::Vector3 GetEndPosition() const;
  engine::Vector3 GetEndPositionLocal() const;
  void ResetRoute();

  /// The curve through four points at parameter t.
  static engine::Vector3 Evaluate(engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2, engine::Vector3 p3,
                                  float t);
};
