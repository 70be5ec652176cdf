/*
 * Passes messages at or above a minimum level to one replaceable sink, with a mutex guarding both.
 * LogCapture installs its own sink and puts the previous one back when destroyed, so nested
 * captures must end in reverse order.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {
std::mutex gMutex;
LogLevel gMinimum = LogLevel::Info;
void DefaultSink(LogLevel level, std::string_view message) {
  const char* prefix = level == LogLevel::Error ? "error: " : (level == LogLevel::Warning ? "warning: " : "");
  std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}
Log::Sink& CurrentSink() {
  static Log::Sink sink = DefaultSink;
  return sink;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  std::lock_guard lock(gMutex);
  if (static_cast<int>(level) < static_cast<int>(gMinimum)) return;
  // Runs under the lock, so lines do not interleave, and a sink must not log itself or it would
  // deadlock.
  CurrentSink()(level, message);
}

Log::Sink Log::SetSink(Sink sink) {
  std::lock_guard lock(gMutex);
  Sink previous = std::move(CurrentSink());
  CurrentSink() = sink ? std::move(sink) : Sink(DefaultSink);
  return previous;
}

void Log::SetMinimumLevel(LogLevel level) {
  std::lock_guard lock(gMutex);
  gMinimum = level;
}

LogCapture::LogCapture() {
  previous_ = Log::SetSink([this](LogLevel, std::string_view m) {
    text_.append(m);
    text_.push_back('\n');
  });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

int LogCapture::Count(std::string_view s) const {
  // An empty search text would match without advancing and loop forever below.
  if (s.empty()) return 0;
  int n = 0;
  for (auto pos = text_.find(s); pos != std::string::npos; pos = text_.find(s, pos + s.size())) ++n;
  return n;
}

}  // namespace engine
