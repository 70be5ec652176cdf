#pragma once
// Where the game's content (animation clips, and the levels, themes and texts to come) is read
// from. The program never looks into the source tree it was built from, so an installed copy
// runs wherever it is put.
#include <filesystem>
#include <stdexcept>
#include <string>

class ContentFolderError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ContentFolder {
 public:
  /// `chosen` (from --content) when not empty; otherwise the first of: "content" next to the
  /// program, "../share/courtdash/content" from the program's folder (an installed copy that was
  /// moved), and the content folder of the prefix the program was installed to. Throws
  /// ContentFolderError, in one line saying where it looked, when none holds content.
  static std::filesystem::path Find(const std::string& chosen);
  /// A folder holds content when it has the "anim" folder in it.
  static bool HoldsContent(const std::filesystem::path& folder);
};
