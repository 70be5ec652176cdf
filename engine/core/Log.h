#pragma once
// One place where the engine and the game write diagnostics. Tests swap the sink to read them.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view message) { Write(LogLevel::Info, message); }
  static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
  static void Error(std::string_view message) { Write(LogLevel::Error, message); }
  static void Write(LogLevel level, std::string_view message);

  /// Replaces where lines go (stderr by default); returns the previous sink.
  static Sink SetSink(Sink sink);
  /// Lines below this level are dropped (Info by default; `--quiet` raises it).
  static void SetMinimumLevel(LogLevel level);
};

/// Collects log lines for the lifetime of a scope (tests use it to check what was reported).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::string& Text() const { return text_; }
  bool Contains(std::string_view s) const { return text_.find(s) != std::string::npos; }
  int Count(std::string_view s) const;

 private:
  std::string text_;
  Log::Sink previous_;
};

}  // namespace engine
