/*
 * Simulates particles in world space, from emission to death. Play opens an emission cycle;
 * Simulate then emits what the bursts and the rate owe, moves the living particles and removes the
 * expired ones. EmitOne places a new particle through the object's transform, and from then on the
 * object no longer affects it. The random draws share one generator, so adding or reordering a
 * draw changes the particles that follow.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace engine {

void ParticleSystem::Awake() {
  // Mixing in the instance id gives systems with equal settings different patterns.
  rng_ ^= gameObject().instanceId() * 0xD1B54A32D192ED03ull;
  if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() { world().GetSystem<RenderSystem>().Add(*this); }
void ParticleSystem::OnDisable() {
  if (auto* rs = world().FindSystem<RenderSystem>()) rs->Remove(*this);
}

float ParticleSystem::Random01() {
  // xorshift64*
  rng_ ^= rng_ >> 12;
  rng_ ^= rng_ << 25;
  rng_ ^= rng_ >> 27;
  // The top 24 bits fit a float exactly, so the result stays below 1.
  return static_cast<float>((rng_ * 2685821657736338717ull) >> 40) / static_cast<float>(1 << 24);
}

void ParticleSystem::Play() {
  // A one-shot whose last particles are still fading is playing but not emitting, so it does start
  // a new cycle.
  if (playing_ && emitting_) return;  // already playing: carries on
  playing_ = emitting_ = true;
  time_ = 0.0f;
  emitDebt_ = 0.0f;
  nextBurst_ = 0;
  // Simulate walks the bursts with one index and stops at the first not yet due, which needs them
  // in time order.
  std::sort(bursts.begin(), bursts.end(), [](const Burst& a, const Burst& b) { return a.time < b.time; });
}

void ParticleSystem::Stop(bool clear) {
  playing_ = emitting_ = false;
  if (clear) particles_.clear();
}

void ParticleSystem::Restart() {
  Stop(true);
  Play();
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  // At the cap a particle is dropped, not kept for later.
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  Vector3 localPos, localDir;
  float u = Random01(), v = Random01();
  float theta = u * Mathf::PI * 2.0f;
  switch (shape) {
    case Shape::Sphere:
    case Shape::Hemisphere: {
      // A uniform z gives even directions, without crowding at the poles.
      float z = shape == Shape::Sphere ? v * 2.0f - 1.0f : v;
      float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
      // Hemispheres open upwards (y), the way a puff rises from the ground.
      localDir = shape == Shape::Sphere ? Vector3{r * std::cos(theta), r * std::sin(theta), z}
                                        : Vector3{r * std::cos(theta), z, r * std::sin(theta)};
      // The cube root fills the volume evenly: a draw of 0.125 lands at half the radius, which
      // encloses an eighth of the volume.
      localPos = localDir * (radius * std::cbrt(Random01()));
      break;
    }
    case Shape::Cone: {
      float a = coneAngle * Mathf::Deg2Rad * std::sqrt(v);
      localDir = {std::sin(a) * std::cos(theta), std::sin(a) * std::sin(theta), std::cos(a)};
      // The square root does the same for a disc. Sharing theta with the direction makes the cone
      // open outwards.
      float rr = radius * std::sqrt(Random01());
      localPos = {rr * std::cos(theta), rr * std::sin(theta), 0};
      break;
    }
    case Shape::Box:
      localPos = {(u - 0.5f) * boxSize.x, (v - 0.5f) * boxSize.y, (Random01() - 0.5f) * boxSize.z};
      localDir = Vector3::forward();
      break;
  }
  const Transform& t = transform();
  Particle p;
  p.position = t.TransformPoint(localPos);
  p.velocity = t.TransformDirection(localDir).Normalized() * Pick(startSpeed);
  // The floor keeps age / lifetime from dividing by zero.
  p.lifetime = std::max(0.01f, Pick(startLifetime));
  p.size = Pick(startSize);
  p.rotation = Pick(startRotation);
  p.angularVelocity = Pick(angularVelocity);
  p.spinAxis = Vector3{Random01() - 0.5f, Random01() - 0.5f, Random01() - 0.5f}.Normalized();
  if (p.spinAxis.SqrMagnitude() < 0.01f) p.spinAxis = Vector3::up();
  p.color =
      startColors.empty()
          ? Color::white()
          : startColors[std::min(startColors.size() - 1, static_cast<std::size_t>(Random01() * startColors.size()))];
  particles_.push_back(p);
}

float ParticleSystem::AlphaOf(const Particle& p) const {
  float t = p.age / p.lifetime;
  float a = p.color.a;
  if (fadeIn > 0.0f && t < fadeIn) a *= t / fadeIn;
  // With fadeOut 0.3, a particle at 85% of its life keeps half its alpha: 0.15 / 0.3.
  if (fadeOut > 0.0f && t > 1.0f - fadeOut) a *= std::max(0.0f, (1.0f - t) / fadeOut);
  return a;
}

float ParticleSystem::SizeOf(const Particle& p) const {
  return p.size * Mathf::LerpUnclamped(1.0f, endSizeMultiplier, p.age / p.lifetime);
}

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0.0f) return;
  if (emitting_) {
    float end = time_ + dt;
    while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= std::min(end, duration)) {
      Emit(bursts[nextBurst_].count);
      ++nextBurst_;
    }
    emitDebt_ += rateOverTime * dt;
    // The fraction carries over: at 10 per second and a dt of 0.25, this step emits 2 and the next
    // 3.
    int n = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(n);
    Emit(n);
    time_ = end;
    if (time_ >= duration) {
      if (looping) {
        // Keeping the overshoot stops looped cycles from drifting; bursts that fall within it fire
        // on the next step.
        time_ = std::fmod(time_, std::max(0.001f, duration));
        nextBurst_ = 0;
      } else {
        emitting_ = false;
      }
    }
  }
  const Vector3 gravity = Vector3::down() * (9.81f * gravityModifier);
  // Clamped so that strong drag or a long step halts a particle instead of reversing it.
  const float damp = std::max(0.0f, 1.0f - drag * dt);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity = (p.velocity + gravity * dt) * damp;
    p.position += p.velocity * dt;
    p.rotation += p.angularVelocity * dt;
  }
  particles_.erase(
      std::remove_if(particles_.begin(), particles_.end(), [](const Particle& p) { return p.age >= p.lifetime; }),
      particles_.end());
  if (!emitting_ && particles_.empty()) playing_ = false;
}

}  // namespace engine
