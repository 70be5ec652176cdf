#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "engine/scene/Broadcast.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {
namespace {
// A very short looping clip under a very long frame: passes beyond this are skipped, not fired.
constexpr int kMaxPassesPerAdvance = 256;

// Events of `clip` in [from, to), and at `to` itself when the pass ends there.
void CollectEvents(const AnimationClip& clip, float from, float to, bool passEnds, std::vector<std::string>& out) {
  for (const AnimationClip::Event& e : clip.events) {
    if (e.time < from) continue;
    if (e.time < to || (passEnds && e.time <= to))
      out.push_back(e.name);
    else
      break;
  }
}

Transform* FindDescendant(Transform& t, std::string_view name) {
  for (Transform* c : t.children()) {
    if (c->gameObject().IsDestroyed()) continue;
    if (c->gameObject().name() == name) return c;
    if (Transform* deeper = FindDescendant(*c, name)) return deeper;
  }
  return nullptr;
}
}  // namespace

Animator::~Animator() {
  if (system_) system_->Remove(*this);
}

void Animator::Awake() {
  if (!system_) world().GetSystem<AnimationSystem>().Add(*this);
}

void Animator::OnDisable() {
  // Still enabled means the object went inactive (or away): it starts afresh when shown again.
  if (enabled()) restartOnEnable_ = true;
}

void Animator::OnEnable() {
  if (!system_) world().GetSystem<AnimationSystem>().Add(*this);
  if (restartOnEnable_) {
    restartOnEnable_ = false;
    ResetToDefaults();
  }
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  floats_.clear();
  if (controller_)
    for (const auto& [k, v] : controller_->parameters) floats_[k] = v;
  bindings_.clear();
  ResetToDefaults();
}

void Animator::ResetToDefaults() {
  layers_.clear();
  if (!controller_) return;
  layers_.resize(controller_->layers.size());
  for (std::size_t l = 0; l < layers_.size(); ++l)
    StartState(static_cast<int>(l), controller_->FindState(static_cast<int>(l), controller_->layers[l].defaultState),
               0.0f);
}

void Animator::StartState(int layer, int state, float timeSeconds) {
  LayerState& ls = layers_[static_cast<std::size_t>(layer)];
  ls.state = state;
  ls.time = timeSeconds;
  ls.passes = 0.0f;
  ls.finished = false;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  if (!controller_) {
    Log::Warning("Animator on '" + name() + "' has no controller to play \"" + std::string(state) + "\"");
    return;
  }
  int l = layer, s = -1;
  if (layer < 0) {
    for (l = 0; l < static_cast<int>(controller_->layers.size()) && s < 0; ++l) s = controller_->FindState(l, state);
    --l;
  } else {
    s = controller_->FindState(layer, state);
  }
  if (s < 0) {
    Log::Warning("Animator on '" + name() + "': controller \"" + controller_->name + "\" has no state \"" +
                 std::string(state) + "\"" + (layer >= 0 ? " on layer " + std::to_string(layer) : ""));
    return;
  }
  LayerState& ls = layers_[static_cast<std::size_t>(l)];
  const bool timeGiven = std::isfinite(normalizedTime);
  if (!timeGiven) {
    if (ls.state != s) StartState(l, s, 0.0f);
    return;
  }
  const auto& st = controller_->layers[static_cast<std::size_t>(l)].states[static_cast<std::size_t>(s)];
  const float len = st.clip->length;
  StartState(l, s, 0.0f);
  if (st.loop) {
    const float whole = std::floor(normalizedTime);
    ls.passes = std::max(whole, 0.0f);
    ls.time = (normalizedTime - whole) * len;
  } else {
    ls.time = std::clamp(normalizedTime, 0.0f, 1.0f) * len;
  }
}

void Animator::SetFloat(std::string_view parameter, float value) {
  auto it = floats_.find(parameter);
  if (it == floats_.end())
    floats_.emplace(std::string(parameter), value);
  else
    it->second = value;
}

float Animator::GetFloat(std::string_view parameter) const {
  auto it = floats_.find(parameter);
  return it == floats_.end() ? 0.0f : it->second;
}

std::string Animator::currentStateName(int layer) const {
  if (!controller_ || layer < 0 || layer >= static_cast<int>(layers_.size())) return "";
  const LayerState& ls = layers_[static_cast<std::size_t>(layer)];
  if (ls.state < 0) return "";
  return controller_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(ls.state)].name;
}

