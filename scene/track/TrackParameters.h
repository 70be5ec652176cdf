#pragma once
// Parameters a level record carries for a track object, applied through the components' fields
// before OnLevelInit, and the content check of those parameters.
//
// The parameters are one JSON object per record. Keys by component found on the object's root:
//   CollectableController         "collectableType": "GOOD" | "BAD"
//   CollectableHolderController   "collectableType": "GOOD" | "BAD"
//   CollectableBarbellController  "isBad": bool
//   HoopController                "hoopLevel": "ROOKIE" .. "HALL_OF_FAMER" or 0 .. 4
//   EnemyController               "isMoving": bool
//   MovingEnemyController         "isLeft": bool
//   CPIGateController             "choice": id of a choice gate in content/quiz, or the fields
//                                 "question", "greenGateName", "redGateName", "badGate": "green" |
//                                 "red", "powerAmount" (of the good gate, default 0)
//   GateController                "quiz": id of a quiz in content/quiz (required)
// Unknown keys are content errors, so a misspelt key never passes silently.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "game/flow/ItemType.h"

namespace engine {
class GameObject;
}

class QuizContent;

/// Problems of `params` (null when a record has none) for an object built from `prefab`, each
/// naming `where` (file and entry, e.g. "levels/level_03.json: items[4]"). Empty when the object
/// can use them.
std::vector<std::string> CheckTrackParameters(const std::string& where, const std::string& prefab,
                                              const nlohmann::json& params, const QuizContent& quiz);

/// Problems of a pool whose objects serve `type` being built from `prefab`, naming `where`: the
/// loader writes a record's collectable type into a Type_5 object's ball and its hoop level into
/// a Type_11 object's hoop (and recolours only those hoops by the runner's step), so Type_5 must
/// be "Ball" and Type_11 "Hoop", and a hoop served by any other type would never change colour.
std::vector<std::string> CheckTrackPool(const std::string& where, ItemType type, const std::string& prefab);

/// Writes `params` into the fields of the track components on `root`. Throws std::runtime_error
/// naming `where` for parameters the object cannot use (run CheckTrackParameters first to report
/// every problem of a file rather than the first).
void ApplyTrackParameters(const std::string& where, engine::GameObject& root, const nlohmann::json& params,
                          const QuizContent& quiz);
