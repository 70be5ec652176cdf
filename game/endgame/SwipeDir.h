#pragma once
#include <cstdint>

/// A swipe direction, and the side an end-game defender comes from. The duel's swipe reading only
/// ever produces Left or Right; Up and Down exist for defenders authored to come head-on.
enum class SwipeDir : std::int32_t {
  Left = 0,
  Right = 1,
  Up = 2,
  Down = 3,
};

inline const char* SwipeDirName(SwipeDir dir) {
  switch (dir) {
    case SwipeDir::Left:
      return "Left";
    case SwipeDir::Right:
      return "Right";
    case SwipeDir::Up:
      return "Up";
    case SwipeDir::Down:
      return "Down";
  }
  return "?";
}
