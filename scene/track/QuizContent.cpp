/*
 * Loads the quiz content from four JSON files and checks an entry completely before storing it.
 * Players and questions are read first, because a quiz is resolved against the players and texts
 * already stored; choices depend on no other file. ReadJson yields the document, Reader picks its
 * top array, and Text, Number and Integer test single fields, leaving the reason for a failure in
 * a string that Load reports. A failing entry adds one line to the problems and the loop goes on
 * with the next.
 */
#include "scene/track/QuizContent.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/math/Color.h"
#include "engine/render/Material.h"

using nlohmann::json;

namespace {

// Bounds of what is read: a quiz file is a few kilobytes; anything far bigger is not ours.
constexpr std::uintmax_t kMaxFileBytes = 1u << 20;
// Limits count bytes, not characters, so letters outside ASCII use up more than one in UTF-8.
constexpr std::size_t kMaxTextBytes = 200;
constexpr std::size_t kMaxNameBytes = 40;
// A longer array is refused whole, not cut to this length.
constexpr std::size_t kMaxEntries = 1000;

// Puts the file's name before its messages. It keeps a reference to the caller's problem list, so
// it must not outlive that list.
class Reader {
 public:
  Reader(std::string file, std::vector<std::string>& problems) : file_(std::move(file)), problems_(problems) {}

  // The array `key` of the file's top object, or null with a problem reported.
  const json* Array(const json& doc, const char* key) {
    // The order matters: a const json may not be indexed with a key it lacks, so contains comes
    // before the lookup.
    if (!doc.is_object() || !doc.contains(key) || !doc[key].is_array()) {
      Problem(std::string("needs an array \"") + key + "\"");
      return nullptr;
    }
    if (doc[key].size() > kMaxEntries) {
      Problem(std::string("\"") + key + "\" has more than " + std::to_string(kMaxEntries) + " entries");
      return nullptr;
    }
    // Points into doc, which must stay alive while the array is walked.
    return &doc[key];
  }
  void Problem(const std::string& what) { problems_.push_back(file_ + ": " + what); }
  void Problem(const std::string& entry, const std::string& what) {
    problems_.push_back(file_ + ": " + entry + ": " + what);
  }

 private:
  std::string file_;
  std::vector<std::string>& problems_;
};

// A failure adds one problem and returns nullopt, which makes Load skip that file's whole block.
std::optional<json> ReadJson(const std::filesystem::path& path, const std::string& name,
                             std::vector<std::string>& problems) {
  std::error_code ec;
  // The error_code form reports a missing file through ec instead of throwing.
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    problems.push_back(name + ": cannot be read (" + ec.message() + ")");
    return std::nullopt;
  }
  if (size > kMaxFileBytes) {
    problems.push_back(name + ": bigger than " + std::to_string(kMaxFileBytes) + " bytes; not read");
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // The false turns parse exceptions off; bad input gives a discarded value instead. Empty text
  // counts as bad input too.
  json doc = json::parse(text.str(), nullptr, false);
  if (doc.is_discarded()) {
    problems.push_back(name + ": not valid JSON");
    return std::nullopt;
  }
  return doc;
}

// Sets why on failure. By then out may already hold the refused text, so use it only after a true
// result. With allowEmpty the key must still be there and hold a string.
bool Text(const json& e, const char* key, std::size_t maxBytes, bool allowEmpty, std::string& out, std::string& why) {
  if (!e.contains(key) || !e[key].is_string()) {
    why = std::string(key) + " must be a text";
    return false;
  }
  out = e[key].get<std::string>();
  if (out.size() > maxBytes) {
    why = std::string(key) + " is longer than " + std::to_string(maxBytes) + " bytes";
    return false;
  }
  if (!allowEmpty && out.find_first_not_of(" \t\r\n") == std::string::npos) {
    why = std::string(key) + " must not be blank";
    return false;
  }
  return true;
}

bool Number(const json& e, const char* key, double lo, double hi, double& out, std::string& why) {
  if (!e.contains(key) || !e[key].is_number()) {
    why = std::string(key) + " must be a number";
    return false;
  }
  out = e[key].get<double>();
  // Both bounds are allowed. Negating the whole range test also refuses NaN, which fails any
  // comparison.
  if (!(out >= lo && out <= hi)) {
    std::ostringstream s;
    s << key << " must be a number from " << lo << " to " << hi;
    why = s.str();
    return false;
  }
  return true;
}

// Takes numbers written as integers: 5 passes, while 5.0 and "5" are refused.
bool Integer(const json& e, const char* key, long lo, long hi, long& out, std::string& why) {
  if (!e.contains(key) || !e[key].is_number_integer()) {
    why = std::string(key) + " must be a whole number";
    return false;
  }
  out = e[key].get<long>();
  if (out < lo || out > hi) {
    why = std::string(key) + " must be from " + std::to_string(lo) + " to " + std::to_string(hi);
    return false;
  }
  return true;
}

std::optional<engine::Color> HexColor(const std::string& s) {
  if (s.size() != 7 || s[0] != '#') return std::nullopt;
  std::uint32_t v = 0;
  for (std::size_t i = 1; i < 7; ++i) {
    const char c = s[i];
    const int d = c >= '0' && c <= '9'   ? c - '0'
                  : c >= 'a' && c <= 'f' ? c - 'a' + 10
                  : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                         : -1;
    if (d < 0) return std::nullopt;
    // Shifts the digits so far up by one hex place. "#FF8000" runs through 15, 255, 4088, 65408
    // and 1046528 to 16744448, which is 0xFF8000.
    v = v * 16 + static_cast<std::uint32_t>(d);
  }
  return engine::Color::Hex(v);
}

// Gives a label such as quizzes[2] ("intro"), with the index counted from 0. It runs before the
// entry is checked, so a name is added only if it is there and is a string, and is cut so that an
// overlong one cannot swell the message.
std::string EntryName(const char* array, std::size_t i, const json& e, const char* nameKey) {
  std::string s = std::string(array) + "[" + std::to_string(i) + "]";
  if (e.is_object() && e.contains(nameKey) && e[nameKey].is_string()) {
    const std::string n = e[nameKey].get<std::string>();
    s += " (\"" + n.substr(0, kMaxNameBytes) + "\")";
  }
  return s;
}

void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
  // The search resumes behind the inserted text, so a replacement that contains the placeholder is
  // not expanded again. An empty from would match everywhere and never end the loop.
  for (std::size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size()))
    s.replace(p, from.size(), to);
}

