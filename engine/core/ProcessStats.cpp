/*
 * Works out how long the process took to show its first frame, and reads its peak memory use from
 * the kernel. FramePresented asks LaunchMs for the launch moment, subtracts it from the current
 * real-time clock and keeps the result in firstFrameMs_.
 */
#include "engine/core/ProcessStats.h"

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

namespace engine {
namespace {

double RealNowMs() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) * 1e-6;
}

// The launch time in real-time milliseconds, or a negative number when unknown.
double LaunchMs() {
  if (const char* env = std::getenv("COURTDASH_LAUNCH_NS")) {
    char* end = nullptr;
    errno = 0;
    const unsigned long long ns = std::strtoull(env, &end, 10);
    if (errno == 0 && end && *end == '\0' && ns > 0) return static_cast<double>(ns) * 1e-6;
  }
  // Field 22 of /proc/self/stat: start time in clock ticks after boot.
  std::ifstream stat("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The command name in field 2 may itself hold spaces or parentheses, so the split into fields
  // starts after the last ')'.
  const auto close = text.rfind(')');
  if (close == std::string::npos) return -1.0;
  std::istringstream rest(text.substr(close + 2));
  std::string field;
  // Counting starts at 3 because the text after ") " begins with the third field.
  for (int i = 3; i <= 22 && rest >> field; ++i) {
    if (i != 22) continue;
    const double ticks = std::strtod(field.c_str(), nullptr);
    timespec boot{};
    clock_gettime(CLOCK_BOOTTIME, &boot);
    const double sinceBootMs = static_cast<double>(boot.tv_sec) * 1e3 + static_cast<double>(boot.tv_nsec) * 1e-6;
    const double startSinceBootMs = ticks * 1e3 / static_cast<double>(sysconf(_SC_CLK_TCK));
    // With 250 ticks at 100 per second and 4000 ms since boot, the process began 1500 ms ago.
    return RealNowMs() - (sinceBootMs - startSinceBootMs);
  }
  return -1.0;
}

}  // namespace

double ProcessStats::PeakResidentMiB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;  // the kernel counts KiB
}

void ProcessStats::FramePresented() {
  if (firstFrameMs_ >= 0.0) return;
  const double launch = LaunchMs();
  // An unknown launch is stored as 0, which still stops later calls at the check above.
  firstFrameMs_ = launch >= 0.0 ? RealNowMs() - launch : 0.0;
}

}  // namespace engine
