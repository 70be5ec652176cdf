#pragma once
// Pointer and touch input of the current frame. Positions are in pixels with the origin at the
// bottom-left of the screen. The platform feeds events between frames; the primary pointer is the
// mouse's left button or the first finger down, so game code reads one API on every device.
#include <cstddef>
#include <string>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  /// Touches tracked at once, ended ones of this frame included. Touch screens track ten or
  /// fewer and ignore a finger beyond that until one lifts; so do we, which also keeps a
  /// runaway script or driver from growing the list (and every lookup in it) without end.
  static constexpr std::size_t kMaxTouches = 10;

  /// Primary pointer: went down this frame / is held / went up this frame. Only button 0 exists.
  static bool GetMouseButtonDown(int button) { return button == 0 && down_; }
  static bool GetMouseButton(int button) { return button == 0 && held_; }
  static bool GetMouseButtonUp(int button) { return button == 0 && up_; }
  static Vector2 mousePosition() { return position_; }
  static int touchCount() { return static_cast<int>(touches_.size()); }
  static Touch GetTouch(int index) { return touches_.at(static_cast<std::size_t>(index)); }
  static const std::vector<Touch>& touches() { return touches_; }
  /// Text typed this frame (UTF-8), for text input fields.
  static const std::string& inputString();

  // --- Fed by the platform ---
  /// Starts a new frame of input: clears the edges of the previous frame, drops ended touches.
  static void BeginFrame();
  /// A finger beyond kMaxTouches, or a negative one (-1 is "no finger"), is ignored, and so are
  /// its moves and its lift.
  static void PointerDown(int fingerId, Vector2 pixels);
  static void PointerMove(int fingerId, Vector2 pixels);
  static void PointerUp(int fingerId, Vector2 pixels);
  static void AddText(const std::string& utf8);
  /// Back to no pointer and no touches (a new world).
  static void Reset();

 private:
  static Touch* FindTouch(int fingerId);
  static inline bool down_ = false;
  static inline bool held_ = false;
  static inline bool up_ = false;
  static inline int primaryFinger_ = -1;
  static inline Vector2 position_{};
  static inline std::vector<Touch> touches_;
};

}  // namespace engine
