#pragma once
// The sound check (`courtdash --sound-check`): builds the sound manager with the game's sounds
// and plays every WhichSound once, one after the other, then asks the program to quit. A series
// plays each of the clips it sounds, in order.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Coroutine.h"
#include "sdk/sound/SoundItem.h"
#include "sdk/sound/WhichSound.h"

namespace engine {
class World;
}

namespace KiteSDK {

class SoundCheck : public engine::Component {
 public:
  /// What the check plays of one sound.
  struct Entry {
    WhichSound sound;
    int clip;        // index in the series; 0 for a single sound
    double seconds;  // clip length
    float peak;      // largest sample magnitude, 0..1
    double rms;      // root mean square of the samples
  };

  /// Every clip the check plays, in playing order, for `items`.
  static std::vector<Entry> Survey(const std::vector<SoundItem>& items);
  /// Adds a "Sound" object with the SoundManager (the game's sounds) and the check to `world`.
  static SoundCheck& Build(engine::World& world, bool quitWhenDone = true);

  std::string TypeName() const override { return "SoundCheck"; }
  void Start() override;

  bool quitWhenDone = true;
  /// Entries played so far; `finished` once all were.
  const std::vector<Entry>& played() const { return played_; }
  bool finished() const { return finished_; }

 private:
  engine::Routine PlayAll();
  std::vector<Entry> played_;
  bool finished_ = false;
};

}  // namespace KiteSDK
