/*
 * Stops and replays its object's particle effect whenever the object is enabled.
 */
#include "scene/track/ParticleOnShow.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"

void ParticleOnShow::OnEnable() {
  if (auto* p = GetComponent<engine::ParticleSystem>()) {
    p->Stop(true);
    p->Play();
  }
}
