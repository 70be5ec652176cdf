#pragma once
#include <cstdint>

/// Whether a pickup helps or hurts the runner.
enum class CollectableType : std::int32_t {
  GOOD = 0,
  BAD = 1,
};