// The value a question compares, for the types decided by the players' numbers.
std::optional<double> Compared(QuestionType t, const BasketPlayerData& p) {
  // Types without a number to rank, such as Color, give nullopt, and Load then skips its
  // higher-value check.
  switch (t) {
    case QuestionType::Height:
      return p.playerHeight;
    case QuestionType::Dunk:
      return p.slamDunks;
    case QuestionType::Money:
      return p.playerWorth;
    case QuestionType::Points:
      return p.playerPoint;
    default:
      return std::nullopt;
  }
}

}  // namespace

// Exact, case-sensitive match. Load also calls this while the list is still growing, both to catch
// duplicates and to resolve the quizzes' players. The result shares ownership, so it stays valid
// apart from this object.
std::shared_ptr<const BasketPlayerData> QuizContent::FindPlayer(const std::string& name) const {
  for (const auto& p : players)
    if (p->playerName == name) return p;
  return nullptr;
}

// The pointer leads into the vector: adding or removing quizzes may leave it dangling. Null if the
// id is unknown.
const QuizEntry* QuizContent::FindQuiz(const std::string& id) const {
  for (const auto& q : quizzes)
    if (q.id == id) return &q;
  return nullptr;
}

// The result has the same limits as FindQuiz's.
const ChoiceEntry* QuizContent::FindChoice(const std::string& id) const {
  for (const auto& c : choices)
    if (c.id == id) return &c;
  return nullptr;
}

// Keeps the file's order, which is what a quiz's "question" index counts in.
std::vector<std::string> QuizContent::QuestionsOf(QuestionType type) const {
  std::vector<std::string> out;
  for (const auto& q : questions)
    if (q.questionType == type) out.push_back(q.question);
  return out;
}

