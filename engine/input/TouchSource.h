#pragma once
// Something that touches the screen from inside the program (a demo player, a bot): once a frame,
// before the frame runs, the platform hands it the clock and it sends its touches into
// engine::Input, the same path the mouse, the touch screen and a touch script take.
namespace engine {

class TouchSource {
 public:
  virtual ~TouchSource() = default;
  /// Sends this frame's touches (Input::PointerDown/Move/Up). `now` is the platform clock in
  /// seconds, as touch scripts read it.
  virtual void Feed(double now) = 0;
};

}  // namespace engine
