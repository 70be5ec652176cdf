#pragma once
// A jump pad: touching it throws the runner along its arc, past a row of pickups that appear for
// the flight, towards a hoop at the end. Not a level item: it arms itself when shown and resets
// its pickups when hidden.
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class Collider;
}

class BezierRoute;

class JumperCollisionController : public engine::Component {
 public:
  std::string TypeName() const override { return "JumperCollisionController"; }

  engine::ComponentRef<BezierRoute> bezierRoute;
  engine::ObjectRef itemHolder;  // pickups along the arc, each a level item
  engine::ObjectRef hoop;        // the hoop at the end of the arc (has a trigger)
  engine::ComponentRef<engine::Collider> m_Collider;
  std::vector<engine::Vector3> bezierRoutePoints;
  float dist = 0.0f;  // straight distance between the first and the last arc point

  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;
};
