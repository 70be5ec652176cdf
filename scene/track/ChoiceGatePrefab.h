#pragma once
// "ChoiceGate" and "QuizGate": a green and a red gate spanning the road, labels legible from the
// follow camera, an entry trigger in front.
#include "scene/track/TrackKit.h"

namespace track_prefab {

/// Gates stand in a group this much larger than the controllers' layout units, so the pair spans
/// the runner's whole lane (about -4.85 .. 4.85).
constexpr float kGateGroupScale = 1.7f;
/// The entry trigger lies this far before the gates.
constexpr float kEntryDistance = 7.0f;

GameObject* BuildChoiceGate(World& w, const TrackKit& kit, Transform* parent);
GameObject* BuildQuizGate(World& w, const TrackKit& kit, Transform* parent);

}  // namespace track_prefab
