#pragma once
#include "engine/scene/WorldSystem.h"

namespace engine {

/// Keeps the mixer's voices moving in a world without an audio device (headless runs): every
/// frame they advance by the real frame time, so clips end and loop as they would out loud.
/// Stops every voice when the world goes, so no sound outlives its scene.
class AudioSystem : public WorldSystem {
 public:
  ~AudioSystem() override;
  void LateFrame() override;
};

}  // namespace engine
