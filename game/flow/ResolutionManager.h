#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"

/// Adapts authored scales and positions of chosen objects to the shape of the screen, once at
/// start-up.
class ResolutionManager : public engine::Component {
 public:
  static inline ResolutionManager* instance = nullptr;

  /// Screen classes by height / width.
  enum class Device : std::int32_t { IPad = 0, Iphone8 = 1, IphoneX = 2 };

  /// One class's values for an item.
  struct Cihaz {
    Device device = Device::IPad;
    bool setScale = true;
    float scaleMiktar = 1.0f;
    bool setPosition = false;
    engine::Vector3 position{};  // local position, or anchored position (x, y) of an interface element
  };
  struct Item {
    engine::ObjectRef tra;
    std::vector<Cihaz> cihazs;
  };

  std::string TypeName() const override { return "ResolutionManager"; }

  std::vector<Item> items;

  void Awake() override;
  void OnDestroy() override;

  void Init();
  static Device GetDevice();
  static Device DeviceOf(int width, int height);
};
