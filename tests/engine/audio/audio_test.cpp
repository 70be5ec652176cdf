/*
 * Checks the decoding of WAV data, the playing of sources and the mixing of voices without needing
 * a sound device. Most decoder tests take a file's bytes from memory, built by one helper. The
 * source tests let voices advance with the world's frames, while the mixer test pulls the output
 * itself. The mixer is used through static calls, so its state is shared by all sources and by the
 * tests that run in one process.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// Builds a WAV file with a 16-byte fmt chunk and a single data chunk. The arguments are written
// down unchecked, so a test can also describe a format that the decoder must refuse.
std::vector<std::uint8_t> Wav(int format, int channels, int rate, int bits, const std::vector<std::uint8_t>& data) {
  std::vector<std::uint8_t> b;
  // Lowest byte first, whatever the host's own order: 22050 is 0x5622 and is written as 22 56 00
  // 00.
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  auto u16 = [&](std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
  };
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  // Counts all that follows this field: 4 bytes for WAVE, 24 for the fmt chunk with its header and
  // 8 for the data header make 36, plus the data.
  u32(static_cast<std::uint32_t>(36 + data.size()));
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  u32(16);
  u16(static_cast<std::uint16_t>(format));
  u16(static_cast<std::uint16_t>(channels));
  u32(static_cast<std::uint32_t>(rate));
  // Bytes for each second: 22050 * 1 * 16 / 8 = 44100 for the 16-bit mono case.
  u32(static_cast<std::uint32_t>(rate * channels * bits / 8));
  u16(static_cast<std::uint16_t>(channels * bits / 8));
  u16(static_cast<std::uint16_t>(bits));
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  u32(static_cast<std::uint32_t>(data.size()));
  b.insert(b.end(), data.begin(), data.end());
  return b;
}

TEST(AudioClip, ReadsPcmAndFloatWavs) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    int channels;
    std::vector<float> samples;
  };
  float half = 0.5f;
  std::vector<std::uint8_t> f32(4);
  // Copies the float in the host's byte order, which is the file's order on a little-endian
  // machine.
  std::memcpy(f32.data(), &half, 4);
  // 16-bit 0x4000 is 16384 / 32768 = 0.5, and 0xC000 is the same below zero. 8-bit samples are
  // unsigned around 128, so 192 gives 64 / 128 = 0.5 and 64 gives -0.5. 24-bit 0x400000 is 4194304
  // / 8388608 = 0.5.
  const Case cases[] = {
      {"16-bit mono", Wav(1, 1, 22050, 16, {0x00, 0x40, 0x00, 0xC0}), 1, {0.5f, -0.5f}},
      {"8-bit stereo", Wav(1, 2, 8000, 8, {192, 64}), 2, {0.5f, -0.5f}},
      {"24-bit", Wav(1, 1, 44100, 24, {0x00, 0x00, 0x40}), 1, {0.5f}},
      {"float", Wav(3, 1, 48000, 32, f32), 1, {0.5f}},
  };
  for (const Case& c : cases) {
    std::string error;
    auto clip = AudioClip::FromWavBytes(c.bytes, c.name, &error);
    ASSERT_NE(clip, nullptr) << c.name << ": " << error;
    EXPECT_EQ(clip->channels(), c.channels) << c.name;
    ASSERT_EQ(clip->samples().size(), c.samples.size()) << c.name;
    for (std::size_t i = 0; i < c.samples.size(); ++i) EXPECT_NEAR(clip->samples()[i], c.samples[i], 1e-3) << c.name;
  }
}

TEST(AudioClip, RefusesWhatItCannotPlayWithAReason) {
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* reason;
  };
  auto noData = Wav(1, 1, 8000, 16, {});
  const Case cases[] = {
      {"not riff", {'J', 'U', 'N', 'K', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, "RIFF"},
      {"compressed", Wav(2, 1, 8000, 4, {1, 2}), "compressed"},
      {"six channels", Wav(1, 6, 8000, 16, {0, 0}), "channels"},
      {"12-bit", Wav(1, 1, 8000, 12, {0, 0}), "12-bit"},
      {"empty data", noData, "no samples"},
      {"truncated header", {'R', 'I', 'F', 'F'}, "RIFF"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(AudioClip::FromWavBytes(c.bytes, c.name, &error), nullptr) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
  }
  // An empty sample list or a rate of 0 is refused with a null clip.
  EXPECT_EQ(AudioClip::FromSamples({}, 44100), nullptr);
  EXPECT_EQ(AudioClip::FromSamples({0.1f}, 0), nullptr);
  EXPECT_EQ(AudioClip::LoadWav("/no/such/file.wav"), nullptr);
  // Not a file: refused by what it is, not read without end.
  for (const char* path : {"/dev/zero", "/tmp"}) {
    std::string error;
    EXPECT_EQ(AudioClip::LoadWav(path, &error), nullptr) << path;
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
  }
}

// Headless: no device, so voices advance with the frames' real time and stay silent.
class AudioSourceHeadless : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_FALSE(AudioMixer::deviceOpen()); }
  std::shared_ptr<AudioClip> Tone(double seconds) {
    // At 1000 samples a second one sample lasts a millisecond, so Tone(0.5) has 500 of them.
    return AudioClip::FromSamples(std::vector<float>(static_cast<std::size_t>(seconds * 1000), 0.25f), 1000, 1, "tone");
  }
  void Run(double seconds) {
    // Adding 0.5 before the cast rounds to the nearest whole frame: Run(0.25) steps 15 frames and
    // Run(0.6) steps 36.
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) world.Frame(1.0 / 60.0);
  }
  World world;
};

TEST_F(AudioSourceHeadless, PlaysFromTheStartAndEnds) {
  auto* src = world.Create("Sound")->AddComponent<AudioSource>();
  src->clip = Tone(0.5);
  src->Play();
  EXPECT_TRUE(src->isPlaying());
  Run(0.25);
  EXPECT_NEAR(src->time(), 0.25, 0.03);
  src->Play();  // from the start again
  EXPECT_NEAR(src->time(), 0.0, 1e-9);
  // Counted from the restart, this outlasts the 0.5 s tone.
  Run(0.6);
  EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioSourceHeadless, LoopsUntilStoppedAndKeepsVolumeAndMute) {
  auto* src = world.Create("Music")->AddComponent<AudioSource>();
  src->clip = Tone(0.2);
  src->SetLoop(true);
  src->SetVolume(0.3f);
  src->Play();
  // Five times the tone's length, so a voice that did not loop would be long over.
  Run(1.0);
  EXPECT_TRUE(src->isPlaying());
  src->SetMute(true);
  EXPECT_TRUE(src->mute());
  EXPECT_TRUE(src->isPlaying());  // muted is still playing
  // Must reach the voice that is already playing: it finishes its current pass, at most 0.2 s,
  // within the run below.
  src->SetLoop(false);
  Run(0.3);
  EXPECT_FALSE(src->isPlaying());
  EXPECT_FLOAT_EQ(src->volume(), 0.3f);
  // Volumes above 1 are cut down to 1.
  src->SetVolume(7.0f);
  EXPECT_FLOAT_EQ(src->volume(), 1.0f);
}

TEST_F(AudioSourceHeadless, SeveralSoundsPlayAtOnceAndDisablingStopsThem) {
  GameObject* g = world.Create("Sfx");
  auto* src = g->AddComponent<AudioSource>();
  auto* other = world.Create("Other")->AddComponent<AudioSource>();
  src->clip = Tone(1.0);
  other->clip = Tone(1.0);
  src->Play();
  src->PlayOneShot(Tone(0.1));
  src->PlayOneShot(Tone(1.0));
  other->Play();
  EXPECT_EQ(src->voiceCount(), 3);
  // Three voices of src and one of other. The mixer counts for all sources, so a voice left
  // playing by an earlier test would show up here.
  EXPECT_EQ(AudioMixer::PlayingCount(), 4);
  Run(0.2);
  EXPECT_EQ(src->voiceCount(), 2);  // the short one-shot ended on its own
  // The voices must stop at once, without waiting for another frame.
  g->SetActive(false);
  EXPECT_EQ(src->voiceCount(), 0);
  EXPECT_TRUE(other->isPlaying());
}

TEST(AudioMixer, MixesVoicesAtTheirVolumesAndMutesSilently) {
  // 100 mono samples at the rate the device is given below, so one sample makes one output frame.
  auto clip = AudioClip::FromSamples(std::vector<float>(100, 0.5f), 44100, 1);
  AudioMixer::SetDeviceOpen(true, 44100);
  auto a = AudioMixer::Play(clip, 1.0f, false, false);
  auto b = AudioMixer::Play(clip, 0.5f, false, false);
  auto c = AudioMixer::Play(clip, 1.0f, false, true);
  // Two floats, left and right, for each of the 10 frames.
  std::vector<float> out(2 * 10);
  AudioMixer::MixOutput(out.data(), 10);
  EXPECT_NEAR(out[0], 0.75f, 1e-4);  // 0.5 + 0.25; the muted voice adds nothing
  EXPECT_NEAR(out[1], 0.75f, 1e-4);  // mono plays on both sides
  // 90 samples of each voice are left, so 200 frames outlast them and the end of the buffer must
  // be silent.
  std::vector<float> rest(2 * 200);
  AudioMixer::MixOutput(rest.data(), 200);
  // The muted voice has to run out as well: muting takes away its sound, not its progress.
  EXPECT_EQ(AudioMixer::PlayingCount(), 0);  // all three ran out
  EXPECT_EQ(rest.back(), 0.0f);
  // Closes the device again, because AudioSourceHeadless refuses to start while it is open.
  AudioMixer::SetDeviceOpen(false, 0);
  (void)a;
  (void)b;
  (void)c;
}

}  // namespace
