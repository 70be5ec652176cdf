#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Coroutine.h"
#include "sdk/sound/WhichSound.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace KiteSDK {

/// One sound as authored: a single clip restarted on every play, or a series of clips played in
/// turn (at most one per gap, starting over after a pause). The sources and the series state are
/// filled in by SoundManager::Init.
struct SoundItem {
  std::string name;  // for the author only
  WhichSound soundName = WhichSound::Bounce;
  std::shared_ptr<engine::AudioClip> sound;                          // the clip of a single sound
  std::vector<std::shared_ptr<engine::AudioClip>> sequentialSounds;  // the clips of a series
  bool isSequential = false;
  bool isLoop = false;
  float volume = 1.0f;                   // 0..1
  float timeCheckBtwSequentials = 0.0f;  // game seconds: minimum gap between two series plays
  float timeForResetSequential = 0.0f;   // game seconds without a play before the series restarts

  engine::AudioSource* soundSrc = nullptr;               // a single sound's source
  std::vector<engine::AudioSource*> soundSequentialSrc;  // one source per series clip
  engine::Coroutine corForSequential;                    // the gap timer
  engine::Coroutine corForResetSequential;               // the reset timer
  bool isReadyForNext = true;                            // the gap has passed
  int sira = 0;                                          // index of the next series clip
};

}  // namespace KiteSDK
