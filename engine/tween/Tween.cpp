/*
 * Wraps each kind of movement in a matching target and hands it to the current world's
 * TweenSystem, which owns it from then on. No state is kept here, and each call that reaches the
 * system, even a stop or a query, throws std::logic_error when there is no world.
 */
#include "engine/tween/Tween.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/TweenTargets.h"

namespace engine {

std::string Tween::MoveTo(GameObject& obj, Vector3 to, TweenArgs args) {
  // Copied out first because the order in which call arguments are evaluated is not fixed, and
  // another argument moves from args.
  const bool local = args.isLocal;
  return TweenSystem::Current().Start(obj, TweenTargets::Position(obj.transform(), to, local), std::move(args));
}

std::string Tween::ScaleTo(GameObject& obj, Vector3 to, TweenArgs args) {
  return TweenSystem::Current().Start(obj, TweenTargets::Scale(obj.transform(), to), std::move(args));
}

std::string Tween::RotateTo(GameObject& obj, Vector3 to, TweenArgs args) {
  const bool local = args.isLocal;
  return TweenSystem::Current().Start(obj, TweenTargets::Rotation(obj.transform(), to, local), std::move(args));
}

std::string Tween::ShakePosition(GameObject& obj, Vector3 amount, TweenArgs args) {
  TweenSystem& sys = TweenSystem::Current();
  // Overwrites the caller's ease: the shake's range shrinks with 1 - progress, so only a linear
  // curve fades it evenly.
  args.easeType = EaseType::Linear;
  const bool local = args.isLocal;
  return sys.Start(obj, TweenTargets::PositionShake(obj.transform(), amount, local, sys.random()), std::move(args));
}

std::string Tween::Start(GameObject& obj, std::unique_ptr<TweenTarget> target, TweenArgs args) {
  return TweenSystem::Current().Start(obj, std::move(target), std::move(args));
}

void Tween::Stop(GameObject& obj) { TweenSystem::Current().Stop(obj); }
void Tween::ForceStop(GameObject& obj) { TweenSystem::Current().ForceStop(obj); }
std::size_t Tween::Count(const GameObject& obj) { return TweenSystem::Current().Count(obj); }
bool Tween::IsRunning(const std::string& id) { return TweenSystem::Current().IsRunning(id); }

}  // namespace engine
