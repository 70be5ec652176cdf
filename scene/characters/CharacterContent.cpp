/*
 * Turns four JSON files into the looks of packs, balls, celebrations and head bar, starting from a
 * full built-in set and replacing only what passes its checks. Load passes each file through
 * ReadJson and then to its own reader. The readers use CountedArray for the length of a list,
 * ReadEach to work on a copy of each slot, and Entry to check fields and gather faults. Faults end
 * as text in the problems list instead of stopping the load. Defaults fixes the number of slots,
 * and no reader changes it.
 */
#include "scene/characters/CharacterContent.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "scene/anim/Celebrations.h"

using engine::Color;
using nlohmann::json;

namespace {

// Bounds of what is read: these files are a few kilobytes; anything far bigger is not ours.
constexpr std::uintmax_t kMaxFileBytes = 1u << 20;
// Counted in bytes, not letters: a common Chinese character takes 3 in UTF-8, so 13 of them fit
// (39 bytes) and 14 do not (42).
constexpr std::size_t kMaxNameBytes = 40;

// Gives the parsed object, or nothing after adding one problem. The path is what gets opened; the
// name serves only the messages.
std::optional<json> ReadJson(const std::filesystem::path& path, const std::string& name,
                             std::vector<std::string>& problems) {
  // With an error code passed in, the filesystem calls report failure through it instead of
  // throwing.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    problems.push_back(name + ": missing (the built-in looks are used)");
    return std::nullopt;
  }
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) {
    problems.push_back(name + ": cannot be read (" + ec.message() + ")");
    return std::nullopt;
  }
  // The size is checked before any byte is read, so a huge file never reaches memory or the
  // parser. A file of exactly the limit is still read.
  if (size > kMaxFileBytes) {
    problems.push_back(name + ": bigger than " + std::to_string(kMaxFileBytes) + " bytes; not read");
    return std::nullopt;
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // The false turns off parse exceptions; malformed text gives a discarded value, which the next
  // line catches.
  json doc = json::parse(text.str(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    problems.push_back(name + ": not a JSON object");
    return std::nullopt;
  }
  return doc;
}

/// Reads the fields of one entry, collecting what is wrong with it. An entry with any fault is
/// dropped as a whole by its caller, so no half-read look reaches the models.
class Entry {
 public:
  // Only a reference to the JSON is kept, so the document must outlive the Entry. An entry that is
  // no object gets this one fault; Get then returns null for each field, so no further faults pile
  // up.
  Entry(const json& e, std::string where) : e_(e), where_(std::move(where)) {
    if (!e.is_object()) faults_.push_back(where_ + ": must be an object");
  }
  bool ok() const { return faults_.empty(); }
  bool Has(const char* key) const { return e_.is_object() && e_.contains(key); }
  const std::vector<std::string>& faults() const { return faults_; }

  void Name(const char* key, std::string& out, bool required) {
    const json* v = Get(key, required);
    if (!v) return;
    // The type is tested first because get<std::string>() throws on any other type. On a fault the
    // output keeps its old value.
    if (!v->is_string() || v->get<std::string>().empty() || v->get<std::string>().size() > kMaxNameBytes)
      return Fault(key, "must be a text of 1 to " + std::to_string(kMaxNameBytes) + " bytes");
    out = v->get<std::string>();
  }
  void Colour(const char* key, Color& out, bool required = false) {
    const json* v = Get(key, required);
    if (!v) return;
    if (!v->is_string() || !ParseHexColor(v->get<std::string>(), out)) Fault(key, "must be a colour \"#RRGGBB\"");
  }
  void Number(const char* key, float& out, float lo, float hi) {
    const json* v = Get(key, false);
    if (!v) return;
    if (!v->is_number() || !std::isfinite(v->get<double>()) || v->get<double>() < lo || v->get<double>() > hi)
      return Fault(key, "must be a number from " + Show(lo) + " to " + Show(hi));
    out = v->get<float>();
  }
  // A number written as 7.0 is a float to the JSON library and is refused, though its value is
  // whole.
  void Whole(const char* key, int& out, int lo, int hi) {
    const json* v = Get(key, false);
    if (!v) return;
    // Compared as long long before narrowing: 4294967303 would wrap to 7 as a 32-bit int and pass
    // for a valid shirt number.
    if (!v->is_number_integer() || v->get<long long>() < lo || v->get<long long>() > hi)
      return Fault(key, "must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
    out = v->get<int>();
  }
  void Switch(const char* key, bool& out) {
    const json* v = Get(key, false);
    if (!v) return;
    if (!v->is_boolean()) return Fault(key, "must be true or false");
    out = v->get<bool>();
  }
  // The text must match a key of the table exactly, case included. The map is sorted, so the
  // message lists the choices alphabetically: "armsleeve, none, tee".
  template <class E>
  void Choice(const char* key, E& out, const std::map<std::string, E>& names) {
    const json* v = Get(key, false);
    if (!v) return;
    std::string list;
    for (const auto& [n, _] : names) list += (list.empty() ? "" : ", ") + n;
    if (!v->is_string() || !names.count(v->get<std::string>())) return Fault(key, "must be one of " + list);
    out = names.at(v->get<std::string>());
  }
  /// Names no field that this entry may have: a misspelt key would otherwise go unnoticed.
  void NoOtherKeys(std::initializer_list<const char*> known) {
    // The constructor has already reported an entry that is no object.
    if (!e_.is_object()) return;
    for (const auto& [k, _] : e_.items()) {
      bool found = false;
      for (const char* n : known) found = found || k == n;
      if (!found) Fault(k.c_str(), "is not a field of this entry");
    }
  }

 private:
  // Null means there is nothing to read, and the callers then leave their output alone; that is
  // how an optional field keeps its built-in value. Only a missing required key adds a fault here.
  const json* Get(const char* key, bool required) {
    if (!e_.is_object()) return nullptr;
    if (!e_.contains(key)) {
      if (required) Fault(key, "is missing");
      return nullptr;
    }
    // Indexing a const JSON object by a key it lacks is undefined in this library, so the contains
    // test above must come first.
    return &e_[key];
  }
  // Builds the full address of a field, such as "characters/packs.json: themes[0].skins[2].jersey:
  // is missing".
  void Fault(const char* key, const std::string& what) { faults_.push_back(where_ + "." + key + ": " + what); }
  // A stream prints 0.5 as "0.5", where std::to_string would give "0.500000".
  static std::string Show(float v) {
    std::ostringstream s;
    s << v;
    return s.str();
  }
  const json& e_;
  std::string where_;
  std::vector<std::string> faults_;
};

// The spellings the content may use for each enum, here and in the two tables below. A new enum
// value needs a row here before a file can name it.
const std::map<std::string, HairStyle> kHair{{"short", HairStyle::Short},   {"afro", HairStyle::Afro},
                                             {"mohawk", HairStyle::Mohawk}, {"buzz", HairStyle::Buzz},
                                             {"bun", HairStyle::Bun},       {"flattop", HairStyle::FlatTop}};
const std::map<std::string, Sleeves> kSleeves{
    {"none", Sleeves::None}, {"tee", Sleeves::Tee}, {"armsleeve", Sleeves::ArmSleeve}};
const std::map<std::string, BallPattern> kPatterns{{"classic", BallPattern::Classic},
                                                   {"halves", BallPattern::Halves},
                                                   {"band", BallPattern::Band},
                                                   {"panels", BallPattern::Panels},
                                                   {"stars", BallPattern::Stars}};

/// The array `key` of `doc`, which must hold exactly `count` entries; null (and a problem) if not.
const json* CountedArray(const json& doc, const char* key, std::size_t count, const std::string& file,
                         std::vector<std::string>& problems) {
  if (!doc.contains(key) || !doc[key].is_array()) {
    problems.push_back(file + ": needs an array \"" + key + "\"");
    return nullptr;
  }
  // A wrong count is reported, yet the array is still returned, so callers must bound their loops
  // by their own slots as well. With 16 balls in the file, slots 0 to 15 are read and 16 and 17
  // stay built-in.
  if (doc[key].size() != count) {
    problems.push_back(file + ": " + key + ": holds " + std::to_string(doc[key].size()) + " entries; exactly " +
                       std::to_string(count) + " are needed (the rest keep their built-in looks)");
  }
  return &doc[key];
}

/// Reads entry i of `array` (up to `count`) through `read`; a faulty entry keeps its default.
template <class T, class Read>
void ReadEach(const json& array, std::vector<T>& slots, const std::string& prefix, std::vector<std::string>& problems,
              Read&& read) {
  for (std::size_t i = 0; i < array.size() && i < slots.size(); ++i) {
    // Fields are read into a copy that starts as the slot's present look. Optional fields left out
    // keep that look, and a fault throws the copy away along with the fields that were good.
    T look = slots[i];
    Entry e(array[i], prefix + "[" + std::to_string(i) + "]");
    read(e, look);
    if (e.ok())
      slots[i] = look;
    else
      for (const std::string& f : e.faults()) problems.push_back(f);
  }
}

void ReadSkin(Entry& e, SkinLook& s) {
  // This list must be kept in step with the reads below: a key that is read but not listed here
  // would make each skin that uses it faulty.
  e.NoOtherKeys({"name", "skinTone", "jersey", "trim", "shorts", "number", "numberColor", "hair", "hairColor",
                 "headband", "sleeves", "sleeveColor", "shoes", "soles", "highTops", "socks", "cape"});
  e.Name("name", s.name, true);
  e.Colour("skinTone", s.skinTone);
  e.Colour("jersey", s.jersey, true);
  e.Colour("trim", s.trim);
  e.Colour("shorts", s.shorts);
  e.Whole("number", s.number, 0, 99);
  e.Colour("numberColor", s.numberColor);
  e.Choice("hair", s.hair, kHair);
  e.Colour("hairColor", s.hairColor);
  // A headband is named by its colour; no entry, no headband.
  s.headband = e.Has("headband");
  // A bad colour here is a fault of the entry, so the flag set above is dropped with the rest of
  // the copy and no headband in a default colour appears.
  e.Colour("headband", s.headbandColor);
  e.Choice("sleeves", s.sleeves, kSleeves);
  e.Colour("sleeveColor", s.sleeveColor);
  e.Colour("shoes", s.shoes);
  e.Colour("soles", s.soles);
  e.Switch("highTops", s.highTops);
  e.Colour("socks", s.socks);
  e.Colour("cape", s.cape);
}

// Steps and themes are read independently, so a missing steps list does not keep the skins from
// loading.
void ReadPacks(const json& doc, CharacterContent& c, std::vector<std::string>& problems) {
  const std::string file = "characters/packs.json";
  if (const json* steps = CountedArray(doc, "steps", kCharacterSteps, file, problems)) {
    // ReadEach works on a vector while the steps live in a fixed array, hence the copy out and
    // back.
    std::vector<StepLook> slots(c.steps.begin(), c.steps.end());
    ReadEach(*steps, slots, file + ": steps", problems, [](Entry& e, StepLook& s) {
      e.NoOtherKeys({"scale", "girth", "shoulders", "limbs", "head", "wristbands", "kneeSleeve", "chain"});
      e.Number("scale", s.scale, 0.5f, 2.0f);
      e.Number("girth", s.girth, 0.5f, 1.6f);
      e.Number("shoulders", s.shoulders, 0.5f, 1.6f);
      e.Number("limbs", s.limbs, 0.5f, 1.6f);
      e.Number("head", s.head, 0.7f, 1.3f);
      e.Switch("wristbands", s.wristbands);
      e.Switch("kneeSleeve", s.kneeSleeve);
      e.Switch("chain", s.chain);
    });
    // The order of heights is checked only after the copy back, because a faulty step keeps its
    // built-in scale and may clash with its neighbours. If the file gives steps[1] a scale of 1.1
    // and steps[2] is faulty, the latter stays at 1.05 and the check fails.
    std::copy(slots.begin(), slots.end(), c.steps.begin());
    // Each model stands taller than the one before: the step must read at a glance.
    for (std::size_t i = 1; i < c.steps.size(); ++i)
      if (!(c.steps[i].scale > c.steps[i - 1].scale)) {
        problems.push_back(file + ": steps[" + std::to_string(i) + "].scale: must be larger than steps[" +
                           std::to_string(i - 1) + "].scale, as each power step's model stands taller");
        // All five steps go back, with their widths and extras, since the fault lies between
        // entries and not in one. The built-in scales rise throughout, so the loop can stop.
        c.steps = CharacterContent::Defaults().steps;
        break;
      }
  }
  const json* themes = CountedArray(doc, "themes", kSkinThemes, file, problems);
  if (!themes) return;
  for (std::size_t t = 0; t < themes->size() && t < kSkinThemes; ++t) {
    const std::string where = file + ": themes[" + std::to_string(t) + "]";
    const json& theme = (*themes)[t];
    Entry e(theme, where);
    e.NoOtherKeys({"name", "skins"});
    // Written straight into its slot, as Name changes nothing on a fault. A bad theme name
    // therefore costs only the name, and the skins below are still read.
    e.Name("name", c.themeNames[t], true);
    for (const std::string& f : e.faults()) problems.push_back(f);
    // Already reported through the Entry; going on would add a second message about its missing
    // skins.
    if (!theme.is_object()) continue;
    const json* skins = CountedArray(theme, "skins", kSkinsPerTheme, where, problems);
    if (!skins) continue;
    // Copies out this theme's stretch of the flat pack list: theme 1 covers packs 6 to 11. The
    // list must already hold all packs, which Defaults sees to.
    std::vector<SkinLook> slots(c.skins.begin() + static_cast<long>(t * kSkinsPerTheme),
                                c.skins.begin() + static_cast<long>((t + 1) * kSkinsPerTheme));
    ReadEach(*skins, slots, where + ".skins", problems, ReadSkin);
    std::copy(slots.begin(), slots.end(), c.skins.begin() + static_cast<long>(t * kSkinsPerTheme));
  }
}

void ReadBalls(const json& doc, CharacterContent& c, std::vector<std::string>& problems) {
  const std::string file = "characters/balls.json";
  const json* balls = CountedArray(doc, "balls", kShopBalls, file, problems);
  if (!balls) return;
  // The balls are a vector of the right length already, so ReadEach fills them in place.
  ReadEach(*balls, c.balls, file + ": balls", problems, [](Entry& e, BallLook& b) {
    e.NoOtherKeys({"name", "pattern", "base", "seams", "accent"});
    e.Name("name", b.name, true);
    e.Choice("pattern", b.pattern, kPatterns);
    e.Colour("base", b.base, true);
    e.Colour("seams", b.seams);
    e.Colour("accent", b.accent);
  });
}

void ReadCelebrations(const json& doc, CharacterContent& c, std::vector<std::string>& problems) {
  const std::string file = "characters/celebrations.json";
  const json* list = CountedArray(doc, "celebrations", kCelebrations, file, problems);
  if (!list) return;
  ReadEach(*list, c.celebrations, file + ": celebrations", problems, [](Entry& e, CelebrationLook& l) {
    // The titles are the animation content's (kCelebrationTitles): one list, not two.
    e.NoOtherKeys({"color"});
    e.Colour("color", l.color);
  });
}

// The entries are plain texts, not objects, so they are checked here without Entry. Each one
// stands alone: a bad label leaves the other labels and the colours as read.
void ReadHeadBar(const json& doc, CharacterContent& c, std::vector<std::string>& problems) {
  const std::string file = "characters/headbar.json";
  if (const json* texts = CountedArray(doc, "successTexts", kCharacterSteps, file, problems))
    for (std::size_t i = 0; i < texts->size() && i < kCharacterSteps; ++i) {
      const json& t = (*texts)[i];
      if (t.is_string() && !t.get<std::string>().empty() && t.get<std::string>().size() <= kMaxNameBytes)
        c.successTexts[i] = t.get<std::string>();
      else
        problems.push_back(file + ": successTexts[" + std::to_string(i) + "]: must be a text of 1 to " +
                           std::to_string(kMaxNameBytes) + " bytes");
    }
  if (const json* colours = CountedArray(doc, "uIColors", kCharacterSteps, file, problems))
    for (std::size_t i = 0; i < colours->size() && i < kCharacterSteps; ++i) {
      const json& t = (*colours)[i];
      // Parsing straight into the slot is fine because ParseHexColor writes only on success, so a
      // bad text leaves the built-in colour.
      if (!t.is_string() || !ParseHexColor(t.get<std::string>(), c.uIColors[i]))
        problems.push_back(file + ": uIColors[" + std::to_string(i) + "]: must be a colour \"#RRGGBB\"");
    }
}

}  // namespace

// Takes digits of either case and leaves the output untouched on failure, which the callers here
// rely on to keep their defaults.
bool ParseHexColor(const std::string& text, Color& out) {
  // The length test also makes the fixed indices 1 to 6 below valid.
  if (text.size() != 7 || text[0] != '#') return false;
  std::uint32_t v = 0;
  for (std::size_t i = 1; i < 7; ++i) {
    const char ch = text[i];
    int d = -1;
    if (ch >= '0' && ch <= '9') d = ch - '0';
    if (ch >= 'a' && ch <= 'f') d = ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') d = ch - 'A' + 10;
    if (d < 0) return false;
    // Each digit shifts the earlier ones up by four bits: "#FFB020" ends as 0xFFB020. Six digits
    // fill 24 bits, so the value cannot overflow.
    v = v * 16 + static_cast<std::uint32_t>(d);
  }
  out = Color::Hex(v);
  return true;
}

// Needs no file, so it can serve both as Load's starting point and as the set ReadPacks returns to
// when the step heights are out of order.
CharacterContent CharacterContent::Defaults() {
  CharacterContent c;
  // Slim walker to towering star: taller and broader step by step.
  const std::array<float, kCharacterSteps> scales{0.8f, 0.92f, 1.05f, 1.2f, 1.38f};
  // One factor for girth, shoulders and limbs alike, so the built-in bodies thicken evenly.
  const std::array<float, kCharacterSteps> build{0.82f, 0.9f, 1.0f, 1.1f, 1.2f};
  for (std::size_t i = 0; i < c.steps.size(); ++i) {
    c.steps[i].scale = scales[i];
    c.steps[i].girth = build[i];
    c.steps[i].shoulders = build[i];
    c.steps[i].limbs = build[i];
    // The head factor falls from 1.04 to 0.96 as the body scale rises, so the tallest model does
    // not look top-heavy.
    c.steps[i].head = 1.04f - 0.02f * static_cast<float>(i);
    // The extras add up: wristbands from the third step, a knee sleeve from the fourth, the chain
    // on the fifth alone.
    c.steps[i].wristbands = i >= 2;
    c.steps[i].kneeSleeve = i >= 3;
    c.steps[i].chain = i >= 4;
  }
  c.themeNames = {"Classic", "Street", "Legends"};
  // Six colours for eighteen packs, taken by remainder: packs 0, 6 and 12 share the first one, so
  // each theme shows the same six.
  const std::array<std::uint32_t, 6> jerseys{0xD7263D, 0x2F6BFF, 0x24A148, 0xFFB020, 0x8A3FFC, 0x1B1B1B};
  c.skins.resize(kCharacterPacks);
  for (std::size_t i = 0; i < c.skins.size(); ++i) {
    SkinLook& s = c.skins[i];
    // Counting from 1 gives every pack a name of its own, so the built-in set holds no repeated
    // skin names.
    s.name = "Player " + std::to_string(i + 1);
    s.jersey = s.shorts = Color::Hex(jerseys[i % jerseys.size()]);
    s.number = static_cast<int>(i + 1);
  }
  c.balls.resize(kShopBalls);
  for (std::size_t i = 0; i < c.balls.size(); ++i) c.balls[i].name = "Ball " + std::to_string(i + 1);
  c.celebrations.resize(kCelebrations);
  // These titles survive loading, because ReadCelebrations accepts nothing but a colour.
  for (std::size_t i = 0; i < c.celebrations.size(); ++i) c.celebrations[i].name = std::string(kCelebrationTitles[i]);
  c.successTexts = {"新秀", "中等", "明星", "超级明星", "名人堂"};
  c.uIColors = {Color::Hex(0x9AA5B1), Color::Hex(0x3BCE6A), Color::Hex(0x2F8CFF), Color::Hex(0xA05BFF),
                Color::Hex(0xFFB020)};
  return c;
}

// The files do not depend on each other: one that fails leaves its part at the built-in looks, and
// the rest are still read. The caller has to look at the problems list to learn of faults.
CharacterContent CharacterContent::Load(const std::string& folder) {
  CharacterContent c = Defaults();
  const std::filesystem::path dir(folder);
  std::vector<std::string>& p = c.problems;
  if (auto doc = ReadJson(dir / "packs.json", "characters/packs.json", p)) ReadPacks(*doc, c, p);
  if (auto doc = ReadJson(dir / "balls.json", "characters/balls.json", p)) ReadBalls(*doc, c, p);
  if (auto doc = ReadJson(dir / "celebrations.json", "characters/celebrations.json", p)) ReadCelebrations(*doc, c, p);
  if (auto doc = ReadJson(dir / "headbar.json", "characters/headbar.json", p)) ReadHeadBar(*doc, c, p);
  return c;
}
