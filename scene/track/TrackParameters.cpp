/*
 * Checks the JSON parameters of track objects and writes them into their components. Both ways in
 * first reduce the object to a Kind, from the prefab's name when content is checked and from its
 * components when it is built, and then run the same Problems function. ApplyTrackParameters
 * throws before it writes anything, so a refused record leaves the object unchanged, and the
 * writing code relies on that check when it dereferences lookups. A new parameter therefore needs
 * its key in KeysOf, a value test in Problems and a write in the apply step.
 */
#include "scene/track/TrackParameters.h"

#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <stdexcept>

#include "engine/scene/GameObject.h"
#include "game/track/CPIGateCollision.h"
#include "game/track/CPIGateController.h"
#include "game/track/CollectableBarbellController.h"
#include "game/track/CollectableController.h"
#include "game/track/CollectableHolderController.h"
#include "game/track/EnemyController.h"
#include "game/track/GateCollisionController.h"
#include "game/track/GateController.h"
#include "game/track/HoopController.h"
#include "game/track/MovingEnemyController.h"
#include "scene/track/QuizContent.h"

using nlohmann::json;

namespace {

// What an object is, as far as its parameters go.
enum class Kind { None, Ball, Holder, Barbell, Hoop, Defender, Slider, Choice, Quiz };

// Must agree with KindOfObject, or a record could pass the content check and still throw when
// applied. Names match exactly; an unknown one gives None, which accepts a record without
// parameters and reports any key.
Kind KindOfPrefab(const std::string& prefab) {
  if (prefab == "Ball") return Kind::Ball;
  if (prefab == "BallRow") return Kind::Holder;
  if (prefab == "Barbell" || prefab == "BadBarbell") return Kind::Barbell;
  if (prefab == "Hoop") return Kind::Hoop;
  if (prefab == "Defender" || prefab == "MovingDefender") return Kind::Defender;
  if (prefab == "SlidingDefender") return Kind::Slider;
  if (prefab == "ChoiceGate") return Kind::Choice;
  if (prefab == "QuizGate") return Kind::Quiz;
  return Kind::None;
}

// The first match wins, so the order matters: an object holding both a MovingEnemyController and
// an EnemyController counts as a Slider and takes "isLeft", not "isMoving".
Kind KindOfObject(const engine::GameObject& g) {
  if (g.GetComponent<CollectableController>()) return Kind::Ball;
  if (g.GetComponent<CollectableHolderController>()) return Kind::Holder;
  if (g.GetComponent<CollectableBarbellController>()) return Kind::Barbell;
  if (g.GetComponent<HoopController>()) return Kind::Hoop;
  if (g.GetComponent<MovingEnemyController>()) return Kind::Slider;
  if (g.GetComponent<EnemyController>()) return Kind::Defender;
  if (g.GetComponent<CPIGateController>()) return Kind::Choice;
  if (g.GetComponent<GateController>()) return Kind::Quiz;
  return Kind::None;
}

// An empty set means the kind takes no parameters, and Problems words its message by that.
std::set<std::string> KeysOf(Kind k) {
  switch (k) {
    case Kind::Ball:
    case Kind::Holder:
      return {"collectableType"};
    case Kind::Barbell:
      return {"isBad"};
    case Kind::Hoop:
      return {"hoopLevel"};
    case Kind::Defender:
      return {"isMoving"};
    case Kind::Slider:
      return {"isLeft"};
    case Kind::Choice:
      return {"choice", "question", "greenGateName", "redGateName", "badGate", "powerAmount"};
    case Kind::Quiz:
      return {"quiz"};
    case Kind::None:
      break;
  }
  return {};
}

// Comparing JSON with a text is simply false for numbers, objects or null, so a value of the wrong
// type yields nullopt and does not throw.
std::optional<CollectableType> ParseCollectable(const json& v) {
  if (v == "GOOD") return CollectableType::GOOD;
  if (v == "BAD") return CollectableType::BAD;
  return std::nullopt;
}

// The names stand in the order of the enum's values, since the index is cast straight to the
// level: "STAR" and 2 both give index 2. The list needs at least kHoopLevelCount entries, or the
// loop would read past its end.
std::optional<HoopLevel> ParseHoopLevel(const json& v) {
  static const char* names[] = {"ROOKIE", "SOPHOMORE", "STAR", "SUPERSTAR", "HALL_OF_FAMER"};
  if (v.is_number_integer()) {
    // Read as a wide integer so the range test sees the real number: 4294967296 is refused here,
    // where a 32-bit int could have turned it into 0.
    const auto i = v.get<long long>();
    if (i >= 0 && i < kHoopLevelCount) return static_cast<HoopLevel>(i);
    return std::nullopt;
  }
  for (int i = 0; i < kHoopLevelCount; ++i)
    if (v == names[i]) return static_cast<HoopLevel>(i);
  return std::nullopt;
}

// The limit counts bytes, so an accented letter in UTF-8 uses two or more. The type test must come
// first, as get_ref throws on a value that is not a string.
bool ShortText(const json& v) { return v.is_string() && v.get_ref<const std::string&>().size() <= 200; }

// Every problem of `params` for an object of kind `k`; "" before each message is `where`.
std::vector<std::string> Problems(const std::string& where, const std::string& what, Kind k, const json& params,
                                  const QuizContent& quiz) {
  std::vector<std::string> out;
  auto bad = [&](const std::string& msg) { out.push_back(where + ": " + msg); };
  // A quiz gate without its quiz would ask nothing and show two blank gates.
  if (k == Kind::Quiz && (!params.is_object() || !params.contains("quiz")))
    bad(what + " needs \"quiz\": the id of a quiz");
  // Null stands for a record without parameters. It is tested after the quiz rule so that a quiz
  // gate without any is still reported.
  if (params.is_null()) return out;
  // Stops here because the checks below need named keys. A quiz gate given [] gets two messages,
  // this one and the one about its quiz.
  if (!params.is_object()) {
    bad("parameters must be an object");
    return out;
  }
  const std::set<std::string> keys = KeysOf(k);
  // Goes on after a problem so that one run reports them all. An unknown key is reported once and
  // its value is not looked at; the value tests go by key alone, as a key means the same for each
  // kind that has it.
  for (const auto& [key, value] : params.items()) {
    if (!keys.count(key)) {
      bad(keys.empty() ? what + " takes no parameters (\"" + key + "\")"
                       : "\"" + key + "\" is no parameter of " + what);
      continue;
    }
    if (key == "collectableType" && !ParseCollectable(value)) bad("collectableType must be \"GOOD\" or \"BAD\"");
    if ((key == "isBad" || key == "isMoving" || key == "isLeft") && !value.is_boolean())
      bad(key + " must be true or false");
    if (key == "hoopLevel" && !ParseHoopLevel(value))
      bad("hoopLevel must be ROOKIE, SOPHOMORE, STAR, SUPERSTAR, HALL_OF_FAMER or 0 .. 4");
    if ((key == "question" || key == "greenGateName" || key == "redGateName") && !ShortText(value))
      bad(key + " must be a text of at most 200 bytes");
    if (key == "badGate" && value != "green" && value != "red") bad("badGate must be \"green\" or \"red\"");
    if (key == "powerAmount" &&
        !(value.is_number_integer() && value.get<long long>() >= -100 && value.get<long long>() <= 100))
      bad("powerAmount must be a whole number from -100 to 100");
    // The string test guards the get, which throws on other types. A value of 7 is thus reported
    // as "quiz 7 is not in ...".
    if (key == "quiz" && !(value.is_string() && quiz.FindQuiz(value.get<std::string>())))
      bad("quiz " + value.dump() + " is not in content/quiz/quizzes.json (or was left out for a problem there)");
    if (key == "choice" && !(value.is_string() && quiz.FindChoice(value.get<std::string>())))
      bad("choice " + value.dump() + " is not in content/quiz/choices.json (or was left out for a problem there)");
  }
  // Any second key counts, even one already reported as unknown.
  if (k == Kind::Choice && params.contains("choice") && params.size() > 1)
    bad("a choice gate takes either \"choice\" or its own texts, not both");
  return out;
}

// Texts start from what the controller holds, so an absent key keeps the prefab's text. Badness
// and amount do not: they are written each time, so {} makes the red gate bad and sets both
// amounts to 0, while null parameters return earlier and change nothing.
void ApplyChoice(CPIGateController& ctl, const json& params, const QuizContent& quiz) {
  std::string question = ctl.question, green = ctl.greenGateName, red = ctl.redGateName;
  bool greenBad = false;
  int amount = 0;
  if (params.contains("choice")) {
    // Used without a null test because Problems has already found this id in the same content.
    const ChoiceEntry* c = quiz.FindChoice(params["choice"].get<std::string>());
    question = c->question;
    green = c->greenGateName;
    red = c->redGateName;
    greenBad = c->greenIsBad;
    amount = c->powerAmount;
  } else {
    if (params.contains("question")) question = params["question"].get<std::string>();
    if (params.contains("greenGateName")) green = params["greenGateName"].get<std::string>();
    if (params.contains("redGateName")) red = params["redGateName"].get<std::string>();
    greenBad = params.value("badGate", std::string("red")) == "green";
    amount = params.value("powerAmount", 0);
  }
  ctl.question = question;
  ctl.greenGateName = green;
  ctl.redGateName = red;
  // Exactly one side is bad, and the amount goes to the other. With "badGate": "green" and
  // "powerAmount": 3, green becomes bad with 0 and red good with 3.
  if (CPIGateCollision* g = ctl.greenGate.Get()) {
    g->isBad = greenBad;
    g->powerAmount = greenBad ? 0 : amount;
  }
  if (CPIGateCollision* g = ctl.redGate.Get()) {
    g->isBad = !greenBad;
    g->powerAmount = greenBad ? amount : 0;
  }
}

// Unlike a choice gate, each side has its own amount from the quiz entry, replacing what the
// prefab set. A gate reference that is empty is skipped.
void ApplyQuiz(GateController& ctl, const QuizEntry& q) {
  ctl.question = q.question;
  ctl.questionType = q.questionType;
  ctl.greenPlayer = q.greenPlayer;
  ctl.redPlayer = q.redPlayer;
  if (GateCollisionController* g = ctl.greenGate.Get()) g->powerAmount = q.greenAmount;
  if (GateCollisionController* g = ctl.redGate.Get()) g->powerAmount = q.redAmount;
}

}  // namespace

