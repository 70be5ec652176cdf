#pragma once
// Plays the game's short sound effects by identifier, behind the player's sound switch
// (DataModel::IsSoundOpen). A single sound restarts on every play; a series plays its clips in
// turn, drops requests that come within its gap, and starts over after a pause. The gap and the
// pause are frame routines in game time, so slow motion stretches them.
#include <optional>
#include <vector>

#include "engine/scene/Component.h"
#include "sdk/sound/SoundItem.h"
#include "sdk/sound/WhichSound.h"

namespace KiteSDK {

class SoundManager : public engine::Component {
 public:
  /// The one manager; a second one destroys its own object when it wakes.
  static inline SoundManager* instance = nullptr;

  /// `sounds` are the authored items; they must be set before the manager wakes, and the list
  /// must not grow or shrink afterwards (the manager keeps pointers into it).
  explicit SoundManager(std::vector<SoundItem> sounds = {}) : Sounds(std::move(sounds)) {}
  std::string TypeName() const override { return "SoundManager"; }

  std::vector<SoundItem> Sounds;
  SoundItem* selectedSound = nullptr;      // the single sound played last
  SoundItem* seridekiSoundItem = nullptr;  // the series item played last
  bool birisiSeride = false;               // cleared at Init; not read
  bool seridekiMusaitMi = false;           // cleared at Init; not read

  void Awake() override;
  void OnDestroy() override;

  /// Creates one source per single sound and per series clip on this object.
  void Init();
  /// Plays a single sound from the start at its own volume when `volume` is -1; any other
  /// `volume` only sets the source's volume and plays nothing.
  void Play(WhichSound sound, float volume = -1.0f);
  /// Plays the next clip of a series unless the last series play's gap has not passed (whatever
  /// series that was). With N >= 2 clips the series plays clips 0 .. N-2 in turn.
  void PlaySeries(WhichSound sound);
  void UIButtonPlayButtonSound() { Play(WhichSound::Button, -1.0f); }
  /// Stops a single sound: `sound`, or the one played last.
  void Stop(std::optional<WhichSound> sound = std::nullopt);
  /// Mute or unmute every single sound's source (series sources are left alone).
  void MuteAll();
  void UnMuteAll();

 private:
  SoundItem* Find(WhichSound sound);
};

}  // namespace KiteSDK
