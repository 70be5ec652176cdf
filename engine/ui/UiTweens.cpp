#include "engine/ui/UiTweens.h"

#include <stdexcept>

#include "engine/scene/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTargets.h"
#include "engine/ui/RectTransform.h"

namespace engine {

std::string UiTweens::MoveAnchored(GameObject& obj, Vector2 to, TweenArgs args) {
  if (!obj.GetComponent<RectTransform>())
    throw std::invalid_argument("'" + obj.name() + "' has no RectTransform to move by its anchored position");
  // The element is looked up on every write rather than held: its RectTransform may be removed
  // while the tween runs (the tween ends with the object itself, but not with one component).
  GameObject* g = &obj;
  auto get = [g] {
    const RectTransform* rt = g->GetComponent<RectTransform>();
    return rt ? rt->anchoredPosition() : Vector2{};
  };
  auto set = [g](Vector2 v) {
    if (RectTransform* rt = g->GetComponent<RectTransform>()) rt->SetAnchoredPosition(v);
  };
  return Tween::Start(obj, TweenTargets::Vector2Property(get, set, to), std::move(args));
}

}  // namespace engine
