/*
 * Sets up a looping stretched-particle emitter on a node ahead of the parent and returns it
 * unplayed.
 */
#include "scene/prefabs/SpeedLines.h"

using namespace engine;

namespace prefab {

ParticleSystem* SpeedLines(World& w, const char* name, Transform* parent, float rate) {
  GameObject* g = Make(w, name, parent, {0, 2.0f, 14.0f});
  auto* sl = g->AddComponent<ParticleSystem>();
  sl->renderMode = ParticleSystem::RenderMode::Stretched;
  sl->shape = ParticleSystem::Shape::Box;
  sl->boxSize = {12, 5, 2};
  // Negative speeds send the streaks back: 20 x 0.5 = 10 units at least, 26 x 0.7 = 18.2 at most.
  sl->startSpeed = {-26.0f, -20.0f};
  sl->startLifetime = {0.5f, 0.7f};
  sl->startSize = {0.04f, 0.06f};
  sl->lengthScale = 10.0f;
  sl->velocityScale = 0.06f;
  sl->fadeIn = 0.2f;
  sl->fadeOut = 0.4f;
  sl->looping = true;
  sl->rateOverTime = rate;
  return sl;
}

}  // namespace prefab
