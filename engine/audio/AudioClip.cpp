/*
 * Turns WAV bytes or raw samples into a clip of float samples. LoadWav reads the whole file under
 * a size cap and hands it to FromWavBytes, which walks the chunks, checks the format and converts
 * the samples. Both end in FromSamples, which builds the clip and so keeps its rules: at least one
 * sample, a positive rate, one or two channels and whole frames. A refusal comes back as a null
 * pointer.
 */
#include "engine/audio/AudioClip.h"

#include <cstring>

#include "engine/core/BoundedFile.h"

namespace engine {

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::vector<float> samples, int sampleRate, int channels,
                                                  std::string name) {
  // The channel test comes before the remainder, so 0 channels never divides. Five samples in
  // stereo are refused, since 5 % 2 leaves half a frame.
  if (samples.empty() || sampleRate <= 0 || channels < 1 || channels > 2 ||
      samples.size() % static_cast<std::size_t>(channels) != 0)
    return nullptr;
  std::shared_ptr<AudioClip> c(new AudioClip());
  c->samples_ = std::move(samples);
  c->sampleRate_ = sampleRate;
  c->channels_ = channels;
  c->name_ = std::move(name);
  return c;
}

// Frame 3, channel 1 of a stereo clip is index 3 * 2 + 1 = 7. A mono clip answers channel 1 with
// its only channel.
float AudioClip::Sample(std::int64_t frame, int channel) const {
  if (frame < 0 || frame >= frames()) return 0.0f;
  return samples_[static_cast<std::size_t>(frame * channels_ + std::min(channel, channels_ - 1))];
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path, std::string* error) {
  // Ten minutes of 48 kHz 16-bit stereo; a sound effect is a few seconds. A wrong path (a device,
  // a FIFO, a disk image) is refused instead of read without end.
  constexpr std::size_t kMaxWavBytes = 128u << 20;
  std::string data;
  try {
    data = BoundedFile::Read(path, kMaxWavBytes, "sound file");
  } catch (const BoundedFileError& e) {
    if (error) *error = e.what();
    return nullptr;
  }
  const std::vector<std::uint8_t> bytes(data.begin(), data.end());
  return FromWavBytes(bytes, path, error);
}

std::shared_ptr<AudioClip> AudioClip::FromWavBytes(const std::vector<std::uint8_t>& b, std::string name,
                                                   std::string* error) {
  auto fail = [&](const std::string& why) -> std::shared_ptr<AudioClip> {
    if (error) *error = name + ": " + why;
    return nullptr;
  };
  auto u32 = [&](std::size_t at) {
    return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
           static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
  };
  auto u16 = [&](std::size_t at) { return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8); };
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
    return fail("not a RIFF/WAVE file");
  int format = 0, channels = 0, rate = 0, bits = 0;
  const std::uint8_t* data = nullptr;
  std::size_t dataSize = 0;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    std::uint32_t size = u32(at + 4);
    std::size_t body = at + 8;
    // The loop condition keeps body within b.size(), so this subtraction cannot wrap.
    if (size > b.size() - body) size = static_cast<std::uint32_t>(b.size() - body);  // a truncated last chunk
    if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && size >= 16) {
      format = u16(body);
      channels = u16(body + 2);
      rate = static_cast<int>(u32(body + 4));
      bits = u16(body + 14);
      // The actual format code is the first two bytes at offset 24, hence the 26 bytes needed.
      if (format == 0xFFFE && size >= 26) format = u16(body + 24);  // WAVE_FORMAT_EXTENSIBLE
    } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
      data = b.data() + body;
      dataSize = size;
    }
    // Chunks are padded to an even length: a 5-byte body at 20 puts the next header at 26.
    at = body + size + (size & 1);
  }
  if (!format) return fail("no fmt chunk");
  if (!data) return fail("no data chunk");
  if (format != 1 && format != 3)
    return fail("compressed WAV (format " + std::to_string(format) + ") is not supported");
  if (channels < 1 || channels > 2) return fail(std::to_string(channels) + " channels (1 or 2 supported)");
  if (rate <= 0) return fail("sample rate 0");
  if (!((format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)) || (format == 3 && bits == 32)))
    return fail(std::to_string(bits) + "-bit samples are not supported");
  const std::size_t bytesPer = static_cast<std::size_t>(bits / 8);
  // Dividing and multiplying back drops a partial last frame: 11 bytes of 16-bit stereo hold 5
  // samples, so 2 frames, so 4 samples are kept.
  const std::size_t count =
      dataSize / bytesPer / static_cast<std::size_t>(channels) * static_cast<std::size_t>(channels);
  std::vector<float> samples(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t* p = data + i * bytesPer;
    float v = 0.0f;
    if (format == 3) {
      std::memcpy(&v, p, 4);
    } else if (bits == 8) {
      // 8-bit WAV is unsigned with silence at 128: 0 becomes -1 and 255 about 0.99.
      v = (static_cast<float>(p[0]) - 128.0f) / 128.0f;
    } else if (bits == 16) {
      v = static_cast<float>(static_cast<std::int16_t>(p[0] | p[1] << 8)) / 32768.0f;
    } else if (bits == 24) {
      std::int32_t s = p[0] | p[1] << 8 | p[2] << 16;
      // Extends the 24-bit sign into the top byte: 0x800000 becomes -8388608, which scales to -1.
      if (s & 0x800000) s |= ~0xFFFFFF;
      v = static_cast<float>(s) / 8388608.0f;
    } else {
      std::int32_t s;
      std::memcpy(&s, p, 4);
      v = static_cast<float>(static_cast<double>(s) / 2147483648.0);
    }
    samples[i] = v;
  }
  // A data chunk shorter than one frame ends here; FromSamples would refuse it too, but without a
  // reason.
  if (samples.empty()) return fail("no samples");
  return FromSamples(std::move(samples), rate, channels, std::move(name));
}

}  // namespace engine
