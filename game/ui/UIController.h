#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

/// The level road-map strip and the check whether a touch landed on the interface.
class UIController : public engine::Component {
 public:
  /// A later one logs an error and stays unregistered.
  static inline UIController* Instance = nullptr;

  std::string TypeName() const override { return "UIController"; }

  engine::ObjectRef levelRoadMap;

  void Awake() override;
  void OnDestroy() override;

  /// A current touch or the pointer is over an interface element.
  bool UIEventCheck() const;
  void SetLevelText(bool isactive);
  void OpenLevelOpened();
};
