/*
 * Turns sound requests by identifier into calls on audio sources. Awake claims the shared instance
 * and runs Init, which creates the sources that the playing methods need. Play and Stop share a
 * cached pointer to a single item, while PlaySeries keeps its own, and an item is searched for
 * again only when the cached one does not match. Series timing runs as coroutines that write back
 * into the items.
 */
#include "sdk/sound/SoundManager.h"

#include <stdexcept>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "sdk/data/DataModel.h"
#include "sdk/motion/Timer.h"

namespace KiteSDK {
namespace {
// Every clip gets its own source, so starting one clip of a series does not cut off another that
// is still sounding.
engine::AudioSource* MakeSource(engine::GameObject& on, std::shared_ptr<engine::AudioClip> clip,
                                const SoundItem& item) {
  auto* src = on.AddComponent<engine::AudioSource>();
  src->clip = std::move(clip);
  src->SetLoop(item.isLoop);
  src->SetVolume(item.volume);
  // NOTE: sources are not placed in space (the game's effects are 2-D), so there is no Doppler.
  return src;
}
}  // namespace

void SoundManager::Awake() {
  // A duplicate leaves before Init, so it adds no sources and the first manager stays in charge.
  if (instance && instance != this) {
    engine::GameObject::Destroy(&gameObject());
    return;
  }
  instance = this;
  Init();
}

void SoundManager::OnDestroy() {
  // A destroyed duplicate must not clear the pointer to the manager still in use.
  if (instance == this) instance = nullptr;
}

void SoundManager::Init() {
  birisiSeride = false;
  seridekiMusaitMi = false;
  for (SoundItem& item : Sounds) {
    if (item.isSequential) {
      item.soundSequentialSrc.clear();
      for (const auto& clip : item.sequentialSounds)
        item.soundSequentialSrc.push_back(MakeSource(gameObject(), clip, item));
    } else {
      item.soundSrc = MakeSource(gameObject(), item.sound, item);
    }
  }
  for (SoundItem& item : Sounds) {
    item.isReadyForNext = true;
    item.sira = 0;
  }
}

SoundItem* SoundManager::Find(WhichSound sound) {
  for (SoundItem& item : Sounds)
    if (item.soundName == sound) return &item;
  return nullptr;
}

void SoundManager::Play(WhichSound sound, float volume) {
  if (!DataModel::IsSoundOpen().Value()) return;
  if (!selectedSound || selectedSound->soundName != sound) {
    selectedSound = Find(sound);
    if (!selectedSound) return;
  }
  engine::AudioSource* src = selectedSound->soundSrc;
  if (!src) return;  // a series item has no single source
  if (volume != -1.0f) {
    src->SetVolume(volume);
    return;
  }
  // An earlier call with an explicit volume may have changed the source, so the item's own volume
  // is put back before playing.
  src->SetVolume(selectedSound->volume);
  src->Stop();
  src->Play();
}

void SoundManager::PlaySeries(WhichSound sound) {
  if (!DataModel::IsSoundOpen().Value()) return;
  // NOTE: the gap is shared: while the last series play's gap runs, every series request is
  // dropped, of this series or another.
  if (seridekiSoundItem && !seridekiSoundItem->isReadyForNext) return;
  if (!seridekiSoundItem || seridekiSoundItem->soundName != sound) {
    seridekiSoundItem = Find(sound);
    if (!seridekiSoundItem)
      throw std::invalid_argument("SoundManager::PlaySeries: no sound item for " + std::string(WhichSoundName(sound)));
  }
  SoundItem& item = *seridekiSoundItem;

  // Counts the pause from this play; a timer left from the previous play could send the index back
  // to 0 in mid-series.
  if (item.corForResetSequential) StopCoroutine(item.corForResetSequential);
  item.isReadyForNext = false;
  // Both timers act on the series item cached when they fire, not necessarily this one.
  item.corForResetSequential = StartCoroutine(Timer::TimeSteps(item.timeForResetSequential, [this] {
    if (seridekiSoundItem) seridekiSoundItem->sira = 0;
  }));

  if (item.corForSequential) StopCoroutine(item.corForSequential);
  if (!item.soundSequentialSrc.empty()) {
    engine::AudioSource* src = item.soundSequentialSrc[static_cast<std::size_t>(item.sira)];
    src->Stop();
    src->Play();
  }
  item.sira += 1;
  // The cast comes before the subtraction, so an empty series compares 1 >= -1 and returns to 0;
  // unsigned arithmetic would wrap to a huge limit and the index would keep growing.
  if (item.sira >= static_cast<int>(item.soundSequentialSrc.size()) - 1) item.sira = 0;
  item.corForSequential = StartCoroutine(Timer::TimeSteps(item.timeCheckBtwSequentials, [this] {
    if (seridekiSoundItem) seridekiSoundItem->isReadyForNext = true;
  }));
}

void SoundManager::Stop(std::optional<WhichSound> sound) {
  // An identifier with no item leaves the cache null, and then nothing is stopped.
  if (sound && (!selectedSound || selectedSound->soundName != *sound)) selectedSound = Find(*sound);
  if (selectedSound && selectedSound->soundSrc) selectedSound->soundSrc->Stop();
}

void SoundManager::MuteAll() {
  for (SoundItem& item : Sounds)
    if (item.soundSrc) item.soundSrc->SetMute(true);
}

void SoundManager::UnMuteAll() {
  for (SoundItem& item : Sounds)
    if (item.soundSrc) item.soundSrc->SetMute(false);
}

}  // namespace KiteSDK
