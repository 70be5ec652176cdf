#include "engine/core/Trace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {
namespace {

// What a crash handler may touch: plain memory, the descriptor and two lock-free counters.
char g_buffer[Trace::kBufferBytes];
std::atomic<std::size_t> g_used{0};     // bytes of whole lines in g_buffer
std::atomic<std::size_t> g_written{0};  // of those, bytes already in the file
volatile int g_fd = -1;

std::int64_t g_frame = 0;
double g_seconds = 0.0;
double g_gameSeconds = 0.0;
std::string g_path;
bool g_atExitRegistered = false;

constexpr std::array<int, 5> kCrashSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
struct sigaction g_previous[kCrashSignals.size()];
bool g_handlersInstalled = false;

// Writes g_buffer[g_written, g_used) to the descriptor. Used by the handler and by the normal
// path alike. False when the file refused a write.
bool WritePending() {
  const int fd = g_fd;
  if (fd < 0) return true;
  std::size_t from = g_written.load(std::memory_order_relaxed);
  const std::size_t to = g_used.load(std::memory_order_relaxed);
  while (from < to) {
    const ssize_t n = ::write(fd, g_buffer + from, to - from);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    from += static_cast<std::size_t>(n);
    g_written.store(from, std::memory_order_relaxed);
  }
  return true;
}

void OnCrashSignal(int signal) {
  const int savedErrno = errno;
  // NOTE: a signal that lands inside a write-out may repeat the bytes of that one write() call;
  // a line twice is better than a trace cut short at the moment that matters most.
  WritePending();
  for (std::size_t i = 0; i < kCrashSignals.size(); ++i)
    if (kCrashSignals[i] == signal) ::sigaction(signal, &g_previous[i], nullptr);
  errno = savedErrno;
  // Pending until this handler returns; the previous handler (or the default action) then runs.
  ::raise(signal);
}

void InstallHandlers() {
  if (g_handlersInstalled) return;
  struct sigaction action {};
  action.sa_handler = OnCrashSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  for (std::size_t i = 0; i < kCrashSignals.size(); ++i) ::sigaction(kCrashSignals[i], &action, &g_previous[i]);
  g_handlersInstalled = true;
}

void RestoreHandlers() {
  if (!g_handlersInstalled) return;
  for (std::size_t i = 0; i < kCrashSignals.size(); ++i) ::sigaction(kCrashSignals[i], &g_previous[i], nullptr);
  g_handlersInstalled = false;
}

void AppendNumber(std::string& out, double value) {
  if (!std::isfinite(value)) {
    out += "null";
    return;
  }
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  out.append(text, end);
}

// Clocks to the microsecond: 0.2, not 0.20000000000000004 after ten frames of 1/50 s.
void AppendSeconds(std::string& out, double seconds) { AppendNumber(out, std::round(seconds * 1e6) / 1e6); }

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the UTF-8 sequence starting at text[i], or 0 when the bytes there are not one.
std::size_t SequenceLength(std::string_view text, std::size_t i) {
  const auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char c = at(i);
  const std::size_t left = text.size() - i;
  std::size_t n = 0;
  unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) low = 0xA0;   // no overlong forms
    if (c == 0xED) high = 0x9F;  // no surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) low = 0x90;
    if (c == 0xF4) high = 0x8F;  // nothing past U+10FFFF
  } else {
    return 0;
  }
  if (left < n || at(i + 1) < low || at(i + 1) > high) return 0;
  for (std::size_t k = 2; k < n; ++k)
    if (!IsContinuation(at(i + k))) return 0;
  return n;
}

}  // namespace

void Trace::AppendEscaped(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      switch (c) {
        case '"':
          out += "\\\"";
          break;
        case '\\':
          out += "\\\\";
          break;
        case '\n':
          out += "\\n";
          break;
        case '\r':
          out += "\\r";
          break;
        case '\t':
          out += "\\t";
          break;
        case '\b':
          out += "\\b";
          break;
        case '\f':
          out += "\\f";
          break;
        default:
          if (c < 0x20) {
            out += "\\u00";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
          } else {
            out += static_cast<char>(c);
          }
      }
      ++i;
      continue;
    }
    if (const std::size_t n = SequenceLength(text, i)) {
      out.append(text.substr(i, n));
      i += n;
    } else {
      out += "\xEF\xBF\xBD";  // U+FFFD for a byte that starts no valid sequence
      ++i;
    }
  }
}