// Collects messages and does not throw over bad parameters, so a loader can report a whole file at
// once.
std::vector<std::string> CheckTrackParameters(const std::string& where, const std::string& prefab,
                                              const nlohmann::json& params, const QuizContent& quiz) {
  return Problems(where, "\"" + prefab + "\"", KindOfPrefab(prefab), params, quiz);
}

// The hoop rule runs both ways, the ball rule only one: a "Ball" may serve other types, but a
// "Hoop" may not. A "Hoop" in a Type_5 pool therefore gets two messages, and a "BallRow" there is
// refused although it takes the same key.
std::vector<std::string> CheckTrackPool(const std::string& where, ItemType type, const std::string& prefab) {
  std::vector<std::string> out;
  const Kind k = KindOfPrefab(prefab);
  if (type == ItemType::Type_5 && k != Kind::Ball)
    out.push_back(where + ": Type_5 records carry a ball's type, but \"" + prefab + "\" is no \"Ball\"");
  if (type == ItemType::Type_11 && k != Kind::Hoop)
    out.push_back(where + ": Type_11 records carry a hoop's level, but \"" + prefab + "\" is no \"Hoop\"");
  if (type != ItemType::Type_11 && k == Kind::Hoop)
    out.push_back(where +
                  ": a \"Hoop\" must come from the Type_11 pool, or it never shows whether the runner can dunk");
  return out;
}

