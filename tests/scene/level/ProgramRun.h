/*
 * RunProgram prefixes the built binary's path and RunShell runs the line through popen, returning
 * merged output with the exit code.
 */
#pragma once
// Runs the real program (or any shell command) and collects what it printed.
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
  // If the shell itself dies from a signal there is no exit status, so -1 is returned.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

inline ProgramRun RunProgram(const std::string& args) { return RunShell(std::string(COURTDASH_BINARY) + " " + args); }