void Trace::Open(const std::string& path) {
  Close();
  // NOTE: O_NONBLOCK so that a FIFO with no reader is refused at once instead of hanging here.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0644);
  if (fd < 0) throw TraceError("cannot write the trace '" + path + "': " + std::strerror(errno));
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !(S_ISREG(st.st_mode) || S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode))) {
    ::close(fd);
    throw TraceError("cannot write the trace '" + path + "': it is not a file, a pipe or a terminal");
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  g_fd = fd;
  g_path = path;
  g_used = 0;
  g_written = 0;
  g_frame = 0;
  g_seconds = g_gameSeconds = 0.0;
  InstallHandlers();
  if (!g_atExitRegistered) {
    // A run that ends through exit() rather than main's return still leaves a whole trace.
    std::atexit([] { Trace::Close(); });
    g_atExitRegistered = true;
  }
  on_ = true;
}

void Trace::Close() {
  if (g_fd < 0) return;
  WriteOut();
  on_ = false;
  RestoreHandlers();
  const int fd = g_fd;
  g_fd = -1;
  if (fd >= 0) ::close(fd);
  g_used = 0;
  g_written = 0;
}

void Trace::Flush() {
  if (g_fd >= 0) WriteOut();
}

void Trace::WriteOut() {
  if (!WritePending()) {
    const std::string why = std::strerror(errno);
    // A full disk must not stop the game: the trace ends here, and says so once.
    Log::Warning("the trace '" + g_path + "' stopped: " + why);
    on_ = false;
  }
  // Both back to 0, `used` first: a handler in between sees nothing left to write.
  g_used.store(0, std::memory_order_relaxed);
  g_written.store(0, std::memory_order_relaxed);
}

void Trace::Append(std::string_view line) {
  if (!on_) return;
  if (g_used.load(std::memory_order_relaxed) + line.size() > kBufferBytes) WriteOut();
  if (!on_) return;
  if (line.size() > kBufferBytes) {
    // A line larger than the whole buffer (a huge stored text) goes straight to the file.
    for (std::size_t from = 0; from < line.size();) {
      const ssize_t n = ::write(g_fd, line.data() + from, line.size() - from);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      from += static_cast<std::size_t>(n);
    }
    return;
  }
  const std::size_t used = g_used.load(std::memory_order_relaxed);
  std::memcpy(g_buffer + used, line.data(), line.size());
  // The line counts only once it is whole, so a crash never writes half of one.
  g_used.store(used + line.size(), std::memory_order_release);
}

void Trace::SetClock(std::int64_t frame, double seconds, double gameSeconds) {
  g_frame = frame;
  g_seconds = seconds;
  g_gameSeconds = gameSeconds;
}

Trace::Event::Event(std::string_view name) {
  if (!on_) return;
  line_.reserve(160);
  line_ += "{\"frame\":";
  line_ += std::to_string(g_frame);
  line_ += ",\"t\":";
  AppendSeconds(line_, g_seconds);
  line_ += ",\"gt\":";
  AppendSeconds(line_, g_gameSeconds);
  line_ += ",\"event\":\"";
  AppendEscaped(line_, name);
  line_ += '"';
}

Trace::Event::~Event() {
  if (line_.empty()) return;
  line_ += "}\n";
  Append(line_);
}

void Trace::Event::Key(std::string_view key) {
  line_ += ",\"";
  AppendEscaped(line_, key);
  line_ += "\":";
}

Trace::Event& Trace::Event::Int(std::string_view key, long long value) {
  if (line_.empty()) return *this;
  Key(key);
  line_ += std::to_string(value);
  return *this;
}

Trace::Event& Trace::Event::Num(std::string_view key, double value) {
  if (line_.empty()) return *this;
  Key(key);
  AppendNumber(line_, value);
  return *this;
}

Trace::Event& Trace::Event::Num(std::string_view key, float value) {
  if (line_.empty()) return *this;
  Key(key);
  if (!std::isfinite(value)) {
    line_ += "null";
    return *this;
  }
  char text[32];
  const auto end = std::to_chars(text, text + sizeof text, value).ptr;
  line_.append(text, end);
  return *this;
}

Trace::Event& Trace::Event::Bool(std::string_view key, bool value) {
  if (line_.empty()) return *this;
  Key(key);
  line_ += value ? "true" : "false";
  return *this;
}

Trace::Event& Trace::Event::Str(std::string_view key, std::string_view value) {
  if (line_.empty()) return *this;
  Key(key);
  line_ += '"';
  AppendEscaped(line_, value);
  line_ += '"';
  return *this;
}

}  // namespace engine
