/*
 * Chooses the folder the game's content is read from: a folder named by the user is accepted or
 * refused with no fallback, and otherwise the first candidate that holds content wins.
 */
#include "ContentFolder.h"

#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

// An empty path on failure makes Find skip both candidates relative to the program.
fs::path ProgramFolder() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : self.parent_path();
}

}  // namespace

bool ContentFolder::HoldsContent(const fs::path& folder) {
  // With the error code, a missing or unreadable folder gives false instead of an exception.
  std::error_code ec;
  return fs::is_directory(folder / "anim", ec);
}

fs::path ContentFolder::Find(const std::string& chosen) {
  if (!chosen.empty()) {
    std::error_code ec;
    if (!fs::is_directory(chosen, ec)) throw ContentFolderError("--content " + chosen + ": no such folder");
    if (!HoldsContent(chosen))
      throw ContentFolderError("--content " + chosen + ": not the game's content folder (it has no anim/ folder)");
    return fs::absolute(chosen);
  }
  std::vector<fs::path> candidates;
  if (const fs::path here = ProgramFolder(); !here.empty()) {
    candidates.push_back(here / "content");
    // A program in /opt/bin gives /opt/share/courtdash/content.
    candidates.push_back((here / ".." / "share" / "courtdash" / "content").lexically_normal());
  }
  candidates.push_back(fs::path(COURTDASH_INSTALL_DATADIR) / "content");
  std::string looked;
  for (const fs::path& c : candidates) {
    if (HoldsContent(c)) return c;
    looked += (looked.empty() ? "" : ", ") + c.string();
  }
  throw ContentFolderError("the game's content is missing: looked in " + looked +
                           "; reinstall the game or pass --content DIR");
}
