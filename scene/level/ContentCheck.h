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
std::vector<std::string> CheckLevelContent(const LevelContent& content, const PrefabRegistry& registry,
                                           const QuizContent& quiz);
/// Reads and checks the content folder (levels/, anim/, quiz/, characters/).
std::vector<std::string> CheckContent(const std::filesystem::path& contentDir);
