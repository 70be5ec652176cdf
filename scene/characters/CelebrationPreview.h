#pragma once
// On a model that shows a shop celebration (its animator plays the "Celebrations" controller):
// plays the celebration's own looping state whenever the model is shown.
#include <string>

#include "engine/scene/Component.h"

class CelebrationPreview : public engine::Component {
 public:
  std::string TypeName() const override { return "CelebrationPreview"; }
  int celebration = 0;  // the SelectedAnim it stands for
  void OnEnable() override;
  /// The controller state the preview plays ("" for an index without one).
  std::string StateName() const;
};
