/*
 * Adds a light to its world's RenderSystem on enable; a missing system is tolerated on disable.
 */
#include "engine/render/Light.h"

#include "engine/render/RenderSystem.h"
#include "engine/scene/World.h"

namespace engine {

void Light::OnEnable() { world().GetSystem<RenderSystem>().Add(*this); }
void Light::OnDisable() {
  if (auto* rs = world().FindSystem<RenderSystem>()) rs->Remove(*this);
}

}  // namespace engine
