#pragma once
// The game-event trace (`courtdash --trace FILE`): one JSON object a line for each event that
// matters to a player or a tester, each carrying the frame number and the clocks. The game emits
// through Trace::Event; only this file's .cpp opens or writes the file.
//
// Cost when off: every emitting site reads one flag first (`if (engine::Trace::On())`), so a run
// without --trace builds no line and calls nothing.
//
// Writing: lines go into a fixed buffer written out when it fills, at Flush and at Close. A crash
// signal (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) writes what the buffer holds with write(2)
// alone, which is safe in a signal handler, and then passes the signal on to the handler that was
// there before (the default one, or a sanitizer's), so the run still ends the way it would have.
// Main thread only, like everything that emits.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

class TraceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Trace {
 public:
  /// Whether a trace is being written: the one branch each emitting site takes.
  static bool On() { return on_; }

  /// Starts a trace in `path` (created or emptied). Throws TraceError naming the path and why
  /// when it cannot be opened for writing, or is a directory or a device. A trace already open
  /// is closed first.
  static void Open(const std::string& path);
  /// Writes out what is buffered and closes the file; nothing when no trace is open.
  static void Close();
  /// Writes out what is buffered.
  static void Flush();

  /// The frame and clocks the next lines carry (the world sets them as each frame begins):
  /// `seconds` is the run's clock (the synthetic one headless), `gameSeconds` the scaled game time.
  static void SetClock(std::int64_t frame, double seconds, double gameSeconds);

  /// One line, written when the event goes out of scope: {"frame":..,"t":..,"gt":..,"event":name,
  /// then the fields in the order they were added}.
  class Event {
   public:
    explicit Event(std::string_view name);
    ~Event();
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    Event& Int(std::string_view key, long long value);
    /// A number; NaN and the infinities, which JSON cannot hold, are written as null.
    Event& Num(std::string_view key, double value);
    /// A float written as its shortest text (0.1f as 0.1, not 0.10000000149).
    Event& Num(std::string_view key, float value);
    Event& Bool(std::string_view key, bool value);
    Event& Str(std::string_view key, std::string_view value);

   private:
    void Key(std::string_view key);
    std::string line_;
  };

  /// `text` as the body of a JSON string: quotes, backslashes and control characters escaped,
  /// bytes that are not UTF-8 replaced by U+FFFD, so every line is valid JSON whatever a stored
  /// text holds.
  static void AppendEscaped(std::string& out, std::string_view text);

  /// Bytes the buffer holds before it is written out.
  static constexpr std::size_t kBufferBytes = 64 * 1024;

 private:
  static void Append(std::string_view line);
  static void WriteOut();
  static inline bool on_ = false;
};

}  // namespace engine
