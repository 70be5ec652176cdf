/*
 * Turns clip JSON into curves and events, then samples those curves at a given time. FromJson
 * enforces the ranges and key order that sampling relies on, so the samplers do not check the keys
 * again: they expect at least one, in ascending time. Rotation curves get a further pass,
 * PrepareRotations, whose spans let SampleLocalRotation skip work that would be the same every
 * frame. The plain samplers search by bisection, the others start from a hint the caller keeps;
 * both hold the end values outside the keys.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/anim/detail/JsonRead.h"
#include "engine/math/Mathf.h"

namespace engine {
using namespace anim_detail;

namespace {
// Far above any authored clip; a clip beyond them costs seconds per frame to play.
constexpr double kMaxLength = 3600.0;  // seconds
constexpr std::size_t kMaxCurves = 1024;
constexpr std::size_t kMaxKeys = 10000;  // per curve
constexpr std::size_t kMaxEvents = 1024;

AnimationClip::Property ParseProperty(const std::string& s, std::string_view source, const std::string& where) {
  if (s == "position") return AnimationClip::Property::Position;
  if (s == "rotation") return AnimationClip::Property::Rotation;
  if (s == "scale") return AnimationClip::Property::Scale;
  if (s == "active") return AnimationClip::Property::Active;
  Fail(source, where, "property \"" + s + "\" is none of position, rotation, scale, active");
}
}  // namespace

AnimationClip AnimationClip::FromJson(std::string_view text, std::string_view source) {
  const json doc = Parse(text, source);
  AnimationClip clip;
  clip.name = String(Need(doc, "name", source, "clip"), source, "name");
  clip.source = std::string(source);
  const std::string here = "clip \"" + clip.name + "\"";
  clip.rig = Optional<std::string>(doc, "rig", "", source, here);
  // Read before the curves and events, whose times are checked against it.
  clip.length = Number(Need(doc, "length", source, here), source, here + ".length", -kMaxLength, kMaxLength);
  // Negated so that a NaN would be refused as well. Animator divides by the length to get its
  // normalized time, so zero must not get through.
  if (!(clip.length > 0.0f)) Fail(source, here, "length must be more than 0 seconds");
  clip.loop = Optional<bool>(doc, "loop", false, source, here);

  if (doc.contains("curves")) {
    const json& curves = doc.at("curves");
    NeedList(curves, 0, kMaxCurves, "curve", "curves", source, here + ".curves");
    for (std::size_t i = 0; i < curves.size(); ++i) {
      const json& c = curves[i];
      const std::string where = here + ".curves[" + std::to_string(i) + "]";
      Curve curve;
      curve.target = String(Need(c, "target", source, where), source, where + ".target");
      curve.property = ParseProperty(String(Need(c, "property", source, where), source, where), source, where);
      const json& keys = Need(c, "keys", source, where);
      NeedList(keys, 1, kMaxKeys, "key", "keys", source, where + ".keys");
      // Entries per key: the time plus one number for the active flag, or the time plus x, y and
      // z.
      const std::size_t width = curve.property == Property::Active ? 2 : 4;
      // Below any allowed time, so a first key at 0 passes the rising test.
      float last = -1.0f;
      for (std::size_t k = 0; k < keys.size(); ++k) {
        const json& key = keys[k];
        const std::string kw = where + ".keys[" + std::to_string(k) + "]";
        if (!key.is_array() || key.size() != width)
          Fail(source, kw, width == 2 ? "expected [time, 0 or 1]" : "expected [time, x, y, z]");
        Key out;
        out.time = Number(key[0], source, kw);
        if (out.time < 0.0f || out.time > clip.length) Fail(source, kw, "time outside the clip");
        // Equal times are refused too: the samplers divide by the gap between neighbouring keys,
        // which must not be zero.
        if (out.time <= last) Fail(source, kw, "key times must rise");
        last = out.time;
        if (width == 2)
          out.value.x = Number(key[1], source, kw);
        else
          out.value = {Number(key[1], source, kw), Number(key[2], source, kw), Number(key[3], source, kw)};
        // The Euler angles are converted once here; sampling then works on quaternions and never
        // goes back to the degrees.
        if (curve.property == Property::Rotation) out.rotation = Quaternion::Euler(out.value);
        curve.keys.push_back(out);
      }
      // Has to wait for the whole key list, because a span also looks at the key after its own.
      if (curve.property == Property::Rotation) PrepareRotations(curve);
      clip.curves.push_back(std::move(curve));
    }
  }
  if (doc.contains("events")) {
    const json& events = doc.at("events");
    NeedList(events, 0, kMaxEvents, "event", "events", source, here + ".events");
    for (std::size_t i = 0; i < events.size(); ++i) {
      const std::string where = here + ".events[" + std::to_string(i) + "]";
      Event e;
      e.time = Number(Need(events[i], "time", source, where), source, where + ".time");
      e.name = String(Need(events[i], "name", source, where), source, where + ".name");
      if (e.time < 0.0f || e.time > clip.length) Fail(source, where, "time outside the clip");
      if (e.name.empty()) Fail(source, where, "an event needs a name");
      clip.events.push_back(std::move(e));
    }
    // Animator stops collecting at the first event past its range, so the list must be in time
    // order. The sort is stable, so events at the same time fire in the order the file gives them.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
  }
  return clip;
}

namespace {
// Index of the last key at or before `time` (keys are ascending and non-empty).
std::size_t KeyBefore(const std::vector<AnimationClip::Key>& keys, float time) {
  // Finds the first key later than the time and steps back one. With keys at 0, 1 and 2, a time of
  // 1 lands on the key at 2 and gives index 1. A time before the first key gives 0.
  auto it =
      std::upper_bound(keys.begin(), keys.end(), time, [](float t, const AnimationClip::Key& k) { return t < k.time; });
  return it == keys.begin() ? 0 : static_cast<std::size_t>(it - keys.begin()) - 1;
}

// The same index, looked for first at `hint` and the key after it (a clip played forward moves
// on by at most a key or so a frame), and kept in `hint`.
std::size_t KeyBefore(const std::vector<AnimationClip::Key>& keys, float time, std::uint32_t& hint) {
  const std::size_t n = keys.size();
  // Tries the hint and the key after it. A hint past the end skips the loop and falls through to
  // the bisection, and the sum is done in size_t so the largest 32-bit hint cannot wrap to 0.
  for (std::size_t i = hint; i < n && i <= std::size_t{hint} + 1; ++i) {
    if (keys[i].time <= time && (i + 1 == n || time < keys[i + 1].time)) {
      hint = static_cast<std::uint32_t>(i);
      return i;
    }
  }
  const std::size_t i = KeyBefore(keys, time);
  hint = static_cast<std::uint32_t>(i);
  return i;
}
}  // namespace

// Rebuilds the spans from scratch, so it can be called again after the keys change. It must be:
// SampleLocalRotation compares sizes alone and would go on using old spans for a key edited in
// place.
void AnimationClip::PrepareRotations(Curve& c) {
  c.spans.assign(c.keys.size(), RotationSpan{});
  for (std::size_t i = 0; i < c.keys.size(); ++i) {
    RotationSpan& span = c.spans[i];
    const Quaternion& a = c.keys[i].rotation;
    span.atKey = a.Normalized();
    // The last key has no successor, so its arc stays at the default; sampling returns atKey from
    // that time on and does not read it.
    if (i + 1 == c.keys.size()) continue;
    const Quaternion& b = c.keys[i + 1].rotation;
    span.arc = SlerpArc::Between(a, b);
    // Between two equal keys Slerp takes its nearly-parallel branch, a + (a - a) t normalised,
    // whose value does not depend on t (a - a is +0 for every finite a): it is the same for any
    // time between them, so it is worked out here once.
    if (std::memcmp(&a, &b, sizeof a) == 0 && Quaternion::Dot(a, a) > 0.9995f) {
      span.holdsToNext = true;
      span.held = Quaternion::Slerp(a, b, 0.5f).Normalized();
    }
  }
}

// The two end tests also guarantee that key i + 1 exists below. With keys at 1 s and 3 s, a time
// of 1.5 s gives f = 0.5 / 2 = 0.25, a quarter of the way to the second value.
Vector3 AnimationClip::SampleVector(const Curve& c, float time) {
  const auto& k = c.keys;
  if (time <= k.front().time) return k.front().value;
  if (time >= k.back().time) return k.back().value;
  const std::size_t i = KeyBefore(k, time);
  const float f = (time - k[i].time) / (k[i + 1].time - k[i].time);
  return Vector3::LerpUnclamped(k[i].value, k[i + 1].value, f);
}

Quaternion AnimationClip::SampleRotation(const Curve& c, float time) {
  const auto& k = c.keys;
  if (time <= k.front().time) return k.front().rotation;
  if (time >= k.back().time) return k.back().rotation;
  const std::size_t i = KeyBefore(k, time);
  const float f = (time - k[i].time) / (k[i + 1].time - k[i].time);
  return Quaternion::Slerp(k[i].rotation, k[i + 1].rotation, f);
}

// Holds each key's value until the next key's time; before the first key it gives the first key's
// value.
bool AnimationClip::SampleActive(const Curve& c, float time) { return c.keys[KeyBefore(c.keys, time)].value.x != 0.0f; }

}  // namespace engine

namespace engine {

Vector3 AnimationClip::SampleVector(const Curve& c, float time, std::uint32_t& hint) {
  const auto& k = c.keys;
  if (time <= k.front().time) return k.front().value;
  if (time >= k.back().time) return k.back().value;
  const std::size_t i = KeyBefore(k, time, hint);
  const float f = (time - k[i].time) / (k[i + 1].time - k[i].time);
  return Vector3::LerpUnclamped(k[i].value, k[i + 1].value, f);
}

Quaternion AnimationClip::SampleLocalRotation(const Curve& c, float time, std::uint32_t& hint) {
  const auto& k = c.keys;
  // Curves without a span per key, such as ones built in code and not prepared, are sampled from
  // the keys and normalised on every call.
  if (c.spans.size() != k.size()) {
    if (time <= k.front().time || time >= k.back().time) return SampleRotation(c, time).Normalized();
    const std::size_t i = KeyBefore(k, time, hint);
    const float f = (time - k[i].time) / (k[i + 1].time - k[i].time);
    return Quaternion::Slerp(k[i].rotation, k[i + 1].rotation, f).Normalized();
  }
  if (time <= k.front().time) return c.spans.front().atKey;
  if (time >= k.back().time) return c.spans.back().atKey;
  const std::size_t i = KeyBefore(k, time, hint);
  const RotationSpan& span = c.spans[i];
  // Tested before the fraction is worked out, since the held rotation does not depend on it.
  if (span.holdsToNext) return span.held;
  const float f = (time - k[i].time) / (k[i + 1].time - k[i].time);
  // Quaternion::Slerp(k[i].rotation, k[i + 1].rotation, f), on the arc worked out once.
  return span.arc.At(Mathf::Clamp01(f)).Normalized();
}

bool AnimationClip::SampleActive(const Curve& c, float time, std::uint32_t& hint) {
  return c.keys[KeyBefore(c.keys, time, hint)].value.x != 0.0f;
}

}  // namespace engine
