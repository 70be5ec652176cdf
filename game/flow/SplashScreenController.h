#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"
#include "engine/scene/Coroutine.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class Image;
}

/// The loading screen of the first moments after launch. Its routine starts with the component
/// and ends in BeforeStart with the start screen laid out.
class SplashScreenController : public engine::Component {
 public:
  std::string TypeName() const override { return "SplashScreenController"; }

  engine::ComponentRef<engine::Image> progressBar;  // animated by the scene from `step`
  engine::ObjectRef splashCam;                      // not used by code
  engine::ObjectRef progressArka;                   // the bar's background
  engine::ComponentRef<engine::Image> logo;

  float duration = 3.0f;  // progress at which the splash ends
  float step = 0.0f;      // progress so far
  bool finished = false;  // the splash has handed over to the start screen

  void Start() override;

 private:
  engine::Routine Splash();
  void Finish();
};
