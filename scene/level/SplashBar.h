#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"

class SplashScreenController;

/// The loading bar's animation: fills with the splash routine's progress and turns the tip.
class SplashBar : public engine::Component {
 public:
  std::string TypeName() const override { return "SplashBar"; }
  engine::ComponentRef<SplashScreenController> splash;
  void Update() override;
};