void ApplyTrackParameters(const std::string& where, engine::GameObject& root, const nlohmann::json& params,
                          const QuizContent& quiz) {
  const Kind k = KindOfObject(root);
  const auto problems = Problems(where, "\"" + root.name() + "\"", k, params, quiz);
  // Must stay ahead of every write below. Only the first message is thrown, though all were
  // gathered.
  if (!problems.empty()) throw std::runtime_error(problems.front());
  if (params.is_null()) return;
  // Two kinds share this key, so both components are tried. The parse result is dereferenced
  // directly because Problems has refused any value that does not parse.
  if (params.contains("collectableType")) {
    const CollectableType t = *ParseCollectable(params["collectableType"]);
    if (auto* b = root.GetComponent<CollectableController>()) b->type = t;
    if (auto* h = root.GetComponent<CollectableHolderController>()) h->collectablesType = t;
  }
  // No null test here or below: the key passes only for the kind that KindOfObject chose by
  // finding this very component.
  if (params.contains("isBad")) root.GetComponent<CollectableBarbellController>()->isBad = params["isBad"].get<bool>();
  if (params.contains("hoopLevel"))
    root.GetComponent<HoopController>()->currentRivalLevel = *ParseHoopLevel(params["hoopLevel"]);
  if (params.contains("isMoving")) root.GetComponent<EnemyController>()->isMoving = params["isMoving"].get<bool>();
  if (params.contains("isLeft")) root.GetComponent<MovingEnemyController>()->isLeft = params["isLeft"].get<bool>();
  // Chosen by kind and not by key, since every key of a choice gate is optional and the defaults
  // must be written even for {}.
  if (k == Kind::Choice) ApplyChoice(*root.GetComponent<CPIGateController>(), params, quiz);
  if (params.contains("quiz"))
    ApplyQuiz(*root.GetComponent<GateController>(), *quiz.FindQuiz(params["quiz"].get<std::string>()));
}
