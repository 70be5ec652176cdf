#pragma once
// On a model that shows a shop celebration: plays the celebration's dunk over and over, with a
// short rest between two, so a preview never freezes on the clip's last pose.
#include <string>

#include "engine/scene/Component.h"

class CelebrationPreview : public engine::Component {
 public:
  std::string TypeName() const override { return "CelebrationPreview"; }
  int celebration = 0;  // the SelectedAnim it stands for
  float period = 2.0f;  // seconds from one start of the dunk to the next
  void OnEnable() override;
  void Update() override;
  /// The controller state the preview plays ("" for none).
  std::string StateName() const;

 private:
  float startedAt_ = 0.0f;
  void Replay();
};
