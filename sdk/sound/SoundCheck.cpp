/*
 * Checks the sound items in two ways: Survey measures the clips of a given list without playing
 * them, while PlayAll plays and logs the clips held by SoundManager's audio sources. Both go
 * through the identifiers in order and share Measure and SoundingClips, so they count the clips of
 * a series alike. Build sets up the playing form on a single object, and Start launches it.
 */
#include "sdk/sound/SoundCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/loop/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "sdk/sound/GameSounds.h"
#include "sdk/sound/SoundManager.h"

namespace KiteSDK {
namespace {

constexpr double kPauseBetweenSounds = 0.35;  // real seconds of silence after each sound
constexpr double kPauseInSeries = 0.06;       // between the clips of a series

// Peak is the largest magnitude and rms the root of the mean square: samples 0.6 and -0.8 give a
// peak of 0.8 and an rms of about 0.71. A null clip yields an entry of zeros.
SoundCheck::Entry Measure(WhichSound sound, int clipIndex, const std::shared_ptr<engine::AudioClip>& clip) {
  SoundCheck::Entry e{sound, clipIndex, 0.0, 0.0f, 0.0};
  if (!clip) return e;
  e.seconds = clip->length();
  double sum = 0.0;
  for (float s : clip->samples()) {
    e.peak = std::max(e.peak, std::fabs(s));
    sum += static_cast<double>(s) * s;
  }
  // Without this test an empty clip would divide zero by zero and give NaN.
  if (!clip->samples().empty()) e.rms = std::sqrt(sum / static_cast<double>(clip->samples().size()));
  return e;
}

// The clips a series sounds: all but the last when it has two or more.
int SoundingClips(const SoundItem& item) {
  // Six clips give 5, one gives 1 and none gives 0, so a loop below this count never indexes past
  // the series.
  const int n = static_cast<int>(item.sequentialSounds.size());
  return n >= 2 ? n - 1 : n;
}

// Returns the first match as a pointer into the caller's vector, valid only while that vector is
// left unchanged.
const SoundItem* FindItem(const std::vector<SoundItem>& items, WhichSound s) {
  for (const SoundItem& item : items)
    if (item.soundName == s) return &item;
  return nullptr;
}

}  // namespace

std::vector<SoundCheck::Entry> SoundCheck::Survey(const std::vector<SoundItem>& items) {
  std::vector<Entry> out;
  for (int i = 0; i < kWhichSoundCount; ++i) {
    const auto s = static_cast<WhichSound>(i);
    const SoundItem* item = FindItem(items, s);
    // An identifier without an item adds no entry, so the result can cover fewer sounds than
    // kWhichSoundCount.
    if (!item) continue;
    if (item->isSequential) {
      for (int k = 0; k < SoundingClips(*item); ++k)
        out.push_back(Measure(s, k, item->sequentialSounds[static_cast<std::size_t>(k)]));
    } else {
      out.push_back(Measure(s, 0, item->sound));
    }
  }
  return out;
}

SoundCheck& SoundCheck::Build(engine::World& world, bool quitWhenDone) {
  engine::GameObject* obj = world.Create("Sound");
  // Added before the check, whose PlayAll looks for SoundManager::instance and reads the items and
  // sources from it.
  obj->AddComponent<SoundManager>(GameSounds::MakeItems());
  auto* check = obj->AddComponent<SoundCheck>();
  check->quitWhenDone = quitWhenDone;
  return *check;
}

void SoundCheck::Start() { StartCoroutine(PlayAll()); }

engine::Routine SoundCheck::PlayAll() {
  SoundManager* manager = SoundManager::instance;
  if (!manager) {
    engine::Log::Error("sound check: there is no SoundManager");
    // Set on this early exit too, so that finished_ means the check has ended, not that anything
    // was played.
    finished_ = true;
    co_return;
  }
  // The sources are played directly: the check sounds every clip whatever the player's sound
  // switch says, and the series gap does not swallow the series' own clips.
  for (int i = 0; i < kWhichSoundCount; ++i) {
    const auto s = static_cast<WhichSound>(i);
    // This pointer into manager->Sounds is used again after each wait, so the vector must not be
    // resized while the check runs.
    SoundItem* item = nullptr;
    for (SoundItem& it : manager->Sounds)
      if (it.soundName == s) item = &it;
    if (!item) {
      engine::Log::Warning("sound check: no sound item for " + std::string(WhichSoundName(s)));
      continue;
    }
    const int clips = item->isSequential ? SoundingClips(*item) : 1;
    for (int k = 0; k < clips; ++k) {
      // The index comes from the size of sequentialSounds, so soundSequentialSrc needs a source
      // for every sounding clip.
      engine::AudioSource* src =
          item->isSequential ? item->soundSequentialSrc[static_cast<std::size_t>(k)] : item->soundSrc;
      const Entry e = Measure(s, k, src ? src->clip : nullptr);
      char line[160];
      std::snprintf(line, sizeof line, "sound check: %-16s clip %d  %.2f s  peak %.2f",
                    std::string(WhichSoundName(s)).c_str(), k, e.seconds, static_cast<double>(e.peak));
      engine::Log::Info(line);
      if (src) src->Play();
      played_.push_back(e);
      // Waiting for the clip's own length keeps sounds from overlapping. In a series that sounds
      // five clips, the first four are followed by the short pause and the fifth by the long one;
      // a missing source has length 0 and leaves just the pause.
      co_await engine::WaitForSecondsRealtime(e.seconds + (k + 1 < clips ? kPauseInSeries : kPauseBetweenSounds));
    }
  }
  finished_ = true;
  engine::Log::Info("sound check: done, " + std::to_string(played_.size()) + " clips played");
  if (quitWhenDone) engine::Application::Quit();
}

}  // namespace KiteSDK
