/*
 * Checks tween arguments, throwing std::invalid_argument with the object's name where one is at
 * hand, and stops running tweens. Both stops halt the engine's tween first, then call StopCors,
 * which stops what the move, rotate and scale registries hold under the object's instance id.
 */
#include "sdk/motion/KiteTween.h"

namespace KiteSDK {

void KiteTween::MissingField(const char* name, const char* op, const engine::GameObject& obj) {
  throw std::invalid_argument(std::string(op) + " on '" + obj.name() + "': TweenParams." + name +
                              " must be set, it is absent");
}

engine::GameObject& KiteTween::Element(engine::GameObject* g) {
  if (!g) throw std::invalid_argument("KiteTween: an array of objects holds an empty entry");
  return *g;
}

engine::RectTransform& KiteTween::AnchoredLayout(engine::GameObject& obj) {
  auto* rect = obj.GetComponent<engine::RectTransform>();
  if (!rect)
    throw std::invalid_argument("KiteTween::MoveTo on '" + obj.name() +
                                "': isAnchoredElement is set but the object has no RectTransform");
  return *rect;
}

engine::GameObject* KiteTween::StopTween(engine::GameObject& obj) {
  engine::Tween::Stop(obj);
  StopCors(obj);
  return &obj;
}

engine::GameObject* KiteTween::ForceStopTween(engine::GameObject& obj) {
  engine::Tween::ForceStop(obj);
  StopCors(obj);
  return &obj;
}

// The flag is ignored, so either kind of stop treats the registries alike. Entries are stopped but
// not erased, and an absent id or null entry is skipped.
void KiteTween::StopCors(engine::GameObject& obj, bool /*forceStop*/) {
  for (Registry* registry : {&moveItems, &rotateItems, &scaleItems}) {
    auto it = registry->find(obj.instanceId());
    if (it != registry->end() && it->second) it->second->Stop();
  }
}

}  // namespace KiteSDK
