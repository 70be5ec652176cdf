// The character content: the game's own files load whole and pass the check; a bad value is
// reported with its file and entry, and its slot keeps the built-in look instead of losing a pack.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "scene/characters/CharacterContent.h"
#include "scene/characters/CharacterContentCheck.h"
#include "scene/level/ContentCheck.h"
#include "tests/support/TempDirectory.h"

namespace {

// Built from a path fixed at compile time, so the tests find the content whatever directory they
// run in. The tests only read from here; each deliberate fault goes into a temporary copy.
const std::filesystem::path kSource = std::filesystem::path(COURTDASH_SOURCE_DIR) / "content";

// Parses the file afresh on each call, so a caller may edit the returned document without
// affecting another test. A file that cannot be opened yields empty input, on which parse throws
// and fails the calling test.
nlohmann::json Read(const std::string& file) {
  std::ifstream in(kSource / "characters" / file);
  return nlohmann::json::parse(in);
}

/// A copy of the game's character folder with one file rewritten by the test.
class CharacterFolder {
 public:
  // The temporary directory member is built before this body runs, so dir() is already usable. The
  // folder has to be created first because copy_file does not create parent directories.
  CharacterFolder() {
    std::filesystem::create_directories(dir());
    for (const char* f : {"packs.json", "balls.json", "celebrations.json", "headbar.json"})
      std::filesystem::copy_file(kSource / "characters" / f, dir() / f);
  }
  std::filesystem::path root() const { return tmp_.path(); }
  std::filesystem::path dir() const { return tmp_.path() / "characters"; }
  // Replaces the whole copied file with exactly these bytes. The stream closes on return, so a
  // Load that follows sees the complete text.
  void Write(const std::string& file, const std::string& text) const {
    std::ofstream out(dir() / file, std::ios::binary | std::ios::trunc);
    out << text;
  }
  // A bare string literal would convert equally well to either overload and not compile, so raw
  // text has to be passed as a std::string.
  void Write(const std::string& file, const nlohmann::json& doc) const { Write(file, doc.dump(1)); }