float Animator::normalizedTime(int layer) const {
  if (!controller_ || layer < 0 || layer >= static_cast<int>(layers_.size())) return 0.0f;
  const LayerState& ls = layers_[static_cast<std::size_t>(layer)];
  if (ls.state < 0) return 0.0f;
  const float len =
      controller_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(ls.state)].clip->length;
  return ls.passes + ls.time / len;
}

void Animator::Advance(float dt) {
  if (!controller_) return;
  // Keep the controller alive while handlers run (one may swap it).
  const std::shared_ptr<const AnimatorController> ctrl = controller_;
  std::vector<std::string> fired;
  for (std::size_t l = 0; l < layers_.size(); ++l) {
    LayerState& ls = layers_[l];
    const auto& layer = ctrl->layers[l];
    float remaining = dt;  // frame seconds still to play
    for (int pass = 0; pass < kMaxPassesPerAdvance && ls.state >= 0 && !ls.finished && remaining > 0.0f; ++pass) {
      const auto& st = layer.states[static_cast<std::size_t>(ls.state)];
      const AnimationClip& clip = *st.clip;
      const float rate = speed_ * st.speed * (st.speedParameter.empty() ? 1.0f : GetFloat(st.speedParameter));
      if (!(rate > 0.0f)) break;  // stopped (or played backwards, which no state does)
      const float end = ls.time + remaining * rate;
      if (end < clip.length) {
        CollectEvents(clip, ls.time, end, false, fired);
        ls.time = end;
        break;
      }
      // The pass ends within this frame.
      CollectEvents(clip, ls.time, clip.length, true, fired);
      remaining -= (clip.length - ls.time) / rate;
      if (st.loop) {
        ls.time = 0.0f;
        ls.passes += 1.0f;
        continue;
      }
      ls.time = clip.length;
      if (st.next.empty()) {
        ls.finished = true;
        break;
      }
      StartState(static_cast<int>(l), ctrl->FindState(static_cast<int>(l), st.next), 0.0f);
    }
  }
  ApplyPose();
  if (fired.empty()) return;
  const std::vector<Component*> listeners = Snapshot(gameObject());
  // A handler that destroys or hides the object, or stops this animator, ends the delivery:
  // nothing more reaches the object from this frame's part of the clip.
  auto reached = [this](const Component& c) { return isActiveAndEnabled() && !c.IsDestroyed(); };
  for (const std::string& ev : fired) {
    if (!isActiveAndEnabled()) return;
    Broadcast(listeners, "animation event " + ev, reached, [&ev](Component& c) { c.OnAnimationEvent(ev); });
  }
}

Transform* Animator::Bind(const std::string& target) {
  auto it = bindings_.find(target);
  if (it != bindings_.end()) {
    const Binding& b = it->second;
    // NOTE: a destroyed bone's memory goes at the end of its frame; never touch it after Destroy.
    if (!b.bone || b.object.Get()) return b.bone;
    bindings_.erase(it);
  }
  Transform* t = nullptr;
  if (target.empty())
    t = &transform();
  else if (target.find('/') != std::string::npos)
    t = transform().Find(target);
  else
    t = FindDescendant(transform(), target);
  if (t && t->gameObject().IsDestroyed()) t = nullptr;  // a path may still lead to one
  bindings_.emplace(target, Binding{t, t ? ObjectRef(t->gameObject()) : ObjectRef()});
  return t;
}

void Animator::ApplyPose() {
  const std::shared_ptr<const AnimatorController> ctrl = controller_;
  for (std::size_t l = 0; l < layers_.size(); ++l) {
    const LayerState& ls = layers_[l];
    if (ls.state < 0) continue;
    const AnimationClip& clip = *ctrl->layers[l].states[static_cast<std::size_t>(ls.state)].clip;
    for (const AnimationClip::Curve& c : clip.curves) {
      Transform* t = Bind(c.target);
      if (!t) continue;
      switch (c.property) {
        case AnimationClip::Property::Position:
          t->SetLocalPosition(AnimationClip::SampleVector(c, ls.time));
          break;
        case AnimationClip::Property::Rotation:
          t->SetLocalRotation(AnimationClip::SampleRotation(c, ls.time));
          break;
        case AnimationClip::Property::Scale:
          t->SetLocalScale(AnimationClip::SampleVector(c, ls.time));
          break;
        case AnimationClip::Property::Active: {
          const bool on = AnimationClip::SampleActive(c, ls.time);
          if (t->gameObject().activeSelf() != on) t->gameObject().SetActive(on);
          break;
        }
      }
    }
  }
}

}  // namespace engine
