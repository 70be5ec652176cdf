/*
 * Recolours and rescales the dots each frame from the data model's level states and level counter,
 * keeping nothing between frames.
 */
#include "scene/level/RoadMapStrip.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "sdk/data/DataModel.h"

void RoadMapStrip::Update() {
  const auto& states = KiteSDK::DataModel::RoadMapStates().Value();
  // The second modulo keeps the slot in 0 to 9 for a negative counter: -3 gives 7, and 23 gives 3.
  const int current = ((KiteSDK::DataModel::CurrentLevel().Value() % 10) + 10) % 10;
  for (std::size_t i = 0; i < dots.size(); ++i) {
    engine::Image* dot = dots[i].Get();
    if (!dot) continue;
    // A slot without a stored state gets -1, which matches neither colour test below.
    const int state = i < states.size() ? states[i] : -1;
    engine::Color c = engine::Color::Hex(0xB9C2D6);
    // Slots past the current level belong to the previous block until they are played again.
    if (static_cast<int>(i) < current && state == 1) c = engine::Color::Hex(0x35D06E);
    if (static_cast<int>(i) < current && state == 0) c = engine::Color::Hex(0xFF4D5E);
    if (static_cast<int>(i) == current) c = i == 9 ? engine::Color::Hex(0xFFC21A) : engine::Color::white();
    dot->SetColor(c);
    const float s = static_cast<int>(i) == current ? 1.35f : 1.0f;
    dot->transform().SetLocalScale({s, s, 1.0f});
  }
}
