#include "scene/examples/ParticlesExample.h"

#include "engine/render/Camera.h"
#include "engine/render/MeshFactory.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "scene/examples/ExampleKit.h"
#include "scene/examples/ProbeSheet.h"

using namespace engine;
using namespace example_kit;

void ParticlesExample::Build(World& w) {
  Sun(w);
  Floor(w);
  camera_ = LookAt(w, {0, 2.5f, -8}, {0, 2.0f, 0});
  Solid(w, "Pedestal", nullptr, MeshFactory::Cylinder(), Color::Hex(0x2F6BFF), {0, 0.25f, 0}, {1.4f, 0.25f, 1.4f});
  GameObject* g = Make(w, "Fountain", nullptr, {0, 0.5f, 0});
  g->transform().SetLocalEulerAngles({-90, 0, 0});  // the cone points up
  auto* ps = g->AddComponent<ParticleSystem>();
  ps->shape = ParticleSystem::Shape::Cone;
  ps->coneAngle = 12.0f;
  ps->radius = 0.2f;
  ps->startSpeed = {5.5f, 7.0f};
  ps->startLifetime = {1.2f, 1.6f};
  ps->startSize = {0.25f, 0.35f};
  ps->endSizeMultiplier = 1.6f;
  ps->gravityModifier = 0.5f;
  ps->drag = 0.3f;
  ps->fadeOut = 0.35f;
  ps->startColors = {Color::Hex(0x2BD36B), Color::Hex(0x3BE07A)};
  ps->rateOverTime = 160.0f;
  ps->looping = true;
  ps->duration = 1.0f;
  ps->maxParticles = 400;
  ps->Play();
  // Two seconds run ahead: the fountain is at its steady height from the first frame, so the
  // picture does not depend on how many frames ran before it.
  for (int i = 0; i < 120; ++i) ps->Simulate(1.0f / 60.0f);
  fountain_ = ps;
}

void ParticlesExample::AddProbes(ProbeSheet& sheet) const {
  // The column above the pedestal is always full of particles (the fountain starts warm); a
  // wide rectangle, as single particles come and go (72-93% green in eight runs).
  sheet.RegionAround("fountain column", {0, 1.8f, 0}, 40.0f, "green", 0.3f);
  for (float x : {-0.5f, 0.0f, 0.5f}) sheet.Point("pedestal " + std::to_string(x), {x, 0.25f, -0.7f}, "blue");
}

std::vector<std::pair<std::string, bool>> ParticlesExample::Facts() const {
  const ParticleSystem* ps = fountain_.Get();
  const int n = ps ? ps->particleCount() : 0;
  return {{"particles are alive while it plays", n > 100}, {"no more than its maximum", n <= 400}};
}
