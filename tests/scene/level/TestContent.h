#pragma once
// A content folder of a test's own: the source tree's animation, quiz and character content, and levels
// written by the test (short ones, so a whole level plays in a few seconds).
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "tests/support/TempDirectory.h"

class TestContent {
 public:
  TestContent() {
    const std::filesystem::path source = std::filesystem::path(COURTDASH_SOURCE_DIR) / "content";
    std::filesystem::create_directory_symlink(source / "anim", dir_.path() / "anim");
    std::filesystem::create_directory_symlink(source / "quiz", dir_.path() / "quiz");
    std::filesystem::create_directory_symlink(source / "characters", dir_.path() / "characters");
    std::filesystem::create_directories(levels());
    WritePools(Pools());
  }
  std::filesystem::path path() const { return dir_.path(); }
  std::filesystem::path levels() const { return dir_.path() / "levels"; }

  static nlohmann::json Pools() {
    return {{"pools",
             {{{"type", "Type_5"}, {"prefab", "Ball"}, {"size", 4}},
              {{"type", "Type_11"}, {"prefab", "Hoop"}, {"size", 2}}}}};
  }
  /// A straight level `length` long: balls in the middle at 10, 14 and 18, the finish at the end.
  static nlohmann::json Level(float length = 60.0f) {
    nlohmann::json items = nlohmann::json::array();
    for (float z : {10.0f, 14.0f, 18.0f})
      items.push_back(
          {{"type", "Type_5"}, {"position", {0, 0, z}}, {"rotation", {0, 0, 0, 1}}, {"collectable", "GOOD"}});
    return {{"name", "Test"},
            {"track", {{"points", {{0, 0, 0}, {0, 0, length * 0.5f}, {0, 0, length}}}}},
            {"finishPath", {{"points", {{0, 0, length}, {0, 0, length + 120}}}}},
            {"finish", {{"position", {0, 0, length}}, {"rotation", {0, 0, 0}}}},
            {"key", {{"at", 25}, {"x", 2}}},
            {"holders",
             {{{"name", "Items"}}, {{"name", "Placed"}, {"objects", {{{"prefab", "FinishLine"}, {"at", "end"}}}}}}},
            {"items", items}};
  }
  /// A hoop of `level` across the track at 20.
  static nlohmann::json WithHoop(nlohmann::json level, const char* hoopLevel) {
    level["items"].push_back(
        {{"type", "Type_11"}, {"position", {0, 0, 22}}, {"rotation", {0, 0, 0, 1}}, {"hoopLevel", hoopLevel}});
    return level;
  }
  void WriteLevel(int index, const nlohmann::json& level) const { WriteText(LevelFile(index), level.dump(1)); }
  void WriteLevels(int count, const nlohmann::json& level) const {
    for (int i = 0; i < count; ++i) WriteLevel(i, level);
  }
  void WritePools(const nlohmann::json& pools) const { WriteText(levels() / "pools.json", pools.dump(1)); }
  std::filesystem::path LevelFile(int index) const {
    char name[32];
    std::snprintf(name, sizeof name, "level_%02d.json", index);
    return levels() / name;
  }
  static void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
  }

 private:
  testsupport::TempDirectory dir_;
};
