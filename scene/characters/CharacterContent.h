#pragma once
// The runner's looks as authored in content/characters: the 18 character packs (three themes of
// six skins, in the order the runner's pack indices count them), how a model of each power step is
// proportioned, the 18 shop balls, the six celebrations and the head bar's labels and colours.
//
// Loading never throws for bad entries: each one is reported in `problems` with its file and
// entry and replaced by the built-in look of its slot, so a bad skin costs that skin's colours,
// never a pack the runner or the shop counts on.
#include <array>
#include <string>
#include <vector>

#include "engine/math/Color.h"

/// Power steps, and so models per pack.
inline constexpr int kCharacterSteps = 5;
/// Skin themes and skins per theme: pack index = theme * 6 + skin.
inline constexpr int kSkinThemes = 3;
inline constexpr int kSkinsPerTheme = 6;
inline constexpr int kCharacterPacks = kSkinThemes * kSkinsPerTheme;
/// Shop balls: six per theme, ball index = theme * 6 + ball.
inline constexpr int kShopBalls = kSkinThemes * kSkinsPerTheme;
inline constexpr int kCelebrations = 6;  // as many as the animation content has

enum class HairStyle { Short, Afro, Mohawk, Buzz, Bun, FlatTop };
enum class Sleeves { None, Tee, ArmSleeve };
enum class BallPattern { Classic, Halves, Band, Panels, Stars };

/// How a model of one power step is built: the uniform scale of the model root (its height) and
/// the thickness of its parts relative to the plain humanoid.
struct StepLook {
  float scale = 1.0f;      // of the whole model; feet stay on the ground
  float girth = 1.0f;      // torso and hips, across and deep
  float shoulders = 1.0f;  // torso width and upper arms
  float limbs = 1.0f;      // arms and legs, across
  float head = 1.0f;       // head and hair
  bool wristbands = false;
  bool kneeSleeve = false;  // a sleeve over one knee
  bool chain = false;       // a gold chain over the jersey
};

struct SkinLook {
  std::string name;
  engine::Color skinTone = engine::Color::Hex(0xC98B5E);
  engine::Color jersey = engine::Color::Hex(0xD7263D);
  engine::Color trim = engine::Color::Hex(0xFFFFFF);  // neck and arm holes, shorts stripe
  engine::Color shorts = engine::Color::Hex(0xD7263D);
  int number = 0;  // 0..99 on the jersey's front and back
  engine::Color numberColor = engine::Color::Hex(0xFFFFFF);
  HairStyle hair = HairStyle::Short;
  engine::Color hairColor = engine::Color::Hex(0x2B1B12);
  bool headband = false;
  engine::Color headbandColor = engine::Color::Hex(0xFFFFFF);
  Sleeves sleeves = Sleeves::None;
  engine::Color sleeveColor = engine::Color::Hex(0xFFFFFF);
  engine::Color shoes = engine::Color::Hex(0xF4F4F4);
  engine::Color soles = engine::Color::Hex(0x50586A);
  bool highTops = false;
  engine::Color socks = engine::Color::Hex(0xF4F4F4);
  engine::Color cape = engine::Color::Hex(0xE0322B);
};

struct BallLook {
  std::string name;
  BallPattern pattern = BallPattern::Classic;
  engine::Color base = engine::Color::Hex(0xF07A24);
  engine::Color seams = engine::Color::Hex(0x3A1A08);
  engine::Color accent = engine::Color::Hex(0xFFFFFF);  // the second colour of a pattern
};

struct CelebrationLook {
  std::string name;                                    // the animation content's title of it (kCelebrationTitles)
  engine::Color color = engine::Color::Hex(0xFFB020);  // the shop item's backdrop
};

struct CharacterContent {
  std::array<StepLook, kCharacterSteps> steps{};
  std::array<std::string, kSkinThemes> themeNames{};
  std::vector<SkinLook> skins;                              // kCharacterPacks, pack index order
  std::vector<BallLook> balls;                              // kShopBalls
  std::vector<CelebrationLook> celebrations;                // kCelebrations, in SelectedAnim order
  std::array<std::string, kCharacterSteps> successTexts{};  // the head bar's label per step
  std::array<engine::Color, kCharacterSteps> uIColors{};    // the head bar's colour per step
  /// Bad entries, each "file: entry: what is wrong".
  std::vector<std::string> problems;

  /// Reads packs.json, balls.json, celebrations.json and headbar.json from `folder`.
  static CharacterContent Load(const std::string& folder);
  /// The built-in looks every slot falls back to.
  static CharacterContent Defaults();
};

/// "#RRGGBB" to a colour; false for anything else.
bool ParseHexColor(const std::string& text, engine::Color& out);
