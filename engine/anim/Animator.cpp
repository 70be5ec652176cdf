#include "engine/anim/Animator.h"

#include <bit>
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
  // The bones keep the last pose, as if it had been written when it was made.
  PayAll();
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
  Rebind();  // what the old controller posed is written first
  controller_ = std::move(controller);
  floats_.clear();
  if (controller_)
    for (const auto& [k, v] : controller_->parameters) floats_[k] = v;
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
  WritePose();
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

void Animator::Rebind() {
  PayAll();
  ++rebinds_;
  slots_.clear();
  slotOf_.clear();
  bound_.clear();
  posed_.clear();
  posedMask_.clear();
}

Transform* Animator::Bone(std::uint32_t slot) {
  Slot& sl = slots_[slot];
  if (sl.lookedFor) return sl.bone;
  sl.lookedFor = true;
  Transform* t = nullptr;
  if (sl.target.empty())
    t = &transform();
  else if (sl.target.find('/') != std::string::npos)
    t = transform().Find(sl.target);
  else
    t = FindDescendant(transform(), sl.target);
  if (t && t->gameObject().IsDestroyed()) t = nullptr;  // a path may still lead to one
  sl.bone = t;
  sl.object = t ? ObjectRef(t->gameObject()) : ObjectRef();
  return t;
}

void Animator::LetGoOfDestroyedBones() {
  // NOTE: a destroyed bone's memory goes at the end of its frame; never touch it after Destroy
  // unless it still owes a pose (then it is still here: ForgetPose comes before its memory goes).
  const std::uint64_t destroys = world().destroyCount();
  if (destroys == destroysSeen_) return;
  destroysSeen_ = destroys;
  for (Slot& sl : slots_) {
    if (!sl.bone || sl.object.Get()) continue;
    if (sl.owed) sl.bone->SettlePose();
    sl.bone = nullptr;
    sl.lookedFor = false;  // one that took its name is found at its next use
  }
}

Animator::BoundClip& Animator::Bound(int layer, int state) {
  if (bound_.size() < layers_.size()) bound_.resize(layers_.size());
  auto& states = bound_[static_cast<std::size_t>(layer)];
  const auto& st = controller_->layers[static_cast<std::size_t>(layer)].states;
  if (states.size() < st.size()) states.resize(st.size());
  std::unique_ptr<BoundClip>& b = states[static_cast<std::size_t>(state)];
  if (b) return *b;
  b = std::make_unique<BoundClip>();
  const AnimationClip& clip = *st[static_cast<std::size_t>(state)].clip;
  b->clip = &clip;
  if (system_) {
    b->samples = system_->SamplesOf(st[static_cast<std::size_t>(state)].clip);
    b->shared = true;
  }
  for (const AnimationClip::Curve& c : clip.curves) {
    auto [it, added] = slotOf_.try_emplace(c.target, static_cast<std::uint32_t>(slots_.size()));
    if (added) {
      slots_.emplace_back();
      slots_.back().target = c.target;
    }
    b->curveSlot.push_back(it->second);
    if (c.property == AnimationClip::Property::Active) b->hasActive = true;
  }
  b->hint.assign(clip.curves.size(), 0);
  const std::size_t n = slots_.size();
  b->boneStart.assign(n + 1, 0);
  b->boneMask.assign(n, 0);
  for (std::size_t i = 0; i < clip.curves.size(); ++i) {
    if (clip.curves[i].property == AnimationClip::Property::Active) continue;
    ++b->boneStart[b->curveSlot[i] + 1];
    b->boneMask[b->curveSlot[i]] |= static_cast<std::uint8_t>(1u << static_cast<unsigned>(clip.curves[i].property));
  }
  for (std::size_t i = 0; i < n; ++i) b->boneStart[i + 1] += b->boneStart[i];
  b->byBone.resize(b->boneStart[n]);
  std::vector<std::uint32_t> next(b->boneStart.begin(), b->boneStart.end() - 1);
  for (std::size_t i = 0; i < clip.curves.size(); ++i)
    if (clip.curves[i].property != AnimationClip::Property::Active)
      b->byBone[next[b->curveSlot[i]]++] = static_cast<std::uint32_t>(i);
  return *b;
}

namespace {
void WriteCurve(Transform& t, const AnimationClip::Curve& c, float time, std::uint32_t& hint,
                AnimationSystem::CurveSample* shared) {
  if (shared && c.property != AnimationClip::Property::Active) {
    if (!shared->filled || std::bit_cast<std::uint32_t>(shared->time) != std::bit_cast<std::uint32_t>(time)) {
      if (c.property == AnimationClip::Property::Rotation)
        shared->rotation = AnimationClip::SampleLocalRotation(c, time, hint);
      else
        shared->vector = AnimationClip::SampleVector(c, time, hint);
      shared->time = time;
      shared->filled = true;
    }
    if (c.property == AnimationClip::Property::Rotation)
      t.SetNormalizedLocalRotation(shared->rotation);
    else if (c.property == AnimationClip::Property::Position)
      t.SetLocalPosition(shared->vector);
    else
      t.SetLocalScale(shared->vector);
    return;
  }
  switch (c.property) {
    case AnimationClip::Property::Position:
      t.SetLocalPosition(AnimationClip::SampleVector(c, time, hint));
      break;
    case AnimationClip::Property::Rotation:
      t.SetNormalizedLocalRotation(AnimationClip::SampleLocalRotation(c, time, hint));
      break;
    case AnimationClip::Property::Scale:
      t.SetLocalScale(AnimationClip::SampleVector(c, time, hint));
      break;
    case AnimationClip::Property::Active:
      break;  // switched when the frame is posed, never owed
  }
}
}  // namespace