 private:
  testsupport::TempDirectory tmp_;
};

TEST(CharacterContent, TheGamesOwnFilesLoadWholeAndPassTheCheck) {
  const CharacterContent c = CharacterContent::Load((kSource / "characters").string());
  // The streamed message is evaluated only when the expectation fails, so front() is not called on
  // an empty list.
  EXPECT_TRUE(c.problems.empty()) << c.problems.front();
  // The check takes the content root, while Load takes the characters folder inside it.
  EXPECT_TRUE(CheckCharacterContent(kSource).empty());
  ASSERT_EQ(c.skins.size(), static_cast<std::size_t>(kCharacterPacks));
  ASSERT_EQ(c.balls.size(), static_cast<std::size_t>(kShopBalls));
  ASSERT_EQ(c.celebrations.size(), static_cast<std::size_t>(kCelebrations));
  // What was authored arrived, not the built-in looks: the first and the last pack, a ball, the bar.
  const nlohmann::json packs = Read("packs.json");
  EXPECT_EQ(c.skins.front().name, packs["themes"][0]["skins"][0]["name"].get<std::string>());
  // Packs lie in one flat list, six to a theme: theme 2, skin 5 is slot 2 * 6 + 5 = 17, the last
  // one.
  EXPECT_EQ(c.skins.back().name, packs["themes"][2]["skins"][5]["name"].get<std::string>());
  EXPECT_EQ(c.skins.back().number, packs["themes"][2]["skins"][5]["number"].get<int>());
  EXPECT_EQ(c.balls[4].name, Read("balls.json")["balls"][4]["name"].get<std::string>());
  EXPECT_EQ(c.successTexts[4], Read("headbar.json")["successTexts"][4].get<std::string>());
  // Starts at 1 so that each step has a predecessor. Equal scales fail too, since the growth must
  // be strict.
  for (std::size_t i = 1; i < c.steps.size(); ++i) EXPECT_GT(c.steps[i].scale, c.steps[i - 1].scale) << i;
}

TEST(CharacterContent, ColoursAreReadAsHashAndSixHexDigits) {
  struct Case {
    const char* text;
    bool ok;
    engine::Color expected;
  };
  const Case cases[] = {{"#FF8000", true, engine::Color::Hex(0xFF8000)},
                        {"#a0b1c2", true, engine::Color::Hex(0xA0B1C2)},
                        {"FF8000", false, {}},
                        {"#FF800", false, {}},
                        {"#FF80000", false, {}},
                        {"#GG8000", false, {}},
                        {"", false, {}}};
  for (const Case& c : cases) {
    engine::Color got{};
    EXPECT_EQ(ParseHexColor(c.text, got), c.ok) << c.text;
    // The colour is compared only after a successful parse; what a rejected text leaves in the
    // output is not pinned down here.
    if (c.ok) {
      EXPECT_EQ(got, c.expected) << c.text;
    }
  }
}

// One way to break the content and what must follow. breakIt edits a fresh copy of the folder,
// message is matched as a prefix so the wording after it may vary, and thenHolds may be null when
// the message alone is of interest.
struct Fault {
  const char* name;
  std::function<void(const CharacterFolder&)> breakIt;
  std::string message;  // the start of the one message expected
  // The slot's look afterwards: the built-in one for a dropped entry.
  std::function<void(const CharacterContent&)> thenHolds;
};

// googletest finds this overload by argument lookup and prints the case's name instead of the
// struct's raw bytes.
void PrintTo(const Fault& f, std::ostream* os) { *os << f.name; }

class CharacterFault : public ::testing::TestWithParam<Fault> {};

// Each case breaks its own copy, loads it, and expects exactly one problem with every pack and
// ball slot still filled. The single problem also proves that one fault does not set off follow-on
// messages.
TEST_P(CharacterFault, GivesOneMessageNamingTheFileAndTheEntryAndKeepsEveryPack) {
  CharacterFolder folder;
  GetParam().breakIt(folder);
  const CharacterContent c = CharacterContent::Load(folder.dir().string());
  ASSERT_EQ(c.problems.size(), 1u) << (c.problems.empty() ? std::string("no problem") : c.problems.back());
  // rfind with position 0 can match only at the very start, which makes this a prefix test.
  EXPECT_EQ(c.problems[0].rfind(GetParam().message, 0), 0u) << c.problems[0];
  EXPECT_EQ(c.skins.size(), static_cast<std::size_t>(kCharacterPacks));
  EXPECT_EQ(c.balls.size(), static_cast<std::size_t>(kShopBalls));
  // Calling an empty std::function throws, so cases that gave nullptr are skipped here.
  if (GetParam().thenHolds) GetParam().thenHolds(c);
  // The content check reports the same line.
  const std::vector<std::string> checked = CheckCharacterContent(folder.root());
  ASSERT_FALSE(checked.empty());
  // Only the first line is compared, so the check may add further findings after the loader's own.
  EXPECT_EQ(checked[0], c.problems[0]);
}

// Starts from the game's own file, not from the folder's copy, so a second call on the same folder
// would discard the first edit.
void EditSkin(const CharacterFolder& f, int theme, int skin, const std::function<void(nlohmann::json&)>& edit) {
  nlohmann::json packs = Read("packs.json");
  edit(packs["themes"][theme]["skins"][skin]);
  f.Write("packs.json", packs);
}

const CharacterContent kDefaults = CharacterContent::Defaults();

INSTANTIATE_TEST_SUITE_P(
    Files, CharacterFault,
    ::testing::Values(
        Fault{"JerseyNotAColour",
              [](const CharacterFolder& f) { EditSkin(f, 1, 2, [](nlohmann::json& s) { s["jersey"] = "pink"; }); },
              "characters/packs.json: themes[1].skins[2].jersey: must be a colour",
              [](const CharacterContent& c) {
                // Theme 1, skin 2 is flat slot 1 * 6 + 2 = 8.
                EXPECT_EQ(c.skins[8].name, kDefaults.skins[8].name);  // the whole entry falls back
                // This relies on the authored name in slot 9 differing from the built-in one;
                // giving that pack its built-in name would fail the case.
                EXPECT_NE(c.skins[9].name, kDefaults.skins[9].name);  // its neighbour is read
              }},
        Fault{"MisspeltField",
              [](const CharacterFolder& f) { EditSkin(f, 0, 3, [](nlohmann::json& s) { s["shoe"] = "#FFFFFF"; }); },
              "characters/packs.json: themes[0].skins[3].shoe: is not a field of this entry", nullptr},
        Fault{"NumberPastTwoDigits",
              [](const CharacterFolder& f) { EditSkin(f, 2, 0, [](nlohmann::json& s) { s["number"] = 100; }); },
              "characters/packs.json: themes[2].skins[0].number: must be a whole number from 0 to 99", nullptr},
        Fault{"UnknownHairStyle",
              [](const CharacterFolder& f) { EditSkin(f, 0, 0, [](nlohmann::json& s) { s["hair"] = "dreads"; }); },
              "characters/packs.json: themes[0].skins[0].hair: must be one of", nullptr},
        Fault{"SkinWithoutName",
              [](const CharacterFolder& f) { EditSkin(f, 2, 5, [](nlohmann::json& s) { s.erase("name"); }); },
              "characters/packs.json: themes[2].skins[5].name: is missing", nullptr},
        Fault{"FiveSkinsInATheme",
              [](const CharacterFolder& f) {
                nlohmann::json packs = Read("packs.json");
                // Removes the last of six skins, leaving five. The empty place is flat slot 1 * 6
                // + 5 = 11, which must show the built-in look.
                packs["themes"][1]["skins"].erase(5);
                f.Write("packs.json", packs);
              },
              "characters/packs.json: themes[1]: skins: holds 5 entries; exactly 6 are needed",
              [](const CharacterContent& c) { EXPECT_EQ(c.skins[11].name, kDefaults.skins[11].name); }},
        Fault{"AStepNoTallerThanTheOneBefore",
              [](const CharacterFolder& f) {
                nlohmann::json packs = Read("packs.json");
                // Equal scales are enough to break the strict rise. The later step is the one
                // reported and reset, not the one it was copied from.
                packs["steps"][3]["scale"] = packs["steps"][2]["scale"];
                f.Write("packs.json", packs);
              },
              "characters/packs.json: steps[3].scale: must be larger than steps[2].scale",
              [](const CharacterContent& c) { EXPECT_EQ(c.steps[3].scale, kDefaults.steps[3].scale); }},
        Fault{"StepScaleOutOfRange",
              [](const CharacterFolder& f) {
                nlohmann::json packs = Read("packs.json");
                packs["steps"][0]["girth"] = 9;
                f.Write("packs.json", packs);
              },
              "characters/packs.json: steps[0].girth: must be a number from 0.5 to 1.6", nullptr},
        Fault{"SeventeenBalls",
              [](const CharacterFolder& f) {
                nlohmann::json balls = Read("balls.json");
                // Index 17 is the last of eighteen balls, so the others keep their slots and only
                // the last falls back.
                balls["balls"].erase(17);
                f.Write("balls.json", balls);
              },
              "characters/balls.json: balls: holds 17 entries; exactly 18 are needed",
              [](const CharacterContent& c) { EXPECT_EQ(c.balls[17].name, kDefaults.balls[17].name); }},
        Fault{"BallPatternUnknown",
              [](const CharacterFolder& f) {
                nlohmann::json balls = Read("balls.json");
                balls["balls"][6]["pattern"] = "plaid";
                f.Write("balls.json", balls);
              },
              "characters/balls.json: balls[6].pattern: must be one of", nullptr},
        Fault{"HeadBarColour",
              [](const CharacterFolder& f) {
                nlohmann::json bar = Read("headbar.json");
                // A number where a string belongs must be reported as a bad colour rather than
                // throw out of the loader.
                bar["uIColors"][2] = 7;
                f.Write("headbar.json", bar);
              },
              "characters/headbar.json: uIColors[2]: must be a colour",
              [](const CharacterContent& c) { EXPECT_EQ(c.uIColors[2], kDefaults.uIColors[2]); }},
        Fault{"NotJson", [](const CharacterFolder& f) { f.Write("celebrations.json", std::string("{\"celebr")); },
              "characters/celebrations.json: not a JSON object",
              [](const CharacterContent& c) { EXPECT_EQ(c.celebrations.size(), 6u); }},
        Fault{"MissingFile", [](const CharacterFolder& f) { std::filesystem::remove(f.dir() / "balls.json"); },
              "characters/balls.json: missing", nullptr},
        Fault{"TooBig", [](const CharacterFolder& f) { f.Write("headbar.json", std::string((1u << 20) + 1, ' ')); },
              "characters/headbar.json: bigger than", nullptr}),
    [](const ::testing::TestParamInfo<Fault>& info) { return std::string(info.param.name); });

TEST(CharacterContentCheck, NamesTheEntryAShopNameIsSharedWith) {
  CharacterFolder folder;
  nlohmann::json balls = Read("balls.json");
  // Both names are valid on their own, so only a comparison between entries can find this. The
  // later entry, 9, is blamed, and the message must also point to the earlier one, 2.
  balls["balls"][9]["name"] = balls["balls"][2]["name"];
  folder.Write("balls.json", balls);
  const std::vector<std::string> faults = CheckCharacterContent(folder.root());
  ASSERT_EQ(faults.size(), 1u);
  EXPECT_EQ(faults[0].rfind("characters/balls.json: balls[9].name: ", 0), 0u) << faults[0];
  EXPECT_NE(faults[0].find("balls[2]"), std::string::npos) << faults[0];
}

TEST(CharacterContentCheck, JoinsTheWholeContentCheck) {
  // The game's content folder with its characters swapped for a broken copy.
  testsupport::TempDirectory dir;
  // The other content is linked rather than copied, as it is only read. The characters folder is a
  // real copy because one of its files gets overwritten.
  for (const char* sub : {"anim", "quiz", "levels"})
    std::filesystem::create_directory_symlink(kSource / sub, dir.path() / sub);
  std::filesystem::create_directories(dir.path() / "characters");
  for (const char* f : {"packs.json", "balls.json", "celebrations.json", "headbar.json"})
    std::filesystem::copy_file(kSource / "characters" / f, dir.path() / "characters" / f);
  nlohmann::json packs = Read("packs.json");
  // Two hex digits where six are needed.
  packs["themes"][0]["skins"][1]["cape"] = "#12";
  // The temporary stream is destroyed at the end of this statement, which flushes the file before
  // the check reads it.
  std::ofstream(dir.path() / "characters" / "packs.json", std::ios::trunc) << packs.dump();
  const std::vector<std::string> faults = CheckContent(dir.path());
  ASSERT_FALSE(faults.empty());
  // The whole list is searched because the combined check may report other findings first. The
  // assertion before it keeps front() valid in the failure message.
  bool found = false;
  for (const std::string& f : faults)
    found = found || f.rfind("characters/packs.json: themes[0].skins[1].cape:", 0) == 0;
  EXPECT_TRUE(found) << faults.front();
}

}  // namespace
