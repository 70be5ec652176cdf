#pragma once
// The table behind ObjectRef and ComponentRef: every live object (or component) has a slot, and a
// reference keeps the slot's index beside the id it was made from. Looking a reference up is one
// array read and an id compare, and a slot given again to a newer object holds a newer id, so an
// old reference is never fooled by it.
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace engine::scene_detail {

template <class T>
class LiveSlots {
 public:
  /// A slot for `item`, known by `id` (never 0) until Remove.
  std::uint32_t Add(std::uint64_t id, T* item) {
    if (!free_.empty()) {
      const std::uint32_t slot = free_.back();
      free_.pop_back();
      slots_[slot] = {id, item};
      return slot;
    }
    if (slots_.size() >= kMaxSlots) throw std::length_error("more than 2^31 live scene entries");
    slots_.push_back({id, item});
    return static_cast<std::uint32_t>(slots_.size() - 1);
  }
  void Remove(std::uint32_t slot, std::uint64_t id) {
    if (slot >= slots_.size() || slots_[slot].id != id) return;
    slots_[slot] = {0, nullptr};
    free_.push_back(slot);
  }
  /// The item of `slot` if the slot still holds `id`, else null.
  T* Find(std::uint32_t slot, std::uint64_t id) const {
    return slot < slots_.size() && slots_[slot].id == id && id != 0 ? slots_[slot].item : nullptr;
  }

 private:
  static constexpr std::size_t kMaxSlots = std::size_t{1} << 31;
  struct Slot {
    std::uint64_t id;
    T* item;
  };
  std::vector<Slot> slots_;
  std::vector<std::uint32_t> free_;
};

}  // namespace engine::scene_detail