void Animator::WritePose() {
  LetGoOfDestroyedBones();
  const std::size_t layerCount = layers_.size();
  // Bind this frame's clips and look at their switches: one that changes an object's state runs
  // its callbacks at once, so that frame is written whole, in curve order, as it always was.
  bool switches = false;
  std::vector<BoundClip*> clips(layerCount, nullptr);
  for (std::size_t l = 0; l < layerCount; ++l) {
    const LayerState& ls = layers_[l];
    if (ls.state < 0) continue;
    BoundClip& b = Bound(static_cast<int>(l), ls.state);
    clips[l] = &b;
    for (std::size_t i = 0; b.hasActive && i < b.clip->curves.size(); ++i) {
      const AnimationClip::Curve& c = b.clip->curves[i];
      if (c.property != AnimationClip::Property::Active) continue;
      Transform* t = Bone(b.curveSlot[i]);
      if (t && t->gameObject().activeSelf() != AnimationClip::SampleActive(c, ls.time, b.hint[i])) switches = true;
    }
  }
  if (switches) {
    PayAll();
    // A switch's callback that swaps the controller or rebinds ends this frame's pose: the
    // clips bound here are gone with the old bindings.
    const std::uint64_t rebinds = rebinds_;
    for (std::size_t l = 0; l < layerCount && l < layers_.size(); ++l) {
      BoundClip* b = clips[l];
      if (!b) continue;
      const float time = layers_[l].time;
      for (std::size_t i = 0; i < b->clip->curves.size() && rebinds == rebinds_; ++i) {
        const AnimationClip::Curve& c = b->clip->curves[i];
        Transform* t = Bone(b->curveSlot[i]);
        if (!t) continue;
        if (c.property != AnimationClip::Property::Active) {
          WriteCurve(*t, c, time, b->hint[i], Shared(*b, i));
          continue;
        }
        const bool on = AnimationClip::SampleActive(c, time, b->hint[i]);
        if (t->gameObject().activeSelf() != on) t->gameObject().SetActive(on);
      }
    }
    return;
  }
  // Owe this frame's pose. A bone still owed an earlier one keeps waiting when this pose writes
  // all it would have (the common case: the same states); otherwise the earlier one is paid.
  bool sameStates = posed_.size() == layerCount;
  for (std::size_t l = 0; sameStates && l < layerCount; ++l) sameStates = posed_[l].state == layers_[l].state;
  const std::size_t n = slots_.size();
  if (!sameStates || posedMask_.size() != n) {
    std::vector<std::uint8_t> mask(n, 0);
    for (const BoundClip* b : clips)
      if (b)
        for (std::size_t i = 0; i < b->boneMask.size(); ++i) mask[i] |= b->boneMask[i];
    for (std::size_t i = 0; i < posedMask_.size(); ++i)
      if (slots_[i].owed && (posedMask_[i] & ~mask[i])) slots_[i].bone->SettlePose();
    posedMask_ = std::move(mask);
  }
  posed_.resize(layerCount);
  for (std::size_t l = 0; l < layerCount; ++l) posed_[l] = {layers_[l].state, layers_[l].time};
  for (std::size_t i = 0; i < n; ++i) {
    Slot& sl = slots_[i];
    if (!posedMask_[i] || sl.owed) continue;
    Transform* t = Bone(static_cast<std::uint32_t>(i));
    if (!t) continue;
    t->OwePose(*this, static_cast<std::uint32_t>(i));
    sl.owed = true;
  }
}

AnimationSystem::CurveSample* Animator::Shared(const BoundClip& b, std::size_t curve) const {
  return b.shared && system_ ? &system_->sample(b.samples + static_cast<std::uint32_t>(curve)) : nullptr;
}

void Animator::PayPose(Transform& t) {
  const std::uint32_t slot = t.owedSlot();
  slots_[slot].owed = false;
  for (std::size_t l = 0; l < posed_.size(); ++l) {
    const Posed& p = posed_[l];
    if (p.state < 0) continue;
    BoundClip& b = *bound_[l][static_cast<std::size_t>(p.state)];
    if (slot + 1 >= b.boneStart.size()) continue;
    for (std::uint32_t k = b.boneStart[slot]; k < b.boneStart[slot + 1]; ++k) {
      const std::uint32_t i = b.byBone[k];
      WriteCurve(t, b.clip->curves[i], p.time, b.hint[i], Shared(b, i));
    }
  }
}

void Animator::ForgetPose(Transform& t) {
  Slot& sl = slots_[t.owedSlot()];
  sl.owed = false;
  sl.bone = nullptr;
  sl.lookedFor = false;
}

void Animator::PayAll() {
  for (Slot& sl : slots_)
    if (sl.owed) sl.bone->SettlePose();
}

}  // namespace engine
