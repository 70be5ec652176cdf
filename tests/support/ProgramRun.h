#pragma once
// Runs the real program (or any shell command) and collects what it printed, stdout and stderr
// together.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

struct ProgramRun {
  int exitCode;
  std::string output;
};

inline ProgramRun RunShell(const std::string& command) {
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return {-1, "popen failed"};
  std::string out;
  std::array<char, 4096> buf{};
  while (std::size_t n = fread(buf.data(), 1, buf.size(), pipe)) out.append(buf.data(), n);
  const int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

#ifdef COURTDASH_BINARY
/// Runs the program under test with `args`; `environment` ("NAME=value ...") is set for it alone.
inline ProgramRun RunProgram(const std::string& args, const std::string& environment = "") {
  return RunShell(environment + (environment.empty() ? "" : " ") + std::string(COURTDASH_BINARY) + " " + args);
}
#endif
