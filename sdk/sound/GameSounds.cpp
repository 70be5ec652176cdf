/*
 * Builds the list of sound items that the game plays. SoundSynth supplies raw samples, Clip wraps
 * them as audio clips, and Single or Series adds the identifier, volume and, for a series, its
 * timing. MakeItems runs every synthesis call again each time, so callers should keep the list it
 * returns.
 */
#include "sdk/sound/GameSounds.h"

#include <string>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "sdk/sound/SoundSynth.h"

namespace KiteSDK {
namespace {

std::shared_ptr<engine::AudioClip> Clip(std::vector<float> samples, std::string name) {
  return engine::AudioClip::FromSamples(std::move(samples), SoundSynth::kSampleRate, 1, std::move(name));
}

SoundItem Single(WhichSound id, std::vector<float> samples, float volume) {
  SoundItem item;
  // The name is set first because the clip below takes its own name from it.
  item.name = std::string(WhichSoundName(id));
  item.soundName = id;
  item.sound = Clip(std::move(samples), item.name);
  item.volume = volume;
  return item;
}

// `make` is called once per clip with the clip's index, so each step of the series can differ.
// With 4 clips it receives 0 to 3, and the clip names end in those numbers.
template <class Make>
SoundItem Series(WhichSound id, int clips, Make make, float volume, float gap, float reset) {
  SoundItem item;
  item.name = std::string(WhichSoundName(id));
  item.soundName = id;
  item.isSequential = true;
  for (int i = 0; i < clips; ++i) item.sequentialSounds.push_back(Clip(make(i), item.name + " " + std::to_string(i)));
  item.volume = volume;
  item.timeCheckBtwSequentials = gap;
  item.timeForResetSequential = reset;
  return item;
}

}  // namespace

std::vector<SoundItem> GameSounds::MakeItems() {
  // NOTE: a series of N clips plays the first N - 1 in turn, so the pickup series carry one more
  // clip than they sound: five rising tones and three falling ones.
  std::vector<SoundItem> items;
  items.push_back(Single(WhichSound::Bounce, SoundSynth::Bounce(), 0.45f));
  items.push_back(Single(WhichSound::Dunk_Full, SoundSynth::DunkFull(), 0.9f));
  // To hear one more rising tone, raise the count from 6 to 7: index 6 is then made as the unheard
  // last clip and index 5 sounds.
  items.push_back(Series(WhichSound::Collect_Positive, 6, &SoundSynth::CollectPositive, 0.7f, 0.08f, 0.75f));
  items.push_back(Series(WhichSound::Collect_Negative, 4, &SoundSynth::CollectNegative, 0.7f, 0.08f, 0.75f));
  items.push_back(Single(WhichSound::Enemy_Hit, SoundSynth::EnemyHit(), 0.8f));
  items.push_back(Single(WhichSound::Char_Change, SoundSynth::CharChange(), 0.6f));
  items.push_back(Single(WhichSound::Button, SoundSynth::Button(), 0.6f));
  items.push_back(Single(WhichSound::Fail, SoundSynth::Fail(), 0.85f));
  items.push_back(Single(WhichSound::Success, SoundSynth::Success(), 0.85f));
  items.push_back(Single(WhichSound::Key, SoundSynth::Key(), 0.8f));
  return items;
}

}  // namespace KiteSDK
