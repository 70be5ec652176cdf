/*
 * Runs the pop as one coroutine started by each enable, awaiting the growth, the settling and the
 * hold in turn.
 */
#include "scene/level/PopOnShow.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/ui/CloseFeedbackAnim.h"
#include "game/utils/Utils.h"

void PopOnShow::OnEnable() { StartCoroutine(Pop()); }

engine::Routine PopOnShow::Pop() {
  engine::GameObject& g = gameObject();
  // Zeroing the scale first makes the growth start from nothing even when an earlier show left the
  // object at full size.
  g.transform().SetLocalScale(engine::Vector3::zero());
  co_await Utils::ScaleTo(g, {overshoot, overshoot, overshoot}, growSeconds, 0.0f, {}, {}, {});
  co_await Utils::ScaleTo(g, engine::Vector3::one(), settleSeconds, 0.0f, {}, {}, {});
  if (holdSeconds <= 0.0f) co_return;
  co_await engine::WaitForSeconds(holdSeconds);
  if (auto* close = GetComponent<CloseFeedbackAnim>())
    close->OnAnimEnd();
  else
    g.SetActive(false);
}
