#pragma once
// Frame routines: C++20 coroutines that a component starts and the world resumes once per frame,
// after Update. A routine returns `engine::Routine` and suspends with `co_await`:
//
//   engine::Routine Blink(GameObject* g) {
//     for (;;) {
//       g->SetActive(!g->activeSelf());
//       co_await engine::WaitForSeconds(0.5f);   // game time: stretched by the time scale
//     }
//   }
//   Coroutine handle = StartCoroutine(Blink(obj));
//
// Waits: NextFrame(), WaitForSeconds(s) (game time), WaitForSecondsRealtime(s), WaitUntil(pred),
// WaitWhile(pred), and another Routine (runs it on the same owner and waits for it to end).
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

class Routine;

/// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind { Frame, GameSeconds, RealSeconds, Until, While, Nested };
  Kind kind = Kind::Frame;
  double seconds = 0.0;
  std::function<bool()> predicate;
  std::shared_ptr<Routine> nested;
};

class Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::exception_ptr error;
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  Handle handle() const { return handle_; }
  Handle Release() { return std::exchange(handle_, {}); }

  // Awaiting a routine inside another one runs it as a child and resumes when it ends.
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> outer);
  void await_resume() const noexcept {}

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_{};
};

namespace detail {
struct WaitAwaiter {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) { h.promise().wait = std::move(wait); }
  void await_resume() const noexcept {}
};
}  // namespace detail

template <class P>
void Routine::await_suspend(std::coroutine_handle<P> outer) {
  RoutineWait w;
  w.kind = RoutineWait::Kind::Nested;
  w.nested = std::make_shared<Routine>(std::move(*this));
  outer.promise().wait = std::move(w);
}

inline detail::WaitAwaiter NextFrame() { return {RoutineWait{RoutineWait::Kind::Frame, 0.0, {}, {}}}; }
inline detail::WaitAwaiter WaitForSeconds(double s) { return {RoutineWait{RoutineWait::Kind::GameSeconds, s, {}, {}}}; }
inline detail::WaitAwaiter WaitForSecondsRealtime(double s) {
  return {RoutineWait{RoutineWait::Kind::RealSeconds, s, {}, {}}};
}
inline detail::WaitAwaiter WaitUntil(std::function<bool()> pred) {
  return {RoutineWait{RoutineWait::Kind::Until, 0.0, std::move(pred), {}}};
}
inline detail::WaitAwaiter WaitWhile(std::function<bool()> pred) {
  return {RoutineWait{RoutineWait::Kind::While, 0.0, std::move(pred), {}}};
}

/// Handle of a started routine; empty when default-made. Copyable; stopping twice is harmless.
struct Coroutine {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const Coroutine&) const = default;
};

}  // namespace engine
