#pragma once
// The sqlite3 command-line client, for tests that show or change what is on disk the way a
// person (or another build) would.
#include <cstdio>
#include <filesystem>
#include <string>

namespace sqliteclient {

/// Runs `sql` on `file` with the sqlite3 client and returns what it printed (errors included).
inline std::string Run(const std::filesystem::path& file, const std::string& sql) {
  const std::string command = "sqlite3 -batch -noheader '" + file.string() + "' \"" + sql + "\" 2>&1";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return "popen failed";
  std::string output;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
  pclose(pipe);
  return output;
}

/// "integer|12" or "text|1,0": the entry of `key` as the client shows its kind and value.
inline std::string Entry(const std::filesystem::path& file, const std::string& key) {
  return Run(file, "SELECT typeof(value) || '|' || value FROM prefs WHERE key = '" + key + "'");
}

}  // namespace sqliteclient
