#pragma once
// The authoring command behind `courtdash --fill-items LEVELFILE`: builds the level's placed
// objects ("placed": pooled types at a distance along the track) under its first holder in a
// world of its own, lets LevelController::FillItemDatas turn them into item records, and writes
// the records back into the file. The rest of the file is kept as it was.
#include <filesystem>
#include <string>
#include <vector>

struct FillItemsResult {
  bool ok = false;
  int records = 0;
  std::vector<std::string> messages;  // problems (ok false) or what was done
};

/// `contentDir` holds levels/pools.json (which prefab serves each type) and anim/.
FillItemsResult FillLevelItems(const std::filesystem::path& levelFile, const std::filesystem::path& contentDir);
