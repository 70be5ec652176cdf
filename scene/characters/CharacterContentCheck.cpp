/*
 * Lists the faults of the character content as text. It runs the ordinary Load, takes over the
 * problems found there and adds a message for each name repeated among the skins, balls or
 * celebrations. Faulty entries have been replaced by then, so built-in names take part in the
 * comparison too.
 */
#include "scene/characters/CharacterContentCheck.h"

#include <map>

#include "scene/characters/CharacterContent.h"

namespace {

// Turns a flat pack index back into its place in the file: pack 8 is themes[1].skins[2].
std::string SkinEntry(std::size_t pack) {
  return "themes[" + std::to_string(pack / kSkinsPerTheme) + "].skins[" + std::to_string(pack % kSkinsPerTheme) + "]";
}

/// A shop page that shows two items under one name is a fault of the content, not of the loader.
template <class T, class Entry>
void Unique(const std::vector<T>& items, const std::string& file, Entry&& entry, std::vector<std::string>& out) {
  std::map<std::string, std::size_t> seen;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // emplace keeps the first index of a name, so a third copy is also reported against the first.
    auto [it, fresh] = seen.emplace(items[i].name, i);
    if (!fresh)
      out.push_back(file + ": " + entry(i) + ".name: \"" + items[i].name + "\" is also the name of " +
                    entry(it->second));
  }
}

}  // namespace

std::vector<std::string> CheckCharacterContent(const std::filesystem::path& contentDir) {
  const CharacterContent c = CharacterContent::Load((contentDir / "characters").string());
  std::vector<std::string> out = c.problems;
  Unique(c.skins, "characters/packs.json", SkinEntry, out);
  Unique(
      c.balls, "characters/balls.json", [](std::size_t i) { return "balls[" + std::to_string(i) + "]"; }, out);
  Unique(
      c.celebrations, "characters/celebrations.json",
      [](std::size_t i) { return "celebrations[" + std::to_string(i) + "]"; }, out);
  return out;
}
