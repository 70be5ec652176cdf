/*
 * Checks how SoundManager turns requests by WhichSound into playing AudioSources: single sounds
 * through Play and Stop, series through PlaySeries. The fixture builds a manager from synthetic
 * tones, advances a PlayWorld to let gaps and resets pass, and reads the outcome from the sources
 * and the SoundItem fields. A series request plays the clip at sira and moves sira on; a gap
 * shared by all series then drops further requests, and a longer pause returns the series to its
 * first clip. Both waits run in game time, so the time scale changes them.
 */
#include "sdk/sound/SoundManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "sdk/data/DataModel.h"
#include "tests/sdk/motion/PlayWorld.h"
#include "tests/support/TempStore.h"

using KiteSDK::DataModel;
using KiteSDK::SoundItem;
using KiteSDK::SoundManager;
using KiteSDK::WhichSound;
using motiontest::PlayWorld;

namespace {

// A constant level of 0.5, about 2205 samples by default. At 0.05 s it is shorter than the 0.1 s
// gap used by the series below.
std::shared_ptr<engine::AudioClip> Tone(double seconds = 0.05) {
  return engine::AudioClip::FromSamples(std::vector<float>(static_cast<std::size_t>(seconds * 44100), 0.5f), 44100);
}

SoundItem Single(WhichSound id, float volume) {
  SoundItem item;
  item.soundName = id;
  item.sound = Tone();
  item.volume = volume;
  return item;
}

// gap is how long after a play further requests are dropped; reset is the pause after which the
// series starts over. Both are in game seconds.
SoundItem Series(WhichSound id, int clips, float gap, float reset) {
  SoundItem item;
  item.soundName = id;
  item.isSequential = true;
  for (int i = 0; i < clips; ++i) item.sequentialSounds.push_back(Tone());
  item.volume = 0.7f;
  item.timeCheckBtwSequentials = gap;
  item.timeForResetSequential = reset;
  return item;
}

class SoundManagerTest : public testing::Test {
 protected:
  // Has to run before Item, StopAll or PlaySeries, since manager is null until then.
  void Build(std::vector<SoundItem> items) {
    manager = w.world.Create("Sound")->AddComponent<SoundManager>(std::move(items));
    w.Frames(1);
  }
  void BuildDefault(int positiveClips = 4) {
    Build({Series(WhichSound::Collect_Positive, positiveClips, 0.1f, 0.5f),
           Series(WhichSound::Collect_Negative, 3, 0.1f, 0.5f), Single(WhichSound::Success, 0.8f),
           Single(WhichSound::Button, 0.6f)});
  }
  // Returns a reference into the manager's own list, so a test reads live state such as sira. A
  // sound that was not built throws instead of giving a null to trip over later.
  SoundItem& Item(WhichSound s) {
    for (SoundItem& i : manager->Sounds)
      if (i.soundName == s) return i;
    throw std::logic_error("no item");
  }
  void StopAll() {
    for (SoundItem& i : manager->Sounds) {
      if (i.soundSrc) i.soundSrc->Stop();
      for (auto* s : i.soundSequentialSrc) s->Stop();
    }
  }
  // Plays the series once from silence; the index of the clip that sounded, -1 for none.
  int PlaySeries(WhichSound s) {
    // Clears clips left over from earlier calls, so a source found playing below was started by
    // this request and a dropped request gives -1.
    StopAll();
    manager->PlaySeries(s);
    int playing = -1;
    auto& srcs = Item(s).soundSequentialSrc;
    for (std::size_t i = 0; i < srcs.size(); ++i)
      if (srcs[i]->isPlaying()) playing = static_cast<int>(i);
    return playing;
  }
  // Rounds to whole frames of real time: 0.05 s is 3 frames and 0.2 s is 12. Under a time scale of
  // 0.5 only half of that passes in game time.
  void Wait(double seconds) { w.Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

  // Declared before the world so that it opens first and closes last; the manager reads the sound
  // setting from the data model while it lives.
  testsupport::TempStore store;
  PlayWorld w;
  SoundManager* manager = nullptr;
};

TEST_F(SoundManagerTest, InitMakesOneSourcePerSingleSoundAndPerSeriesClip) {
  BuildDefault();
  EXPECT_EQ(SoundManager::instance, manager);
  // Four positive clips, three negative clips and the two single sounds.
  EXPECT_EQ(manager->gameObject().GetComponents<engine::AudioSource>().size(), 4u + 3u + 2u);
  const SoundItem& success = Item(WhichSound::Success);
  ASSERT_NE(success.soundSrc, nullptr);
  EXPECT_EQ(success.soundSrc->clip, success.sound);
  EXPECT_FLOAT_EQ(success.soundSrc->volume(), 0.8f);
  // A series leaves soundSrc null and keeps its sources in soundSequentialSrc, so code that walks
  // all items has to handle both.
  EXPECT_EQ(Item(WhichSound::Collect_Positive).soundSrc, nullptr);
  EXPECT_TRUE(Item(WhichSound::Collect_Positive).isReadyForNext);
}

struct SeriesCase {
  const char* name;
  int clips;
  // Index of the clip expected for each successive request.
  std::vector<int> order;
  friend void PrintTo(const SeriesCase& c, std::ostream* os) { *os << c.name; }
};

class SoundManagerSeries : public SoundManagerTest, public testing::WithParamInterface<SeriesCase> {};

// The index wraps at the last clip instead of after it: four clips give 0, 1, 2, 0 and two give 0,
// 0. A lone clip is the exception and does play.
TEST_P(SoundManagerSeries, PlaysAllButTheLastClipInTurnAndStartsOverAfterAPause) {
  const SeriesCase& c = GetParam();
  BuildDefault(c.clips);
  std::vector<int> order;
  for (std::size_t i = 0; i < c.order.size(); ++i) {
    order.push_back(PlaySeries(WhichSound::Collect_Positive));
    Wait(0.2);  // past the gap, within the reset
  }
  EXPECT_EQ(order, c.order);
  // A pause longer than the reset: the series starts at its first clip again.
  PlaySeries(WhichSound::Collect_Positive);
  // Longer than the 0.5 s reset that BuildDefault gives the series.
  Wait(0.7);
  EXPECT_EQ(PlaySeries(WhichSound::Collect_Positive), 0);
}

INSTANTIATE_TEST_SUITE_P(Sound, SoundManagerSeries,
                         testing::Values(SeriesCase{"FourClips", 4, {0, 1, 2, 0, 1, 2, 0}},
                                         SeriesCase{"TwoClips", 2, {0, 0, 0}}, SeriesCase{"OneClip", 1, {0, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoundManagerTest, ResetAfterAPauseMidSeries) {
  BuildDefault();
  EXPECT_EQ(PlaySeries(WhichSound::Collect_Positive), 0);
  Wait(0.2);
  EXPECT_EQ(PlaySeries(WhichSound::Collect_Positive), 1);
  // Without this pause the next clip would be 2; 0.7 s outlasts the 0.5 s reset, so it is 0 again.
  Wait(0.7);
  EXPECT_EQ(PlaySeries(WhichSound::Collect_Positive), 0);
}

TEST_F(SoundManagerTest, RequestsWithinTheGapAreDroppedWhateverTheSeries) {
  BuildDefault();
  EXPECT_EQ(PlaySeries(WhichSound::Collect_Positive), 0);
  Wait(0.05);
  EXPECT_EQ(PlaySeries(WhichSound::Collect_Positive), -1) << "within the gap";
  EXPECT_EQ(PlaySeries(WhichSound::Collect_Negative), -1) << "another series within the gap";
  EXPECT_EQ(Item(WhichSound::Collect_Positive).sira, 1) << "a dropped request changes nothing";
  // Brings the time since the play that sounded to 0.15 s, past the 0.1 s gap.
  Wait(0.1);
  EXPECT_EQ(PlaySeries(WhichSound::Collect_Negative), 0);
}

TEST_F(SoundManagerTest, SlowMotionStretchesTheGap) {
  BuildDefault();
  engine::Time::SetTimeScale(0.5f);
  EXPECT_EQ(PlaySeries(WhichSound::Collect_Positive), 0);
  Wait(0.15);  // 0.075 s of game time: the 0.1 s gap still runs
  EXPECT_EQ(PlaySeries(WhichSound::Collect_Positive), -1);
  // 15 real frames in all, 0.125 s of game time, so the gap is now over and the series goes on to
  // clip 1.
  Wait(0.1);
  EXPECT_EQ(PlaySeries(WhichSound::Collect_Positive), 1);
}

TEST_F(SoundManagerTest, TheResetActsOnTheSeriesCachedWhenItFires) {
  BuildDefault();
  EXPECT_EQ(PlaySeries(WhichSound::Collect_Positive), 0);
  Wait(0.2);
  // The positive series' reset still has about 0.3 s to run here, and this request makes the
  // negative series the cached one.
  EXPECT_EQ(PlaySeries(WhichSound::Collect_Negative), 0);
  Wait(0.7);
  // The positive series' reset fired while the negative one was cached: it reset that one.
  EXPECT_EQ(Item(WhichSound::Collect_Negative).sira, 0);
  EXPECT_EQ(Item(WhichSound::Collect_Positive).sira, 1);
}

// -1 is the marker for "play at the item's own volume". Other values adjust the source and start
// nothing, so a sound at half volume does not come from Play(sound, 0.5f) alone.
TEST_F(SoundManagerTest, AVolumeOtherThanMinusOneOnlySetsTheVolume) {
  BuildDefault();
  engine::AudioSource* src = Item(WhichSound::Success).soundSrc;
  manager->Play(WhichSound::Success, 0.5f);
  EXPECT_FALSE(src->isPlaying());
  EXPECT_FLOAT_EQ(src->volume(), 0.5f);
  manager->Play(WhichSound::Success, -1.0f);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_FLOAT_EQ(src->volume(), 0.8f) << "back to the item's own volume";
  manager->Stop();
  EXPECT_FALSE(src->isPlaying()) << "Stop without a sound stops the one played last";
  manager->Play(WhichSound::Success);
  // Stop with a sound acts on that sound's source only, so Success keeps playing.
  manager->Stop(WhichSound::Button);
  EXPECT_TRUE(src->isPlaying());
  manager->Stop(WhichSound::Success);
  EXPECT_FALSE(src->isPlaying());
}

TEST_F(SoundManagerTest, SoundSwitchedOffPlaysNothing) {
  BuildDefault();
  DataModel::IsSoundOpen().SetValue(false);
  manager->UIButtonPlayButtonSound();
  manager->Play(WhichSound::Success);
  EXPECT_EQ(PlaySeries(WhichSound::Collect_Positive), -1);
  EXPECT_FALSE(Item(WhichSound::Button).soundSrc->isPlaying());
  EXPECT_FALSE(Item(WhichSound::Success).soundSrc->isPlaying());
  // A refused request must not start the gap either, or the first one after switching the sound
  // back on could be dropped.
  EXPECT_TRUE(Item(WhichSound::Collect_Positive).isReadyForNext) << "nothing is queued";
  DataModel::IsSoundOpen().SetValue(true);
  // The setting is read on each request, so switching it back on works without building the
  // manager again.
  manager->UIButtonPlayButtonSound();
  EXPECT_TRUE(Item(WhichSound::Button).soundSrc->isPlaying());
}

// BuildDefault makes neither a Key nor a Bounce item. Play and Stop ignore that, while PlaySeries
// throws, so its callers must name a series that exists.
TEST_F(SoundManagerTest, MissingSoundsAreIgnoredButAMissingSeriesIsAClearError) {
  BuildDefault();
  EXPECT_NO_THROW(manager->Play(WhichSound::Key));
  EXPECT_NO_THROW(manager->Stop(WhichSound::Key));
  EXPECT_THROW(manager->PlaySeries(WhichSound::Bounce), std::invalid_argument);
}

TEST_F(SoundManagerTest, MuteAllMutesSingleSoundsOnly) {
  BuildDefault();
  manager->MuteAll();
  EXPECT_TRUE(Item(WhichSound::Success).soundSrc->mute());
  EXPECT_TRUE(Item(WhichSound::Button).soundSrc->mute());
  for (auto* s : Item(WhichSound::Collect_Positive).soundSequentialSrc) EXPECT_FALSE(s->mute());
  manager->UnMuteAll();
  EXPECT_FALSE(Item(WhichSound::Success).soundSrc->mute());
}

TEST_F(SoundManagerTest, ASecondManagerDestroysItsOwnObjectAndTheFirstUnregistersWhenDestroyed) {
  BuildDefault();
  engine::GameObject* second = w.world.Create("Sound 2");
  auto* other = second->AddComponent<SoundManager>(std::vector<SoundItem>{Single(WhichSound::Key, 1.0f)});
  EXPECT_EQ(SoundManager::instance, manager);
  // Either mark will do: destroying the object takes its component with it.
  EXPECT_TRUE(other->IsDestroyed() || second->IsDestroyed());
  w.Frames(1);
  // Only the registered manager clears instance when it goes; the loss of the second one above
  // left the pointer as it was.
  engine::GameObject::Destroy(&manager->gameObject());
  w.Frames(1);
  EXPECT_EQ(SoundManager::instance, nullptr);
}

}  // namespace
