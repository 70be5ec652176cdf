#pragma once
// The start screen while a level waits for its first touch: the level number (with the final
// match marked) and the "tap to play" hint, shown in BeforeStart only. It also writes one log line
// each time a level starts waiting, which headless runs and the restart checks read.
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"
#include "engine/scene/ObjectRef.h"

namespace engine {
class Text;
}

class StartScreenView : public engine::Component {
 public:
  std::string TypeName() const override { return "StartScreenView"; }
  engine::ObjectRef screen;                      // shown in BeforeStart
  engine::ComponentRef<engine::Text> levelText;  // "关卡 N"
  engine::ComponentRef<engine::Text> matchText;  // "决赛" on a final match, else empty
  void Update() override;

  /// The caption of a level counter (counted from 0; players count from 1).
  static std::string LevelCaption(int currentLevel);

 private:
  bool waiting_ = false;
};
