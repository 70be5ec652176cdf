/*
 * Checks that each sound of the game can really be heard, at four levels: the clip data that
 * SoundCheck::Survey measures, the sources playing in a PlayWorld, the samples the mixer puts out,
 * and the headless program's printed report. The in-process playing tests call SoundCheck::Build
 * first, which makes SoundManager::instance and its Sounds available. Quit requests and the mixer
 * are global state, so the tests that touch them reset them.
 */
#include "sdk/sound/SoundCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "sdk/sound/GameSounds.h"
#include "sdk/sound/SoundManager.h"
#include "tests/sdk/motion/PlayWorld.h"
#include "tests/support/TempDirectory.h"

using KiteSDK::SoundCheck;
using KiteSDK::WhichSound;
using motiontest::PlayWorld;

namespace {

// Peak and RMS are needed together: a single 1.0 among 4410 samples passes the peak check, but its
// RMS is only about 0.015.
void ExpectAudible(const SoundCheck::Entry& e) {
  const std::string what = std::string(KiteSDK::WhichSoundName(e.sound)) + " clip " + std::to_string(e.clip);
  EXPECT_GE(e.seconds, 0.03) << what;
  EXPECT_LE(e.seconds, 3.0) << what;
  EXPECT_GT(e.peak, 0.3f) << what << " is (nearly) silent";
  EXPECT_LE(e.peak, 1.0f) << what << " clips";
  EXPECT_GT(e.rms, 0.02) << what << " is a click, not a sound";
}

TEST(SoundCheck, EveryWhichSoundHasAnAudibleClipOfSensibleLength) {
  const auto items = KiteSDK::GameSounds::MakeItems();
  const auto entries = SoundCheck::Survey(items);
  // A series has several clips under one sound, so distinct sounds are counted, not entries.
  std::set<WhichSound> covered;
  for (const auto& e : entries) {
    ExpectAudible(e);
    covered.insert(e.sound);
  }
  EXPECT_EQ(covered.size(), static_cast<std::size_t>(KiteSDK::kWhichSoundCount));
}

TEST(SoundCheck, PlaysEverySoundOnceThroughTheManagersSourcesThenQuits) {
  PlayWorld w;
  // The quit request outlives a test. It is cleared here so the check below sees only this run's
  // request, and again at the end so later tests do not inherit it.
  engine::Application::ClearQuitRequest();
  SoundCheck& check = SoundCheck::Build(w.world);
  std::set<WhichSound> heard;
  const int frames = w.FramesUntil(
      [&] {
        for (const auto& item : KiteSDK::SoundManager::instance->Sounds) {
          // A sound has either a single source or a list of series sources, so soundSrc may be
          // null.
          if (item.soundSrc && item.soundSrc->isPlaying()) heard.insert(item.soundName);
          for (auto* s : item.soundSequentialSrc)
            if (s->isPlaying()) heard.insert(item.soundName);
        }
        return check.finished();
      },
      60 * 60);
  EXPECT_TRUE(check.finished());
  EXPECT_LT(frames, 60 * 30) << "the whole check takes well under half a minute";
  EXPECT_EQ(heard.size(), static_cast<std::size_t>(KiteSDK::kWhichSoundCount)) << "every source was heard playing";
  // played() has one entry per clip, as Survey does, so it can be longer than the list of sounds.
  EXPECT_EQ(check.played().size(), SoundCheck::Survey(KiteSDK::SoundManager::instance->Sounds).size());
  EXPECT_TRUE(engine::Application::quitRequested());
  engine::Application::ClearQuitRequest();
}

// What a device would hear: each source's clip mixed at 44.1 kHz from the start of its play.
TEST(SoundCheck, EverySourceMixesIntoAudibleOutput) {
  PlayWorld w;
  SoundCheck::Build(w.world, false);
  engine::AudioMixer::SetMasterVolume(1.0f);
  for (auto& item : KiteSDK::SoundManager::instance->Sounds) {
    // A copy, so that adding the single source leaves the item's own list unchanged.
    std::vector<engine::AudioSource*> sources = item.soundSequentialSrc;
    if (item.soundSrc) sources.push_back(item.soundSrc);
    ASSERT_FALSE(sources.empty());
    for (engine::AudioSource* src : sources) {
      // Silences the previous source, which would otherwise be mixed into this one's peak.
      engine::AudioMixer::StopAll();
      src->Play();
      // Eight frames beyond the clip's length let the mixer run past its end, so isPlaying can
      // turn false. The output is stereo: a 0.5 s clip takes 22058 frames, or 44116 floats.
      const int frames = static_cast<int>(src->clip->length() * 44100.0) + 8;
      std::vector<float> out(static_cast<std::size_t>(frames) * 2);
      engine::AudioMixer::MixOutput(out.data(), frames);
      float peak = 0;
      for (float v : out) peak = std::max(peak, std::fabs(v));
      // The bound scales with the item's volume: at 0.8 the peak must exceed 0.2.
      EXPECT_GT(peak, 0.25f * item.volume) << KiteSDK::WhichSoundName(item.soundName);
      EXPECT_LE(peak, 1.0f) << KiteSDK::WhichSoundName(item.soundName);
      EXPECT_FALSE(src->isPlaying()) << "the clip ended within its length";
    }
  }
  engine::AudioMixer::StopAll();
}

TEST(SoundCheck, TheProgramRunsItHeadless) {
  testsupport::TempDirectory data;  // never the player's own progress
  const std::string cmd =
      std::string(COURTDASH_BINARY) + " --headless --sound-check --data-dir '" + data.path().string() + "' 2>&1";
  FILE* pipe = popen(cmd.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string out;
  std::array<char, 512> buf{};
  while (fgets(buf.data(), buf.size(), pipe)) out += buf.data();
  // Output is read to its end first, so the program cannot block on a full pipe. A status of 0
  // means a normal exit with code 0.
  const int status = pclose(pipe);
  EXPECT_EQ(status, 0) << out;
  for (int i = 0; i < KiteSDK::kWhichSoundCount; ++i)
    EXPECT_NE(out.find(std::string(KiteSDK::WhichSoundName(static_cast<WhichSound>(i)))), std::string::npos) << out;
  EXPECT_NE(out.find("sound check: done"), std::string::npos) << out;
}

}  // namespace
