#pragma once
// The dunk bar: a small screen bar that slides in, fills up and turns to its fever colours past a
// threshold. Scene events call its operations.
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRef.h"
#include "engine/scene/Coroutine.h"

namespace engine {
class Image;
class RectTransform;
class Text;
}  // namespace engine

class BasketBarController : public engine::Component {
 public:
  std::string TypeName() const override { return "BasketBarController"; }

  /// Fill from which the bar shows its fever colours.
  static constexpr float kFeverFill = 0.575f;
  static constexpr float kSlideTime = 0.25f;

  engine::ComponentRef<engine::RectTransform> m_RectTransform;
  engine::Vector2 closedPos{}, openPos{};
  engine::ComponentRef<engine::Image> frontImage;  // fill 0..1
  engine::ComponentRef<engine::Text> frontText;
  engine::Color dunkStartColor, dunkFeverColor;  // text colours
  engine::Color colorG, colorR;                  // fill colours
  engine::Coroutine cor;                         // the running slide

  void OpenBar();
  void CloseBar(bool isReset);
  void CloseBarInstant(bool isReset);
  void FillAmount(float amount);
  bool GetBasketStatus() const;

 private:
  void ResetBar();
};
