/*
 * Seeds a generator from the engine clock's bits and a call counter, each split in two because
 * seed_seq keeps 32 bits per element.
 */
#include "sdk/motion/ClockSeed.h"

#include <atomic>
#include <bit>
#include <cstdint>

#include "engine/loop/Time.h"

namespace KiteSDK {

std::mt19937 ClockSeed::NewGenerator() {
  static std::atomic<std::uint64_t> calls{0};
  const auto clockBits = std::bit_cast<std::uint64_t>(engine::Time::realtimeSinceStartup());
  // Relaxed order is enough: the atomic add alone gives each caller a distinct count.
  const std::uint64_t count = calls.fetch_add(1, std::memory_order_relaxed);
  std::seed_seq seq{static_cast<std::uint32_t>(clockBits), static_cast<std::uint32_t>(clockBits >> 32),
                    static_cast<std::uint32_t>(count), static_cast<std::uint32_t>(count >> 32)};
  return std::mt19937(seq);
}

}  // namespace KiteSDK
