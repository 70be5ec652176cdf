#pragma once
// Internal to engine/physics: what the trigger step remembers of each pair of colliders it
// tested lately, in one flat open-addressed table (no allocation per pair or per step).
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::physics_detail {

struct PairRecord {
  std::uint64_t key = 0;  // PairKey of the two colliders; 0 marks a free slot
  // ColliderProxy::stamp of the lower and the higher id when `inside` was worked out.
  std::uint32_t stampLow = 0, stampHigh = 0;
  bool inside = false;         // the answer of that test
  std::uint64_t testedAt = 0;  // PhysicsState::detectStep of the last step that looked at the pair
  std::uint64_t insideAt = 0;  // the last step that found it overlapping; 0 once either side left
};

class PairTable {
 public:
  /// The record of `key`, made (all zero but the key) if there is none.
  PairRecord& FindOrAdd(std::uint64_t key) {
    if ((used_ + 1) * 2 > slots_.size()) Grow();
    PairRecord& r = slots_[Slot(key)];
    if (r.key == 0) {
      r.key = key;
      ++used_;
    }
    return r;
  }
  const PairRecord* Find(std::uint64_t key) const {
    if (slots_.empty()) return nullptr;
    const PairRecord& r = slots_[Slot(key)];
    return r.key == key ? &r : nullptr;
  }
  /// Forgets the pairs no step has looked at since `step`.
  void DropTestedBefore(std::uint64_t step) {
    spare_.assign(slots_.size(), PairRecord{});
    spare_.swap(slots_);
    used_ = 0;
    for (const PairRecord& r : spare_)
      if (r.key != 0 && r.testedAt >= step) Put(r);
  }
  template <class F>
  void ForEach(F&& f) {
    for (PairRecord& r : slots_)
      if (r.key != 0) f(r);
  }
  template <class F>
  void ForEach(F&& f) const {
    for (const PairRecord& r : slots_)
      if (r.key != 0) f(r);
  }

 private:
  // Linear probing from a multiplicative hash; the table is never more than half full.
  std::size_t Slot(std::uint64_t key) const {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
    while (slots_[i].key != 0 && slots_[i].key != key) i = (i + 1) & mask;
    return i;
  }
  void Put(const PairRecord& r) {
    slots_[Slot(r.key)] = r;
    ++used_;
  }
  void Grow() {
    spare_.assign(slots_.empty() ? 256 : slots_.size() * 2, PairRecord{});
    spare_.swap(slots_);
    used_ = 0;
    for (const PairRecord& r : spare_)
      if (r.key != 0) Put(r);
    spare_.clear();
  }

  std::vector<PairRecord> slots_;  // a power of two long
  std::vector<PairRecord> spare_;  // the other buffer of a rebuild, kept for its memory
  std::size_t used_ = 0;
};

}  // namespace engine::physics_detail
