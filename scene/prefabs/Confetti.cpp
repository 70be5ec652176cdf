/*
 * Configures a one-shot particle system on a new node and returns it unplayed, so the caller
 * decides when it fires.
 */
#include "scene/prefabs/Confetti.h"

#include "engine/render/ParticleSystem.h"

using namespace engine;

namespace prefab {

ParticleSystem* Confetti(World& w, Transform* parent, Vector3 pos) {
  GameObject* g = Make(w, "Confetti", parent, pos);
  auto* ps = g->AddComponent<ParticleSystem>();
  ps->renderMode = ParticleSystem::RenderMode::Confetti;
  ps->shape = ParticleSystem::Shape::Hemisphere;
  ps->radius = 0.6f;
  ps->startSpeed = {5.0f, 9.0f};
  ps->startLifetime = {1.8f, 2.6f};
  ps->startSize = {0.22f, 0.32f};
  // The range straddles zero, so pieces tumble both ways.
  ps->angularVelocity = {-540.0f, 540.0f};
  ps->gravityModifier = 0.55f;
  ps->drag = 1.2f;
  ps->fadeOut = 0.25f;
  // The burst sits at time 0: the pieces appear as soon as the system plays.
  ps->bursts = {{0.0f, 90}};
  ps->startColors = {Color::Hex(0xFF4D6D), Color::Hex(0xFFD23F), Color::Hex(0x3BCEAC),
                     Color::Hex(0x5E9BFF), Color::Hex(0xB36BFF), Color::Hex(0xFF8C42)};
  return ps;
}

}  // namespace prefab
