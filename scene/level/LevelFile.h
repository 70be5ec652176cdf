#pragma once
// The level file (content/levels/*.json; the format is in content/levels/README.md) and the pools
// file beside it, read into plain data. Reading never throws: every problem is one message naming
// the file and the entry, and a file with problems gives no level, so the loader never trips.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/path/PathPoint.h"
#include "game/flow/ItemType.h"
#include "game/flow/TypeItemData.h"

/// Where an object stands: `at` units along the track with a sideways offset `x` (and height
/// `y`), facing along the track turned by `yaw` degrees; or a plain position and rotation.
struct LevelSpot {
  bool alongTrack = true;
  float at = 0.0f;             // distance along the track; see atEnd
  bool atEnd = false;          // "at": "end" — the end of the track
  float x = 0.0f;              // sideways, right of the track's direction
  float y = 0.0f;              // height above the track
  float yaw = 0.0f;            // degrees, added to the track's direction
  engine::Vector3 position{};  // when not along the track: level-root space
  engine::Vector3 rotation{};  // Euler degrees, when not along the track
};

/// An object a level places by prefab name (never pooled).
struct LevelObject {
  std::string prefab;
  LevelSpot spot;
  nlohmann::json params;  // the prefab's parameters (null: none)
};

struct LevelHolder {
  std::string name;
  std::vector<LevelObject> objects;
};

/// A pooled object as the author places it; `courtdash --fill-items` turns these into records.
struct LevelPlacement {
  ItemType type = ItemType::Type_1;
  LevelSpot spot;
  CollectableType collectable = CollectableType::GOOD;
  HoopLevel hoopLevel = HoopLevel::ROOKIE;
  nlohmann::json params;
};

/// One item record with the further parameters its prefab takes (gate labels, quizzes).
struct LevelItemRecord {
  TypeItemData data;
  nlohmann::json params;
};

struct LevelFileData {
  std::string where;  // how messages name the file ("levels/level_03.json")
  std::string name;
  std::vector<engine::PathPoint> track;
  float roadWidth = 6.0f;
  std::vector<engine::PathPoint> finishPath;
  engine::Vector3 finishPos{};
  engine::Vector3 finishRot{};
  std::optional<LevelSpot> key;
  std::vector<LevelHolder> holders;
  std::vector<LevelPlacement> placed;
  std::vector<LevelItemRecord> items;
  nlohmann::json document;  // the whole file as read, for rewriting
};

struct LevelReadResult {
  std::optional<LevelFileData> level;
  std::vector<std::string> errors;
};

/// Biggest level file read, in bytes; a bigger one is refused rather than read.
inline constexpr std::uintmax_t kMaxLevelFileBytes = 4u << 20;

LevelReadResult ReadLevelFile(const std::filesystem::path& file, const std::string& where);
LevelReadResult ParseLevel(const std::string& text, const std::string& where);

/// One pool: `size` objects of `prefab` serve `type`.
struct PoolEntry {
  ItemType type = ItemType::Type_1;
  std::string prefab;
  int size = 0;
};

struct PoolsReadResult {
  std::vector<PoolEntry> pools;
  std::vector<std::string> errors;
};

PoolsReadResult ReadPoolsFile(const std::filesystem::path& file, const std::string& where);
PoolsReadResult ParsePools(const std::string& text, const std::string& where);

/// The level files of `folder` in name order (level_*.json).
std::vector<std::filesystem::path> ListLevelFiles(const std::filesystem::path& folder);

/// JSON of an item record, as level files store it.
nlohmann::ordered_json ItemRecordToJson(const LevelItemRecord& record);
/// The document printed the way level files are written: short values on one line, longer ones
/// broken into one entry per line. The ordered form keeps the keys in the author's order.
std::string FormatLevelJson(const nlohmann::json& document);
std::string FormatLevelJson(const nlohmann::ordered_json& document);

std::string CollectableTypeName(CollectableType t);
std::string HoopLevelName(HoopLevel l);
