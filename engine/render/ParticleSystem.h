#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {

/// Particles simulated on the CPU in world space (so they stay behind a moving emitter), in game
/// time. Covers the effects the game needs: bursts (confetti, a dust puff) and continuous emitters
/// (speed lines). Headless runs simulate the same particles; only drawing is skipped. Its random
/// draws come from its own generator so effects never shift the game's random sequence.
class ParticleSystem : public Component {
 public:
  enum class RenderMode {
    Billboard,  // round soft sprites facing the camera (dust, sparkles)
    Stretched,  // streaks along the velocity (speed lines)
    Confetti    // flat paper rectangles tumbling in 3D
  };
  enum class Shape { Sphere, Hemisphere, Cone, Box };
  struct Range {
    float min = 1.0f, max = 1.0f;
  };
  struct Burst {
    float time = 0.0f;  // seconds after Play
    int count = 10;
  };
  struct Particle {
    Vector3 position, velocity, spinAxis;
    float age = 0, lifetime = 1, size = 1, rotation = 0, angularVelocity = 0;
    Color color;
  };

  std::string TypeName() const override { return "ParticleSystem"; }

  // --- Main ---
  float duration = 1.0f;  // seconds of one emission cycle
  bool looping = false;
  bool playOnAwake = false;
  Range startLifetime{1.0f, 1.0f};
  Range startSpeed{5.0f, 5.0f};
  Range startSize{0.2f, 0.2f};
  Range startRotation{0.0f, 360.0f};               // degrees
  Range angularVelocity{0.0f, 0.0f};               // degrees per second
  std::vector<Color> startColors{Color::white()};  // each particle takes one at random
  float gravityModifier = 0.0f;                    // times 9.81 units/s^2 downwards
  float drag = 0.0f;                               // fraction of speed lost per second
  int maxParticles = 1000;
  // --- Emission ---
  float rateOverTime = 0.0f;  // particles per second while emitting
  std::vector<Burst> bursts;
  // --- Shape (in the object's space at the moment of emission) ---
  Shape shape = Shape::Sphere;
  float radius = 0.5f;
  float coneAngle = 25.0f;  // degrees around the object's forward
  Vector3 boxSize{1, 1, 1};
  // --- Over the lifetime ---
  float endSizeMultiplier = 1.0f;  // size grows (or shrinks) linearly to this at the end
  float fadeIn = 0.0f;             // share of the lifetime spent fading in
  float fadeOut = 0.3f;            // share of the lifetime spent fading out
  // --- Look ---
  RenderMode renderMode = RenderMode::Billboard;
  float lengthScale = 1.0f;     // streak length in sizes (Stretched)
  float velocityScale = 0.08f;  // extra streak length per unit of speed (Stretched)
  Vector2 confettiAspect{1.0f, 0.55f};
  bool additive = false;

  void Play();
  /// Stops emitting; with `clear` the living particles vanish too.
  void Stop(bool clear = false);
  void Clear() { particles_.clear(); }
  /// Stop, clear and play again from the start.
  void Restart();
  void Emit(int count);

  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return emitting_; }
  bool isAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  /// Alpha of a particle now (its colour's alpha times the fades).
  float AlphaOf(const Particle& p) const;
  float SizeOf(const Particle& p) const;

  /// Advances `dt` seconds (the render system calls it every frame with the game's frame time).
  void Simulate(float dt);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  float Random01();
  float Pick(Range r) { return r.min + (r.max - r.min) * Random01(); }
  void EmitOne();

  std::vector<Particle> particles_;
  bool playing_ = false;
  bool emitting_ = false;
  float time_ = 0.0f;      // seconds into the current cycle
  float emitDebt_ = 0.0f;  // fractional particles owed by rateOverTime
  std::size_t nextBurst_ = 0;
  std::uint64_t rng_ = 0x9E3779B97F4A7C15ull;
};

}  // namespace engine