QuizContent QuizContent::Load(const std::string& folder) {
  QuizContent c;
  const std::filesystem::path dir(folder);

  if (auto doc = ReadJson(dir / "players.json", "players.json", c.problems)) {
    Reader r("players.json", c.problems);
    std::set<long> numbers;
    if (const json* arr = r.Array(*doc, "players"))
      for (std::size_t i = 0; i < arr->size(); ++i) {
        const json& e = (*arr)[i];
        const std::string entry = EntryName("players", i, e, "playerName");
        if (!e.is_object()) {
          r.Problem(entry, "must be an object");
          continue;
        }
        auto p = std::make_shared<BasketPlayerData>();
        std::string why, look;
        double height = 0, points = 0, worth = 0;
        long dunks = 0, number = 0;
        // The chain stops at the first bad field, so why names that one and the entry yields a
        // single problem. The limit of 7 for look is the length of #RRGGBB.
        const bool ok =
            Text(e, "playerName", kMaxNameBytes, false, p->playerName, why) &&
            Text(e, "formColor", kMaxNameBytes, false, p->formColor, why) && Text(e, "look", 7, false, look, why) &&
            Number(e, "playerHeight", 1.5, 2.5, height, why) && Number(e, "playerPoint", 0, 100, points, why) &&
            Number(e, "playerWorth", 0, 1000, worth, why) && Integer(e, "slamDunks", 0, 100000, dunks, why) &&
            Integer(e, "playerNumber", 0, 99, number, why);
        if (!ok) {
          r.Problem(entry, why);
          continue;
        }
        const auto color = HexColor(look);
        if (!color) {
          r.Problem(entry, "look must be a colour written #RRGGBB");
          continue;
        }
        if (c.FindPlayer(p->playerName)) {
          r.Problem(entry, "a second player with this name");
          continue;
        }
        // second is false if the number was already in the set. This comes after the other checks
        // so that a refused player does not reserve a number.
        if (!numbers.insert(number).second) {
          r.Problem(entry, "playerNumber " + std::to_string(number) + " is already another player's");
          continue;
        }
        // The ranges checked above fit the narrower types; slamDunks, for one, ends at 100000.
        p->playerHeight = static_cast<float>(height);
        p->playerPoint = static_cast<float>(points);
        p->playerWorth = static_cast<float>(worth);
        p->slamDunks = static_cast<std::int32_t>(dunks);
        p->playerNumber = static_cast<std::int32_t>(number);
        p->playerMaterial = engine::Material::Create(*color, engine::ShaderKind::Lit, "Jersey " + p->playerName);
        c.players.push_back(std::move(p));
      }
  }

  if (auto doc = ReadJson(dir / "questions.json", "questions.json", c.problems)) {
    Reader r("questions.json", c.problems);
    if (const json* arr = r.Array(*doc, "questions"))
      for (std::size_t i = 0; i < arr->size(); ++i) {
        const json& e = (*arr)[i];
        const std::string entry = "questions[" + std::to_string(i) + "]";
        BasketPlayerQuestion q;
        std::string why, type;
        if (!e.is_object() || !Text(e, "questionType", kMaxNameBytes, false, type, why) ||
            !Text(e, "question", kMaxTextBytes, false, q.question, why)) {
          // For a non-object the Text calls never ran and why is empty, hence the fixed message.
          r.Problem(entry, e.is_object() ? why : "must be an object");
          continue;
        }
        const auto t = QuestionTypeFromName(type);
        if (!t) {
          r.Problem(entry, "questionType \"" + type + "\" is none of Height, Dunk, Money, Points, Color, Number");
          continue;
        }
        q.questionType = *t;
        c.questions.push_back(std::move(q));
      }
    // Relies on the types being numbered from 0 without gaps. It also runs when the array was
    // refused, and then reports every type.
    for (int t = 0; t < kQuestionTypeCount; ++t)
      if (c.QuestionsOf(static_cast<QuestionType>(t)).empty())
        r.Problem("no question for " + std::string(QuestionTypeName(static_cast<QuestionType>(t))));
  }

  if (auto doc = ReadJson(dir / "quizzes.json", "quizzes.json", c.problems)) {
    Reader r("quizzes.json", c.problems);
    if (const json* arr = r.Array(*doc, "quizzes"))
      for (std::size_t i = 0; i < arr->size(); ++i) {
        const json& e = (*arr)[i];
        const std::string entry = EntryName("quizzes", i, e, "id");
        if (!e.is_object()) {
          r.Problem(entry, "must be an object");
          continue;
        }
        QuizEntry q;
        std::string why, type, green, red;
        long greenAmount = 0, redAmount = 0, index = 0;
        bool ok = Text(e, "id", kMaxNameBytes, false, q.id, why) &&
                  Text(e, "questionType", kMaxNameBytes, false, type, why) &&
                  Text(e, "greenPlayer", kMaxNameBytes, false, green, why) &&
                  Text(e, "redPlayer", kMaxNameBytes, false, red, why) &&
                  Integer(e, "greenAmount", -100, 100, greenAmount, why) &&
                  Integer(e, "redAmount", -100, 100, redAmount, why);
        // Optional: without the key, index stays 0 and the type's first text is used.
        if (ok && e.contains("question")) ok = Integer(e, "question", 0, 1000, index, why);
        if (!ok) {
          r.Problem(entry, why);
          continue;
        }
        const auto t = QuestionTypeFromName(type);
        if (!t) {
          r.Problem(entry, "questionType \"" + type + "\" is none of Height, Dunk, Money, Points, Color, Number");
          continue;
        }
        q.questionType = *t;
        q.greenPlayer = c.FindPlayer(green);
        q.redPlayer = c.FindPlayer(red);
        if (!q.greenPlayer || !q.redPlayer) {
          // If both players are missing, the green one is named.
          r.Problem(entry, "no player \"" + (q.greenPlayer ? red : green) + "\" in players.json");
          continue;
        }
        // Comparing pointers is enough, since names are unique and FindPlayer hands out the stored
        // object.
        if (q.greenPlayer == q.redPlayer) {
          r.Problem(entry, "both gates show the same player");
          continue;
        }
        // Zero counts as a right answer: 0 with -5 passes, 5 with 0 does not.
        if ((greenAmount < 0) == (redAmount < 0)) {
          r.Problem(entry, "exactly one of greenAmount and redAmount must be negative (the wrong answer)");
          continue;
        }
        q.greenAmount = static_cast<int>(greenAmount);
        q.redAmount = static_cast<int>(redAmount);
        const bool greenRight = greenAmount >= 0;
        const BasketPlayerData& right = greenRight ? *q.greenPlayer : *q.redPlayer;
        const BasketPlayerData& wrong = greenRight ? *q.redPlayer : *q.greenPlayer;
        // The player on the gate with the non-negative amount must have the higher value. For
        // Height with green at 2.1 and +10, red at 1.9 and -5, a is 2.1 and b is 1.9, so the quiz
        // passes; with the amounts swapped it is reported.
        if (auto a = Compared(q.questionType, right)) {
          // Dereferenced without a test because Compared decides by type alone: a value for one
          // player means a value for the other.
          const double b = *Compared(q.questionType, wrong);
          if (*a == b) {
            r.Problem(entry, "the two players tie on " + type + ", so neither answer is right");
            continue;
          }
          if (*a < b) {
            r.Problem(entry, "the right answer (\"" + right.playerName + "\") has the lower " + type);
            continue;
          }
        }
        // Number needs no such check, as two players cannot share a playerNumber.
        if (q.questionType == QuestionType::Color && right.formColor == wrong.formColor) {
          r.Problem(entry, "both players wear " + right.formColor + ", so the gates read the same");
          continue;
        }
        const auto texts = c.QuestionsOf(q.questionType);
        // The index counts within the quiz's own type: with three Height texts, 0 to 2 pass.
        // Integer has already refused negatives, so the cast cannot wrap.
        if (static_cast<std::size_t>(index) >= texts.size()) {
          r.Problem(entry, "question " + std::to_string(index) + " is not among the " + std::to_string(texts.size()) +
                               " " + type + " questions");
          continue;
        }
        // Works on a copy, so the stored text keeps its placeholders for other quizzes. Both are
        // filled from the right player: "Who wears {number}?" with 7 becomes "Who wears 7?".
        q.question = texts[static_cast<std::size_t>(index)];
        ReplaceAll(q.question, "{player}", right.playerName);
        ReplaceAll(q.question, "{number}", std::to_string(right.playerNumber));
        // The first quiz with an id wins. As the last check it sees accepted quizzes only, so the
        // id of a refused one stays free for a later entry.
        if (c.FindQuiz(q.id)) {
          r.Problem(entry, "a second quiz with this id");
          continue;
        }
        c.quizzes.push_back(std::move(q));
      }
  }

  if (auto doc = ReadJson(dir / "choices.json", "choices.json", c.problems)) {
    Reader r("choices.json", c.problems);
    if (const json* arr = r.Array(*doc, "choices"))
      for (std::size_t i = 0; i < arr->size(); ++i) {
        const json& e = (*arr)[i];
        const std::string entry = EntryName("choices", i, e, "id");
        if (!e.is_object()) {
          r.Problem(entry, "must be an object");
          continue;
        }
        ChoiceEntry ch;
        std::string why, bad;
        long amount = 0;
        // The gate names may be empty, but their keys must be present.
        bool ok = Text(e, "id", kMaxNameBytes, false, ch.id, why) &&
                  Text(e, "question", kMaxTextBytes, false, ch.question, why) &&
                  Text(e, "greenGateName", kMaxNameBytes, true, ch.greenGateName, why) &&
                  Text(e, "redGateName", kMaxNameBytes, true, ch.redGateName, why) &&
                  Text(e, "badGate", 8, false, bad, why);
        if (ok && e.contains("powerAmount")) ok = Integer(e, "powerAmount", -100, 100, amount, why);
        if (!ok) {
          r.Problem(entry, why);
          continue;
        }
        if (bad != "green" && bad != "red") {
          r.Problem(entry, "badGate must be \"green\" or \"red\"");
          continue;
        }
        // Anything but the two words was refused above, so false means red.
        ch.greenIsBad = bad == "green";
        ch.powerAmount = static_cast<int>(amount);
        if (c.FindChoice(ch.id)) {
          r.Problem(entry, "a second choice gate with this id");
          continue;
        }
        c.choices.push_back(std::move(ch));
      }
  }
  // Returned even if no file could be read; the lists are then empty and the problems say why.
  return c;
}
