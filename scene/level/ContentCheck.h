#pragma once
// The content check: everything the level loader would trip over, as one message per fault that
// names the file and the entry. `courtdash --check-content` prints them; a test runs it too.
#include <filesystem>
#include <string>
#include <vector>

class PrefabRegistry;
class QuizContent;
struct LevelContent;

/// The smallest number of levels: from the sixth on, the levels cycle.
inline constexpr int kMinimumLevels = 6;

/// Checks levels already read against the prefabs and quizzes there are.
/// `wholeList`: the levels are the game's whole list, which must be long enough to cycle; level
/// files played on their own are not.
std::vector<std::string> CheckLevelContent(const LevelContent& content, const PrefabRegistry& registry,
                                           const QuizContent& quiz, bool wholeList = true);
/// Reads and checks the content folder (levels/, anim/, quiz/, characters/).
std::vector<std::string> CheckContent(const std::filesystem::path& contentDir);
/// Reads and checks level files to be played on their own, with the pools of `poolsFile` and the
/// prefabs and quizzes of the content folder: the same check as the game's own levels get.
std::vector<std::string> CheckLevelFiles(const std::filesystem::path& contentDir,
                                         const std::vector<std::filesystem::path>& files,
                                         const std::filesystem::path& poolsFile);
